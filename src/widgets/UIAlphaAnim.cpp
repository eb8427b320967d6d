/*
 * Fades a canvas group's alpha in two stages with two kept handles: t is the delay, and its
 * completion starts the fade and stores it in t2. PlayAlphaAnim and Close share both handles and
 * the count flag, so either one replaces what the other left running. The form hooks and the
 * enable hooks lead to the same two methods, and IsEnable decides which pair acts.
 */
#include "src/widgets/UIAlphaAnim.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "src/widgets/WidgetTweens.h"

namespace Quarn {

ENGINE_COMPONENT(UIAlphaAnim, ENGINE_BASE(UIAnimBase), ENGINE_FIELD(delayTime), ENGINE_FIELD(duration),
                 ENGINE_FIELD(immediateReset), ENGINE_FIELD(onlyOnce), ENGINE_FIELD(notPlayFirstTime),
                 ENGINE_FIELD(IsEnable), ENGINE_FIELD(IsDisable), ENGINE_FIELD(startAlpha), ENGINE_FIELD(endAlpha));

namespace W = WidgetTweens;

void UIAlphaAnim::OnOpen() {
    if (!IsEnable) PlayAlphaAnim();
}

void UIAlphaAnim::OnClose() {
    if (!IsEnable) Close();
}

void UIAlphaAnim::OnEnable() {
    if (IsEnable) PlayAlphaAnim();
}

void UIAlphaAnim::OnDisable() {
    if (!IsEnable) return;
    if (IsDisable) immediateReset = true;
    Close();
}

bool UIAlphaAnim::TakeGroup() {
    if (group) return true;
    group = Engine::Ref<Engine::CanvasGroup>(GetComponent<Engine::CanvasGroup>());
    if (!group) {
        if (!m_WarnedNoGroup)
            Engine::Console::Warning("UIAlphaAnim \"{}\": no CanvasGroup on the object; nothing fades", name());
        m_WarnedNoGroup = true;
        return false;
    }
    // Reached only when the group has just been found, so later plays and closes start from the
    // alpha on show instead of jumping to startAlpha.
    group->SetAlpha(startAlpha);
    return true;
}

void UIAlphaAnim::PlayAlphaAnim() {
    TakeGroup();
    // A waiting request returns before count or count2 changes, so the replay after loading meets
    // the same gates as a fresh request.
    if (WaitForLoading()) return;
    if (notPlayFirstTime && count2 == 0) {
        count2 = 1;
        return;
    }
    if (onlyOnce && count == 1) return;
    count = 1;
    W::Stop(t);
    W::Stop(t2);
    Engine::Ref<UIAlphaAnim> self(this);
    t = Delay(delayTime, Engine::Ref<Engine::Object>(self), [self] {
        UIAlphaAnim* a = self.Get();
        if (a->group) a->t2 = W::Fade(*a->group.Get(), a->endAlpha, a->duration);
    });
}

void UIAlphaAnim::Close() {
    if (onlyOnce && count == 1) return;
    count = 1;
    W::Stop(t);
    W::Stop(t2);
    TakeGroup();
    // Without this the per-frame step would replay the opening once loading ends, after the close.
    if (waitLoadingState == 1) waitLoadingState = 0;
    if (immediateReset) {
        if (group) group->SetAlpha(startAlpha);
        return;
    }
    Engine::Ref<UIAlphaAnim> self(this);
    t = Delay(delayTime, Engine::Ref<Engine::Object>(self), [self] {
        UIAlphaAnim* a = self.Get();
        if (a->group) a->t2 = W::Fade(*a->group.Get(), a->startAlpha, a->duration);
    });
}

}  // namespace Quarn
