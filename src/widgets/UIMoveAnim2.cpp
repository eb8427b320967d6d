/*
 * Runs up to three tweens side by side on one object, with a separate timer to report the end.
 * Initialisation decides which parts can run and zeroes the times of the rest, and ShowAnim relies
 * on that when it works out the total length. In the shared array the even slots hold delays and
 * the odd slots the tweens they start, so a restart has to stop both slots of a part.
 */
#include "src/widgets/UIMoveAnim2.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "src/widgets/WidgetTweens.h"

#include <algorithm>

namespace Quarn {

ENGINE_COMPONENT(UIMoveAnim2, ENGINE_BASE(UIAnimBase), ENGINE_FIELD(hasMoveAnim), ENGINE_FIELD(hasAlphaAnim),
                 ENGINE_FIELD(hasSizeAnim), ENGINE_FIELD(startPos), ENGINE_FIELD(endPos), ENGINE_FIELD(delayTime),
                 ENGINE_FIELD(duration), ENGINE_FIELD(easeType), ENGINE_FIELD(startAlpha), ENGINE_FIELD(endAlpha),
                 ENGINE_FIELD(delayTime2), ENGINE_FIELD(duration2), ENGINE_FIELD(startSize), ENGINE_FIELD(endSize),
                 ENGINE_FIELD(delayTime3), ENGINE_FIELD(duration3), ENGINE_FIELD(isUseScaleByWidth),
                 ENGINE_FIELD(_ScrollBar), ENGINE_FIELD(ScrollPos));

namespace W = WidgetTweens;

void UIMoveAnim2::OnInit() {
    rect = Engine::Ref<Engine::RectTransform>(dynamic_cast<Engine::RectTransform*>(transform()));
    group = Engine::Ref<Engine::CanvasGroup>(GetComponent<Engine::CanvasGroup>());
    if (hasMoveAnim && rect) {
        rect->SetAnchoredPosition(startPos);
    } else {
        delayTime = duration = 0;
    }
    if (hasAlphaAnim && group) {
        group->SetAlpha(startAlpha);
    } else {
        delayTime2 = duration2 = 0;
    }
    if (hasSizeAnim) {
        // The size part needs no extra component, so unlike the other two it depends on its flag
        // alone.
        transform()->SetLocalScale(Engine::Vector3::one() * (startSize * Ratio()));
    } else {
        delayTime3 = duration3 = 0;
    }
    if ((hasMoveAnim && !rect) || (hasAlphaAnim && !group))
        Engine::Console::Warning("UIMoveAnim2 \"{}\": {} missing; that part does not run", name(),
                                 !rect && hasMoveAnim ? "the RectTransform is" : "the CanvasGroup is");
}

void UIMoveAnim2::ShowAnim(BaseAction<> startShow, BaseAction<> endShow) {
    Engine::Ref<UIMoveAnim2> self(this);
    W::RunGuarded(this, "UIMoveAnim2", "startShow", startShow);
    // The script callback may have destroyed this component; past this point its members are used
    // directly.
    if (!self) return;
    const Engine::Ref<Engine::Object> owner(self);
    if (hasMoveAnim && rect) {
        // The jump comes before the delay, so a repeated show waits at its start and not where the
        // last one ended.
        rect->SetAnchoredPosition(startPos);
        W::Stop(parts[0]);
        W::Stop(parts[1]);
        parts[0] = Delay(delayTime, owner, [self] {
            UIMoveAnim2* a = self.Get();
            if (!a->rect) return;
            a->parts[1] = W::AnchorPosTo(*a->rect.Get(), a->endPos, a->duration);
            a->parts[1]->SetEase(a->easeType);
        });
    }
    if (hasAlphaAnim && group) {
        group->SetAlpha(startAlpha);
        W::Stop(parts[2]);
        W::Stop(parts[3]);
        parts[2] = Delay(delayTime2, owner, [self] {
            UIMoveAnim2* a = self.Get();
            if (a->group) a->parts[3] = W::Fade(*a->group.Get(), a->endAlpha, a->duration2);
        });
    }
    if (hasSizeAnim) {
        const float ratio = Ratio();
        // The end scale is fixed here with the same ratio as the start; a ratio that changes
        // during the delay does not mix into one show.
        const float b = endSize * ratio;
        transform()->SetLocalScale(Engine::Vector3::one() * (startSize * ratio));
        W::Stop(parts[4]);
        W::Stop(parts[5]);
        parts[4] = Delay(delayTime3, owner, [self, b] {
            UIMoveAnim2* a = self.Get();
            a->parts[5] = W::ScaleTo(*a->transform(), Engine::Vector3::one() * b, a->duration3);
            // The scroll bar is set at each tween update, not once, so the changing size cannot
            // leave it elsewhere while the scale runs.
            a->parts[5]->OnUpdate([self] {
                if (self && self->_ScrollBar) self->_ScrollBar->SetValue(self->ScrollPos);
            });
        });
    }
    // Restarting during a show drops the earlier show's endShow; just the latest one is reported.
    W::Stop(t);
    // Delay plus length per part, then the largest: 0.2 + 0.5, 0 + 1 and 0.3 + 0.4 give 1, so
    // endShow runs after 1.
    const float end = std::max({delayTime + duration, delayTime2 + duration2, delayTime3 + duration3});
    t = Delay(end, owner, [self, endShow] { W::RunGuarded(self.Get(), "UIMoveAnim2", "endShow", endShow); });
}

}  // namespace Quarn
