#pragma once
// UIFit: Fit(), called by scripts, stretches uiRect down to meet downRect. Both are projected to
// the screen through the main camera; with R the UI root's height and s = min(root width / 1080,
// R / 1920), uiRect takes the size (its projected width, the distance from its top down to the
// top of downRect) / s. Without a root, camera or either rectangle, Fit logs and changes nothing.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace Quarn {

class UIFit : public Engine::Component {
public:
    Engine::Ref<Engine::RectTransform> uiRect;
    Engine::Ref<Engine::RectTransform> downRect;
    Engine::Ref<Engine::RectTransform> rootRect;
    float rootHeight = 1920;
    float rootWidth = 1080;

    void Fit();
};
ENGINE_DECLARE_COMPONENT(UIFit);

}  // namespace Quarn
