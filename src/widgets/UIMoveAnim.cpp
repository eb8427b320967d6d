/*
 * Slides a rectangle between two anchored positions, driven either by the form's open and close
 * or, with IsEnable, by the object's own enable and disable. Both routes meet in PlayMoveAnim and
 * Close, which share one delay, one tween and one run counter, so the later call replaces the
 * earlier. The rectangle reference doubles as the mark that the positions have been prepared.
 */
#include "src/widgets/UIMoveAnim.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "src/widgets/WidgetTweens.h"

namespace Quarn {

ENGINE_COMPONENT(UIMoveAnim, ENGINE_BASE(UIAnimBase), ENGINE_FIELD(delayTime), ENGINE_FIELD(duration),
                 ENGINE_FIELD(immediateReset), ENGINE_FIELD(onlyOnce), ENGINE_FIELD(notPlayFirstTime),
                 ENGINE_FIELD(IsEnable), ENGINE_FIELD(IsDisable), ENGINE_FIELD(startPos), ENGINE_FIELD(endPos),
                 ENGINE_FIELD(onlyMoveX), ENGINE_FIELD(onlyMoveY), ENGINE_FIELD(easeType), ENGINE_FIELD(isExtendAnim));

namespace W = WidgetTweens;

bool UIMoveAnim::TakeRect() {
    rect = Engine::Ref<Engine::RectTransform>(dynamic_cast<Engine::RectTransform*>(transform()));
    if (!rect && !m_WarnedNoRect)
        Engine::Console::Warning("UIMoveAnim \"{}\": the object has no RectTransform; nothing moves", name());
    // Latched after the test above, so repeated plays on an object without a rectangle warn once.
    m_WarnedNoRect = m_WarnedNoRect || !rect;
    return static_cast<bool>(rect);
}

void UIMoveAnim::OnInit() {
    if (!TakeRect()) return;
    const float s = transform()->localScale().x;
    startPos = startPos * s;
    endPos = endPos * s;
    const Engine::Vector2 now = rect->anchoredPosition();
    // With both flags set, start and end equal the current position and nothing moves.
    if (onlyMoveX) startPos.y = endPos.y = now.y;
    if (onlyMoveY) startPos.x = endPos.x = now.x;
    if (!isExtendAnim) rect->SetAnchoredPosition(startPos);
}

void UIMoveAnim::FirstFetch() {
    if (!TakeRect()) return;
    const float s = transform()->localScale().x;
    startPos = startPos * s;
    endPos = endPos * s;
    if (!isExtendAnim) rect->SetAnchoredPosition(startPos);
}

void UIMoveAnim::OnOpen() {
    if (!IsEnable) PlayMoveAnim();
}

void UIMoveAnim::OnClose() {
    if (!IsEnable) Close();
}

void UIMoveAnim::OnEnable() {
    if (IsEnable) PlayMoveAnim();
}

void UIMoveAnim::OnDisable() {
    if (!IsEnable) return;
    // This overwrites the field itself, so later closes snap as well.
    if (IsDisable) immediateReset = true;
    Close();
}

void UIMoveAnim::StartPlay() {
    // The swallowed first play leaves count alone, so onlyOnce still allows the next one.
    if (notPlayFirstTime && count2 == 0) {
        count2 = 1;
        return;
    }
    // Play and Close both set count: with onlyOnce, whichever runs first blocks the two of them
    // from then on.
    if (onlyOnce && count == 1) return;
    count = 1;
    W::Stop(t);
    W::Stop(t2);
    Engine::Ref<UIMoveAnim> self(this);
    t = Delay(delayTime, Engine::Ref<Engine::Object>(self), [self] {
        UIMoveAnim* a = self.Get();
        if (!a->rect) return;
        a->t2 = W::AnchorPosTo(*a->rect.Get(), a->endPos, a->duration);
        a->t2->SetEase(a->easeType).OnComplete([self] {
            if (UIMoveAnim* b = self.Get()) W::RunGuarded(b, "UIMoveAnim", "OnComplete", b->OnComplete);
        });
    });
}

void UIMoveAnim::PlayMoveAnim() {
    // A rectangle already taken must not be prepared again: at scale 2 a start of 100 becomes 200,
    // and a second pass would make it 400. It comes before the loading wait so the object already
    // stands at its start meanwhile.
    if (!rect) FirstFetch();
    if (WaitForLoading()) return;
    StartPlay();
}

void UIMoveAnim::PlayMoveAnim2() {
    if (!rect) TakeRect();
    StartPlay();
}

void UIMoveAnim::Close() {
    if (onlyOnce && count == 1) return;
    count = 1;
    W::Stop(t);
    W::Stop(t2);
    if (!rect) FirstFetch();
    // Without this, a play still waiting for the loading screen could start after the close.
    if (waitLoadingState == 1) waitLoadingState = 0;
    if (immediateReset) {
        if (!isExtendAnim && rect) rect->SetAnchoredPosition(startPos);
        return;
    }
    Engine::Ref<UIMoveAnim> self(this);
    t = Delay(delayTime, Engine::Ref<Engine::Object>(self), [self] {
        UIMoveAnim* a = self.Get();
        if (a->rect) a->t2 = W::AnchorPosTo(*a->rect.Get(), a->startPos, a->duration);
    });
}

}  // namespace Quarn
