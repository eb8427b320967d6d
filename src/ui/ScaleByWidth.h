#pragma once
// ScaleByWidth: at creation, scales template nodes by the entry component's UI scale ratios and
// sizes nodes to the screen. nodeList is scaled by MinScaleRatio, fullScreenNodeList and
// HeightScale by MaxScaleRatio; a node's CustomParameters flags choose the axes (the first flag
// that applies wins) and may move its top or bottom offset or its anchored position by the ratio.
// fullScreenList nodes take the screen size in pixels; on screens taller than 1920 pixels the
// AddHeight nodes grow by (h - 1920) * 0.5 / (w / 1080). Created before the entry component's
// start (ratios still 0), it sets all four ratios to 1 first.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <vector>

namespace Quarn {

class ScaleByWidth : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::Transform>> nodeList;
    std::vector<Engine::Ref<Engine::Transform>> HeightScale;
    std::vector<Engine::Ref<Engine::Transform>> AddHeight;
    std::vector<Engine::Ref<Engine::Transform>> fullScreenList;
    std::vector<Engine::Ref<Engine::Transform>> fullScreenNodeList;
    Engine::Ref<Engine::Transform> Parent;  // not read
    // The last scale computed.
    float uiScaleX = 1;
    float uiScaleY = 1;
    float uiScaleZ = 1;

protected:
    void Awake() override;

private:
    void ScaleNodes(const std::vector<Engine::Ref<Engine::Transform>>& nodes, float ratio);
};
ENGINE_DECLARE_COMPONENT(ScaleByWidth);

}  // namespace Quarn
