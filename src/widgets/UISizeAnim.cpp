/*
 * Scales an object between two factors, driven by the form's open and close or, with IsEnable, by
 * enable and disable. Play and Close both stop the kept delay and tween first, then go through
 * TweenTo, so one movement at a time owns the scale.
 */
#include "src/widgets/UISizeAnim.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "src/widgets/WidgetTweens.h"

namespace Quarn {

ENGINE_COMPONENT(UISizeAnim, ENGINE_BASE(UIAnimBase), ENGINE_FIELD(delayTime), ENGINE_FIELD(duration),
                 ENGINE_FIELD(immediateReset), ENGINE_FIELD(onlyOnce), ENGINE_FIELD(notPlayFirstTime),
                 ENGINE_FIELD(IsEnable), ENGINE_FIELD(IsDisable), ENGINE_FIELD(startSize), ENGINE_FIELD(endSize),
                 ENGINE_FIELD(easeType), ENGINE_FIELD(isUseScaleByWidth), ENGINE_FIELD(onlyX), ENGINE_FIELD(onlyY));

namespace W = WidgetTweens;

Engine::Vector3 UISizeAnim::ScaleFor(float factor) {
    Engine::Vector3 base = Engine::Vector3::one();
    if (isUseScaleByWidth) base = base * ScaleByWidthRatio();
    if (onlyY) return {base.x, base.y * factor, base.z};
    if (onlyX) return {base.x * factor, base.y, base.z};
    return base * factor;
}

void UISizeAnim::OnOpen() {
    if (!IsEnable) PlaySizeAnim();
}

void UISizeAnim::OnClose() {
    if (!IsEnable) Close();
}

void UISizeAnim::OnEnable() {
    if (IsEnable) PlaySizeAnim();
}

void UISizeAnim::OnDisable() {
    if (!IsEnable) return;
    if (IsDisable) immediateReset = true;
    Close();
}

void UISizeAnim::TweenTo(float factor) {
    Engine::Ref<UISizeAnim> self(this);
    t = Delay(delayTime, Engine::Ref<Engine::Object>(self), [self, factor] {
        UISizeAnim* a = self.Get();
        // The target is worked out when the delay ends, so it uses the ratio and axis flags of
        // that moment.
        a->t2 = W::ScaleTo(*a->transform(), a->ScaleFor(factor), a->duration);
        a->t2->SetEase(a->easeType);
    });
}

void UISizeAnim::PlaySizeAnim() {
    // Placed before the counters, so a play held back by loading does not use up the skipped first
    // play or the single onlyOnce run.
    if (WaitForLoading()) return;
    if (notPlayFirstTime && count2 == 0) {
        count2 = 1;
        return;
    }
    if (onlyOnce && count == 1) return;
    count = 1;
    W::Stop(t);
    W::Stop(t2);
    transform()->SetLocalScale(ScaleFor(startSize));
    TweenTo(endSize);
}

void UISizeAnim::Close() {
    if (onlyOnce && count == 1) return;
    // Counts as the one run too: with onlyOnce, a close that comes first blocks later plays.
    count = 1;
    W::Stop(t);
    W::Stop(t2);
    if (waitLoadingState == 1) waitLoadingState = 0;
    if (immediateReset) {
        transform()->SetLocalScale(ScaleFor(startSize));
        return;
    }
    TweenTo(startSize);
}

}  // namespace Quarn
