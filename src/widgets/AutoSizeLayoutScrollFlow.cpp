/*
 * Stacks a rectangle's active children along one axis and, if asked, sizes the rectangle to them.
 * Layout does one pass; UpdateLayout runs it at once and can repeat it over the next frames, and
 * Update runs it each frame while isLoopUpdate is set. unpateRoutine holds the single repeat in
 * progress, which a newer repeating call replaces and OnDisable stops.
 */
#include "src/widgets/AutoSizeLayoutScrollFlow.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Quarn {

ENGINE_COMPONENT(AutoSizeLayoutScrollFlow, ENGINE_FIELD(isLoopUpdate), ENGINE_FIELD(isVertical),
                 ENGINE_FIELD(isResizeSelf), ENGINE_FIELD(topPad), ENGINE_FIELD(bottomPad), ENGINE_FIELD(leftPad),
                 ENGINE_FIELD(rightPad), ENGINE_FIELD(spacing), ENGINE_FIELD(repeatFrames));

void AutoSizeLayoutScrollFlow::UpdateLayout(bool isRepeat, bool isRecursive) {
    Layout(isRecursive);
    if (!isRepeat) return;
    if (unpateRoutine.IsValid()) StopRoutine(unpateRoutine);
    unpateRoutine = {};
    // On an inactive object only the immediate pass above takes place.
    if (gameObject() && gameObject()->activeInHierarchy()) unpateRoutine = StartRoutine(Repeat(isRecursive));
}

void AutoSizeLayoutScrollFlow::Update() {
    if (isLoopUpdate) Layout(false);
}

void AutoSizeLayoutScrollFlow::OnDisable() {
    // A routine never outlives its flow's activity.
    if (unpateRoutine.IsValid()) StopRoutine(unpateRoutine);
    unpateRoutine = {};
}

Engine::Routine AutoSizeLayoutScrollFlow::Repeat(bool isRecursive) {
    for (int32_t i = 0; i < repeatFrames; ++i) {
        // The wait comes first because UpdateLayout has just done a pass. A repeatFrames of 0 or
        // less adds none.
        co_await Engine::EndOfFrame{};
        Layout(isRecursive);
    }
}

void AutoSizeLayoutScrollFlow::Layout(bool isRecursive) {
    auto* self = dynamic_cast<Engine::RectTransform*>(transform());
    if (!self) return;
    float cursor = isVertical ? topPad : leftPad;
    // Indexed: a nested flow's layout never changes this object's children.
    for (int i = 0; i < self->childCount(); ++i) {
        Engine::Transform* t = self->GetChild(i);
        Engine::GameObject* child = t ? t->gameObject() : nullptr;
        // Skipped children take up neither room nor spacing.
        if (!child || !child->activeSelf() || child->CompareTag(kNotInLayoutTag)) continue;
        if (isRecursive)
            if (auto* inner = child->GetComponent<AutoSizeLayoutScrollFlow>()) inner->UpdateLayout(true, true);
        auto* rt = dynamic_cast<Engine::RectTransform*>(t);
        if (!rt) continue;
        // Read after the nested flow's layout, which may have resized this child.
        Engine::Rect r = rt->rect();
        Engine::Vector2 pivot = rt->pivot();
        if (isVertical) {
            // The position is that of the pivot, measured down from the top. With cursor 10,
            // height 100, pivot.y 0.5 and spacing 5, y is -60 and the cursor moves on to 115.
            rt->SetAnchoredPosition({leftPad - rightPad, -(cursor + r.height * (1 - pivot.y))});
            cursor += r.height + spacing;
        } else {
            rt->SetAnchoredPosition({cursor + r.width * (1 - pivot.x), topPad - bottomPad});
            cursor += r.width + spacing;
        }
    }
    if (!isResizeSelf) return;
    // The size setting along the stacking axis (its height when the anchors do not stretch).
    Engine::Vector2 size = self->sizeDelta();
    // The loop adds spacing after the last child too, so one is taken off. Two children of height
    // 100 with topPad 10, spacing 5 and bottomPad 20 leave the cursor at 220, and the height
    // becomes 220 - 5 + 20 = 235.
    if (isVertical)
        size.y = cursor - spacing + bottomPad;
    else
        size.x = cursor - spacing + rightPad;
    self->SetSizeDelta(size);
}

}  // namespace Quarn
