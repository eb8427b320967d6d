#pragma once
// CanvasGroup: settings shared by everything below its object. The alpha of the groups above a
// graphic multiply; a group with ignoreParentGroups stops the walk up. interactable false makes
// the buttons below not react; blocksRaycasts false lets pointer rays through the graphics below.
// A disabled group (or one on an inactive object) has no effect.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"

namespace Engine {

class CanvasGroup : public Component {
public:
    float alpha() const { return m_Alpha; }
    void SetAlpha(float a);  // clamped to 0..1
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Over the groups that act on obj: the product of their alphas, and whether all of them
    // let rays hit and controls react.
    static float GroupAlpha(const GameObject& obj);
    static bool AllowsRaycasts(const GameObject& obj);
    static bool AllowsInteraction(const GameObject& obj);

private:
    float m_Alpha = 1;
};

ENGINE_DECLARE_COMPONENT(CanvasGroup);

}  // namespace Engine
