/*
 * Drives one float of an image's material through a delay (t) and a value tween (t2) that hands
 * its steps to Write. OnInit has to come first, since it is what fills mat. Opening and closing
 * share the handles and count, and differ in the direction they pass to TweenBlur.
 */
#include "src/widgets/UIBlurAnim.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "src/widgets/WidgetTweens.h"

#include <algorithm>

namespace Quarn {

ENGINE_COMPONENT(UIBlurAnim, ENGINE_BASE(UIAnimBase), ENGINE_FIELD(delayTime), ENGINE_FIELD(duration),
                 ENGINE_FIELD(immediateReset), ENGINE_FIELD(onlyOnce), ENGINE_FIELD(startBlur), ENGINE_FIELD(endBlur));

namespace W = WidgetTweens;

void UIBlurAnim::OnInit() {
    auto* image = GetComponent<Engine::UI::Image>();
    if (!image) return;
    if (!image->material()) image->SetMaterial(std::make_shared<Engine::Material>(nullptr));
    mat = image->material();
}

void UIBlurAnim::Write(float value) {
    // startBlur may be the larger end, and std::clamp needs its bounds in order. With startBlur 8
    // and endBlur 2, a value of 9 is written as 8 and a value of 1 as 2.
    const float lo = std::min(startBlur, endBlur);
    const float hi = std::max(startBlur, endBlur);
    if (mat) mat->SetFloat(kSize, std::clamp(value, lo, hi));
}

void UIBlurAnim::TweenBlur(float from, float to) {
    Engine::Ref<UIBlurAnim> self(this);
    t = Delay(delayTime, Engine::Ref<Engine::Object>(self), [self, from, to] {
        UIBlurAnim* a = self.Get();
        a->t2 = W::FloatFromTo(Engine::Ref<Engine::Object>(self), from, to, a->duration, [self](float v) {
            if (UIBlurAnim* b = self.Get()) b->Write(v);
        });
    });
}

void UIBlurAnim::OnOpen() {
    if (WaitForLoading()) return;
    if (onlyOnce && count == 1) return;
    count = 1;
    // Shows the start value at once, since the new tween writes nothing until delayTime has
    // passed.
    Write(startBlur);
    W::Stop(t);
    W::Stop(t2);
    TweenBlur(startBlur, endBlur);
}

void UIBlurAnim::OnClose() {
    if (onlyOnce && count == 1) return;
    count = 1;
    W::Stop(t);
    W::Stop(t2);
    if (waitLoadingState == 1) waitLoadingState = 0;
    if (immediateReset) {
        Write(startBlur);
        return;
    }
    TweenBlur(endBlur, startBlur);
}

}  // namespace Quarn
