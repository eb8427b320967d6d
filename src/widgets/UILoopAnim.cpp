/*
 * Drives one object through a list of timed steps, each combining move, fade, scale and rotation
 * as its data asks. PlayMoveAnim sets the start values, queues the parts and arms a step timer;
 * the timer calls StepRule, which moves the index and calls PlayMoveAnim again, and so the cycle
 * keeps itself going. The index, the direction and the running tweens are members, which Close
 * resets and stops. Opening and closing, or enabling and disabling, start and end the cycle
 * depending on isEnable.
 */
#include "src/widgets/UILoopAnim.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "src/widgets/WidgetTweens.h"

#include <algorithm>

namespace Quarn {

ENGINE_COMPONENT(UILoopAnim, ENGINE_BASE(UIAnimBase), ENGINE_FIELD(Values), ENGINE_FIELD(isLoop),
                 ENGINE_FIELD(isEnable));

namespace W = WidgetTweens;

void UILoopAnim::Awake() {
    TakeParts();
}

// Only empty references are looked up, and each step calls this again, so a canvas group added
// after Awake is picked up by the next step.
void UILoopAnim::TakeParts() {
    if (!rect) rect = Engine::Ref<Engine::RectTransform>(dynamic_cast<Engine::RectTransform*>(transform()));
    if (!group) group = Engine::Ref<Engine::CanvasGroup>(GetComponent<Engine::CanvasGroup>());
}

void UILoopAnim::OnOpen() {
    if (!isEnable) PlayMoveAnim(_index);
}

void UILoopAnim::OnClose() {
    if (!isEnable) Close();
}

void UILoopAnim::OnEnable() {
    if (isEnable) PlayMoveAnim(_index);
}

void UILoopAnim::OnDisable() {
    if (isEnable) Close();
}

void UILoopAnim::PlayMoveAnim(int32_t curIndex) {
    TakeParts();
    // This return comes before the step timer is armed, so a run that reaches an empty slot ends
    // there.
    if (curIndex < 0 || static_cast<size_t>(curIndex) >= Values.size() || !Values[static_cast<size_t>(curIndex)]) {
        Engine::Console::Error("UILoopAnim \"{}\": no step {} among its {} Values; nothing plays", name(), curIndex,
                               Values.size());
        return;
    }
    // The reference is copied because the delayed callbacks outlive this call and Values may
    // change meanwhile.
    Engine::Ref<UILoopValue> ref = Values[static_cast<size_t>(curIndex)];
    const UILoopValue& v = *ref.Get();
    Engine::Ref<UILoopAnim> self(this);
    const Engine::Ref<Engine::Object> owner(self);

    // Slots of parts go in pairs, the even one for the delay and the odd one for the tween it
    // starts: 0 and 1 move, 2 and 3 fade, 4 and 5 scale, 6 and 7 rotate. Both are stopped, as a
    // delay left pending would start its tween over the new step.
    if (v.hasMoveAnim && rect) {
        rect->SetAnchoredPosition(v.startPos);
        W::Stop(parts[0]);
        W::Stop(parts[1]);
        parts[0] = Delay(v.delayTime, owner, [self, ref] {
            UILoopAnim* a = self.Get();
            if (!ref || !a->rect) return;
            a->parts[1] = W::AnchorPosTo(*a->rect.Get(), ref->endPos, ref->duration);
            a->parts[1]->SetEase(ref->easeType);
        });
    }
    if (v.hasAlphaAnim) {
        if (!group) {
            if (!m_WarnedNoGroup)
                Engine::Console::Warning("UILoopAnim \"{}\": a step fades but the object has no CanvasGroup", name());
            m_WarnedNoGroup = true;
        } else {
            group->SetAlpha(v.startAlpha);
            W::Stop(parts[2]);
            W::Stop(parts[3]);
            parts[2] = Delay(v.delayTime, owner, [self, ref] {
                UILoopAnim* a = self.Get();
                if (!ref || !a->group) return;
                a->parts[3] = W::Fade(*a->group.Get(), ref->endAlpha, ref->duration);
            });
        }
    }
    if (v.hasSizeAnim) {
        // The ratio is read once and applied to both ends, so a width ratio of 0.5 turns a scale
        // from 1 to 1.2 into 0.5 to 0.6. The closure carries the scaled end because the step's own
        // endSize is unscaled.
        const float ratio = v.isUseScaleByWidth ? ScaleByWidthRatio() : 1.0f;
        const Engine::Vector3 start = v.startSize * ratio;
        const Engine::Vector3 end = v.endSize * ratio;
        transform()->SetLocalScale(start);
        W::Stop(parts[4]);
        W::Stop(parts[5]);
        parts[4] = Delay(v.delayTime, owner, [self, ref, end] {
            UILoopAnim* a = self.Get();
            if (!ref) return;
            a->parts[5] = W::ScaleTo(*a->transform(), end, ref->duration);
            // The scroll bar moves only after a completed scale tween, so a step without a size
            // part leaves it alone.
            a->parts[5]->SetEase(ref->easeType2).OnComplete([ref] {
                if (ref && ref->scrollBar) ref->scrollBar->SetValue(ref->scrollEndPos);
            });
        });
    }
    if (v.hasRotateAnim) {
        transform()->SetRotation(Engine::Quaternion::Euler(v.startAngle));
        W::Stop(parts[6]);
        W::Stop(parts[7]);
        parts[6] = Delay(v.delayTime, owner, [self, ref] {
            UILoopAnim* a = self.Get();
            if (!ref) return;
            a->parts[7] = W::LocalRotateTo(*a->transform(), ref->endAngle, ref->duration);
            a->parts[7]->SetEase(ref->easeType3);
        });
    }
    W::Stop(t);
    // With delayTime 0.2 and duration 0.5 the timer is set for 0.7 s, the moment the parts are due
    // to end.
    t = Delay(v.delayTime + v.duration, owner, [self] { self->StepRule(); });
}

void UILoopAnim::StepRule() {
    const int32_t n = static_cast<int32_t>(Values.size());
    if (_state == 1) {
        if (_index < n - 1) {
            ++_index;
        } else {
            // The index stays on the last step, so opening again without a close in between
            // replays that step.
            if (!isLoop) return;
            // Turning round skips the step just played: with three steps, index 2 goes to 1. A
            // single step is held at 0 by max here and by min on the way up, so it repeats itself.
            _index = std::max(_index - 1, 0);
            _state = -1;
        }
    } else if (_state == -1) {
        if (_index > 0) {
            --_index;
        } else {
            if (!isLoop) return;
            _state = 1;
            _index = std::min(_index + 1, n - 1);
        }
    } else {
        return;
    }
    PlayMoveAnim(_index);
}

// The index and direction go back as well, so the next open begins at the first step wherever the
// run was cut off.
void UILoopAnim::Close() {
    _index = 0;
    _state = 1;
    W::Stop(t);
    for (auto& p : parts) W::Stop(p);
}

}  // namespace Quarn
