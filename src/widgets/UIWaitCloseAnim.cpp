/*
 * Delays the end of a form's close so that other animations have time to play.
 */
#include "src/widgets/UIWaitCloseAnim.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "src/ui/UIFormBase.h"

namespace Quarn {

ENGINE_COMPONENT(UIWaitCloseAnim, ENGINE_BASE(UIAnimBase), ENGINE_FIELD(waitTime));

void UIWaitCloseAnim::OnClose() {
    Engine::Ref<UIWaitCloseAnim> self(this);
    // The form is taken at the close, so the timer completes that one even if m_Form changes.
    Engine::Ref<UIFormBase> form = m_Form;
    Delay(waitTime, Engine::Ref<Engine::Object>(self), [self, form] {
        UIWaitCloseAnim* anim = self.Get();
        if (!anim) return;
        anim->gameObject()->SetActive(false);
        // Type 0 means no close is held, so there is nothing to complete.
        if (UIFormBase* f = form.Get(); f && f->pendingCloseType() != 0) f->CompleteHeldClose();
    });
}

}  // namespace Quarn
