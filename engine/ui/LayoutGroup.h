#pragma once
// Layout groups: controllers that place the active RectTransform children of their object, in
// sibling order, from the upper-left corner inside `padding`. They lay out in every frame's late
// step and at once through LayoutRebuilder::ForceRebuildLayoutImmediate (horizontal pass, then
// vertical pass).
//
//   HorizontalLayoutGroup  one row: each child keeps its size, `spacing` between them; with
//                          childControlHeight a child's height is the group's inner height
//   VerticalLayoutGroup    one column, the same across the other axis (childControlWidth)
//   GridLayoutGroup        cells of cellSize row by row (or column by column with startAxis
//                          Vertical), `spacing` (x, y) between them; the cells per row are
//                          constraintCount (FixedColumnCount), the rows per column
//                          constraintCount (FixedRowCount), or as many as fit the inner width
//                          (Flexible, at least one). A count below 1 counts as 1.
// A group whose children change size lays them out again on its next pass; it never sizes itself.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/ui/LayoutRebuilder.h"

#include <vector>

namespace Engine {
class RectTransform;
}

namespace Engine::UI {

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

class LayoutGroup : public Component, public ILayoutController {
public:
    RectOffset padding;

    // The children this group places: active, with a RectTransform, in sibling order.
    std::vector<RectTransform*> rectChildren() const;

protected:
    void LateUpdate() override;
    // The group's rectangle (zero when its transform is not a RectTransform).
    Rect OwnRect() const;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;

protected:
    void Place(int axis);
    virtual bool isVertical() const = 0;

public:
    void SetLayoutHorizontal() override { Place(0); }
    void SetLayoutVertical() override { Place(1); }
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
protected:
    bool isVertical() const override { return false; }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
protected:
    bool isVertical() const override { return true; }
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
    enum class Axis { Horizontal = 0, Vertical = 1 };

    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void SetLayoutHorizontal() override { Place(0); }
    void SetLayoutVertical() override { Place(1); }

private:
    void Place(int axis);
};

ENGINE_DECLARE_RECORD(RectOffset);
ENGINE_DECLARE_ABSTRACT_COMPONENT(LayoutGroup);
ENGINE_DECLARE_ABSTRACT_COMPONENT(HorizontalOrVerticalLayoutGroup);
ENGINE_DECLARE_COMPONENT(HorizontalLayoutGroup);
ENGINE_DECLARE_COMPONENT(VerticalLayoutGroup);
ENGINE_DECLARE_COMPONENT(GridLayoutGroup);

}  // namespace Engine::UI
