#pragma once
// GridAdaptation: at start, fits the grid layout on its object to WidthNode's width: as many
// columns of the grid's cell width as fit (GridColumns.h), the spacing between them at least
// minSpaceX. The width is WidthNode's rectangle width, taken before an immediate layout rebuild
// of WidthNode; with useScale divided by MinScaleRatio (a ratio not above 0, before the entry
// component has started, counts as 1); less twice the grid's left padding. Then the grid's
// constraint count and horizontal spacing are set (its vertical spacing kept), WidthNode is
// rebuilt again, and the first time only baseAction is called (a callback added after that
// start is never called).
//
// When fewer than three columns fit, the spacing would divide by zero or less: the grid is left
// as it is, logged, and the callback still runs once. Without WidthNode or a grid nothing is
// done.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/LayoutGroup.h"
#include "src/base/BaseAction.h"

namespace Quarn {

class GridAdaptation : public Engine::Component {
public:
    Engine::Ref<Engine::UI::GridLayoutGroup> m_GridLayoutGroup;
    Engine::Ref<Engine::GameObject> WidthNode;
    float minSpaceX = 5;
    bool useScale = true;
    BaseAction<> baseAction;
    bool hasPlayOnce = false;

    void AddCompleteFunc(BaseAction<> callback) { baseAction = std::move(callback); }

protected:
    void Awake() override;
    void Start() override;
};
ENGINE_DECLARE_COMPONENT(GridAdaptation);

}  // namespace Quarn
