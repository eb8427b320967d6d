#include "engine/ui/LayoutGroup.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

ENGINE_RECORD(RectOffset, ENGINE_FIELD(left), ENGINE_FIELD(right), ENGINE_FIELD(top), ENGINE_FIELD(bottom));
ENGINE_ABSTRACT_COMPONENT(LayoutGroup, ENGINE_FIELD(padding));
ENGINE_ABSTRACT_COMPONENT(HorizontalOrVerticalLayoutGroup, ENGINE_BASE(LayoutGroup), ENGINE_FIELD(spacing),
                          ENGINE_FIELD(childControlWidth), ENGINE_FIELD(childControlHeight));
ENGINE_COMPONENT(HorizontalLayoutGroup, ENGINE_BASE(HorizontalOrVerticalLayoutGroup));
ENGINE_COMPONENT(VerticalLayoutGroup, ENGINE_BASE(HorizontalOrVerticalLayoutGroup));
ENGINE_COMPONENT(GridLayoutGroup, ENGINE_BASE(LayoutGroup), ENGINE_FIELD(cellSize), ENGINE_FIELD(spacing),
                 ENGINE_FIELD(constraintCount));

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
    std::vector<RectTransform*> out;
    const Transform* t = transform();
    for (int i = 0; t && i < t->childCount(); ++i) {
        auto* child = dynamic_cast<RectTransform*>(t->GetChild(i));
        if (child && child->gameObject()->activeSelf()) out.push_back(child);
    }
    return out;
}

Rect LayoutGroup::OwnRect() const {
    auto* rt = dynamic_cast<const RectTransform*>(transform());
    return rt ? rt->rect() : Rect{};
}

void LayoutGroup::LateUpdate() {
    SetLayoutHorizontal();
    SetLayoutVertical();
}

void HorizontalOrVerticalLayoutGroup::Place(int axis) {
    Rect own = OwnRect();
    const bool alongAxis = isVertical() == (axis == 1);
    float at = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float inner = axis == 0 ? own.width - static_cast<float>(padding.left + padding.right)
                            : own.height - static_cast<float>(padding.top + padding.bottom);
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const auto edge = axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top;
    for (RectTransform* child : rectChildren()) {
        Rect r = child->rect();
        float size = axis == 0 ? r.width : r.height;
        if (alongAxis) {
            child->SetInsetAndSizeFromParentEdge(edge, at, size);
            at += size + spacing;
        } else {
            child->SetInsetAndSizeFromParentEdge(edge, at, control ? std::max(0.0f, inner) : size);
        }
    }
}

void GridLayoutGroup::Place(int axis) {
    std::vector<RectTransform*> children = rectChildren();
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    Rect own = OwnRect();
    const int count = std::max(1, constraintCount);
    auto fit = [](float inner, float cell, float gap) {
        return std::max(1, static_cast<int>(std::floor((inner + gap) / std::max(1e-3f, cell + gap))));
    };
    // The cells along the start axis before the next row (or column) begins.
    int perLine;
    if (startAxis == Axis::Horizontal) {
        if (constraint == Constraint::FixedColumnCount)
            perLine = count;
        else if (constraint == Constraint::FixedRowCount)
            perLine = (n + count - 1) / count;
        else
            perLine = fit(own.width - static_cast<float>(padding.left + padding.right), cellSize.x, spacing.x);
    } else {
        if (constraint == Constraint::FixedRowCount)
            perLine = count;
        else if (constraint == Constraint::FixedColumnCount)
            perLine = (n + count - 1) / count;
        else
            perLine = fit(own.height - static_cast<float>(padding.top + padding.bottom), cellSize.y, spacing.y);
    }
    perLine = std::max(1, perLine);
    for (int i = 0; i < n; ++i) {
        int col = startAxis == Axis::Horizontal ? i % perLine : i / perLine;
        int row = startAxis == Axis::Horizontal ? i / perLine : i % perLine;
        if (axis == 0)
            children[i]->SetInsetAndSizeFromParentEdge(
                RectTransform::Edge::Left, static_cast<float>(padding.left) + col * (cellSize.x + spacing.x),
                cellSize.x);
        else
            children[i]->SetInsetAndSizeFromParentEdge(
                RectTransform::Edge::Top, static_cast<float>(padding.top) + row * (cellSize.y + spacing.y), cellSize.y);
    }
}

}  // namespace Engine::UI
