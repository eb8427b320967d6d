#pragma once
// SizeFixed: at creation, the first band whose [minHeight, maxHeight) holds the UI root's height
// sets the node's local scale to its fixedSize on all three axes; no band, no change.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"

#include <vector>

namespace Quarn {

struct SizeInfo {
    float maxHeight = 0;
    float minHeight = 0;
    float fixedSize = 1;
};
ENGINE_DECLARE_RECORD(SizeInfo);

class SizeFixed : public Engine::Component {
public:
    std::vector<SizeInfo> SizeInfos;

protected:
    void Awake() override;
};
ENGINE_DECLARE_COMPONENT(SizeFixed);

}  // namespace Quarn
