/*
 * Staggers the entry of an object's children with one delayed callback per child and one closing
 * timer. The three public calls feed Show, which settles the layout, records each child's place,
 * displaces it and schedules its return; Finish then reports the end, after a scroll if one is
 * due. Child timers and tweens share tweenList, and scroll sequences go into sequenceList, so that
 * a later show can stop them. Script callbacks run in the middle of this and may destroy the
 * component or a child, hence the weak references tested after them.
 */
#include "src/widgets/UIItemAnim.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/ScriptErrorLog.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "src/widgets/WidgetTweens.h"

#include <fmt/format.h>

namespace Quarn {

ENGINE_COMPONENT(UIItemAnim, ENGINE_BASE(UIAnimBase), ENGINE_FIELD(startAlpha), ENGINE_FIELD(endAlpha),
                 ENGINE_FIELD(startOffSet), ENGINE_FIELD(delayTime), ENGINE_FIELD(duration), ENGINE_FIELD(intervalTime),
                 ENGINE_FIELD(easeType), ENGINE_FIELD(scrollRect), ENGINE_FIELD(waitMoveScrollTime),
                 ENGINE_FIELD(ScrollPos), ENGINE_FIELD(ScrollMoveTime), ENGINE_FIELD(easeType2));

namespace W = WidgetTweens;
using Engine::Tweening::Ease;

// This tween goes into neither list, so a show that starts within its one second does not stop it.
void UIItemAnim::OnInit() {
    W::LocalPosTo(*transform(), {0, 0, -1}, 1)->SetEase(Ease::OutExpo);
}

// startShow runs before Show returns and can be passed by reference; endShow is moved along
// because the closing timer needs it long after this call.
void UIItemAnim::ShowAnim(BaseAction<> startShow, BaseAction<> endShow) {
    Show(Variant::One, startShow, std::move(endShow), {}, {});
}

void UIItemAnim::ShowAnim2(BaseAction<> startShow, BaseAction<> endShow) {
    Show(Variant::Two, startShow, std::move(endShow), {}, {});
}

void UIItemAnim::ShowAnim3(BaseAction<> startShow, BaseAction<> endShow, BaseAction<Engine::GameObject*> oneEndShow,
                           BaseAction<Engine::GameObject*> oneStartEndShow) {
    Show(Variant::Three, startShow, std::move(endShow), std::move(oneEndShow), oneStartEndShow);
}

// Either group may be absent; the one that is there is switched.
void UIItemAnim::SetLayouts(bool enabled) {
    if (auto* grid = GetComponent<Engine::UI::GridLayoutGroup>()) grid->SetEnabled(enabled);
    if (auto* column = GetComponent<Engine::UI::VerticalLayoutGroup>()) column->SetEnabled(enabled);
}

void UIItemAnim::RunChild(const char* what, const BaseAction<Engine::GameObject*>& callback,
                          Engine::GameObject* child) {
    if (!callback) return;
    Engine::GuardScript([&] { return fmt::format("UIItemAnim \"{}\": the {}", name(), what); },
                        [&] { callback(child); });
}

void UIItemAnim::Show(Variant variant, const BaseAction<>& startShow, BaseAction<> endShow,
                      BaseAction<Engine::GameObject*> oneEndShow,
                      const BaseAction<Engine::GameObject*>& oneStartEndShow) {
    Engine::Ref<UIItemAnim> self(this);
    W::RunGuarded(this, "UIItemAnim", "startShow", startShow);
    if (!self) return;  // the callback destroyed it

    // The order matters: the rebuild needs enabled groups, and the loop below reads each child's
    // place from its result. Without the rebuild, a show that interrupts another would take
    // half-slid positions as the places to return to.
    SetLayouts(true);
    Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(dynamic_cast<Engine::RectTransform*>(transform()));
    for (auto& tween : tweenList) W::Stop(tween);
    tweenList.clear();
    if (variant == Variant::One) {
        // Finish adds sequences for this variant alone.
        for (auto& seq : sequenceList) W::Stop(seq);
        sequenceList.clear();
    }
    SetLayouts(false);

    const Engine::Ref<Engine::Object> owner(self);
    // With delayTime 0.2 and intervalTime 0.05, the third animated child starts at 0.2 + 0.05 * 2
    // = 0.3 s under ShowAnim and at 0.1 s under the other two.
    const float first = variant == Variant::One ? delayTime : 0.0f;
    int k = 0;
    // By index, the count read again each time: oneStartEndShow may add or remove children.
    for (int i = 0; self && i < transform()->childCount(); ++i) {
        Engine::Transform* childTransform = transform()->GetChild(i);
        Engine::GameObject* child = childTransform->gameObject();
        if (variant == Variant::Three) {
            // child and childTransform are raw pointers, so they may be used after the callback
            // only if this reference still holds. When the component itself has gone, continue
            // leads to the loop condition, which ends the loop.
            Engine::Ref<Engine::GameObject> alive(child);
            RunChild("oneStartEndShow", oneStartEndShow, child);
            if (!self || !alive) continue;
        }
        auto* rect = dynamic_cast<Engine::RectTransform*>(childTransform);
        // Tested after oneStartEndShow, so a child which that callback activates or hides is
        // treated by its new state. A skipped child takes no slot in the stagger.
        if (!child->activeSelf() || !rect) continue;
        auto* group = child->GetComponent<Engine::CanvasGroup>();
        if (!group) group = child->AddComponent<Engine::CanvasGroup>();
        group->SetAlpha(startAlpha);
        // The place is taken before the offset is applied and travels by value in the closure, as
        // the rect itself no longer holds it.
        const Engine::Vector2 p = rect->anchoredPosition();
        rect->SetAnchoredPosition(p + startOffSet);

        Engine::Ref<Engine::CanvasGroup> groupRef(group);
        Engine::Ref<Engine::RectTransform> rectRef(rect);
        tweenList.push_back(Delay(first + intervalTime * static_cast<float>(k), owner,
                                  [self, variant, groupRef, rectRef, p, oneEndShow] {
                                      UIItemAnim* a = self.Get();
                                      // The child may have been destroyed during its delay. The
                                      // component needs no such test: the delay is bound to owner
                                      // and ends with it.
                                      if (!groupRef || !rectRef) return;
                                      auto fade = W::Fade(*groupRef.Get(), a->endAlpha, a->duration);
                                      if (variant == Variant::Two) fade->SetEase(a->easeType);
                                      // Both tweens join the list when they start, so a new show
                                      // stops a child in mid-slide as well as one still waiting.
                                      a->tweenList.push_back(fade);
                                      std::shared_ptr<Engine::Tweening::Tween> back;
                                      if (variant == Variant::Three) {
                                          back = W::AnchorPosTo(*rectRef.Get(), p, a->duration);
                                          back->SetEase(a->easeType).OnComplete([self, rectRef, oneEndShow] {
                                              if (self && rectRef)
                                                  self->RunChild("oneEndShow", oneEndShow, rectRef->gameObject());
                                          });
                                      } else {
                                          back = W::LocalPosTo(*rectRef.Get(), {p.x, p.y, 0}, a->duration);
                                          if (variant == Variant::One) back->SetEase(a->easeType);
                                      }
                                      a->tweenList.push_back(back);
                                  }));
        ++k;
    }
    if (!self) return;
    // Four animated children with duration 0.5 and intervalTime 0.05 give 0.5 + 0.05 * 4 = 0.7 s.
    // The last one starts at 0.15 and lands at 0.65, so the layout groups return one interval
    // after it. With no animated child the timer still runs and endShow is still called.
    const float end = (variant == Variant::One ? delayTime : 0.0f) + duration + intervalTime * static_cast<float>(k);
    tweenList.push_back(Delay(end, owner, [self, variant, endShow] {
        // The layout groups come back first, so endShow already finds them enabled; Finish stays
        // last because endShow may destroy the component.
        self->SetLayouts(true);
        self->Finish(variant, endShow);
    }));
}

void UIItemAnim::Finish(Variant variant, const BaseAction<>& endShow) {
    // A scrollRect destroyed since the show began counts as unset, and endShow then runs at once
    // instead of being lost.
    if (variant != Variant::One || !scrollRect) {
        W::RunGuarded(this, "UIItemAnim", "endShow", endShow);
        return;
    }
    Engine::Ref<UIItemAnim> self(this);
    auto seq = Engine::Tweening::Tweens::NewSequence();
    // The target ties the wait, the scroll and the final callback to the component's life.
    seq->SetTarget(Engine::Ref<Engine::Object>(self));
    auto scroll = W::ScrollVerticalTo(*scrollRect.Get(), ScrollPos, ScrollMoveTime);
    scroll->SetEase(easeType2);
    seq->AppendInterval(waitMoveScrollTime).Append(scroll).AppendCallback([self, endShow] {
        if (self) W::RunGuarded(self.Get(), "UIItemAnim", "endShow", endShow);
    });
    sequenceList.push_back(seq);
}

}  // namespace Quarn
