#pragma once
// UIGrid: fits the grid layout on its object to the screen's shape, once at start. With the
// reference aspect s = StandardWidth / StandardHeight (the UI manager's reference size, 1080 x
// 1920 without one) and the screen's c = width / height (both in floating point), d = s - c:
// a screen narrower than the reference (d > 0) gets spacing (d * 300, d * 1000) and four cells
// per constrained row or column; any other gets spacing (-0.78, d * 100), the count unchanged.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/LayoutGroup.h"

namespace Quarn {

class UIGrid : public Engine::Component {
protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Ref<Engine::UI::GridLayoutGroup> m_GridLayoutGroup;
    float m_StandardScreen = 0;
    float m_CurrScreen = 0;
};

ENGINE_DECLARE_COMPONENT(UIGrid);

}  // namespace Quarn
