/*
 * Ties animation components to a form's events and gives them a loading wait, a width ratio and a
 * delay. Init chains callbacks onto the form's three animation events. WaitForLoading records a
 * blocked play in waitLoadingState, and OnUpdate later turns that record into a RePlay. Derived
 * classes share the flag and reset it to 0 to cancel the wait.
 */
#include "src/widgets/UIAnimBase.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/tween/Tweens.h"
#include "src/ui/QuarnUIManager.h"
#include "src/ui/UIFormBase.h"
#include "src/ui/UISlots.h"
#include "src/widgets/WidgetTweens.h"

#include <cmath>

namespace Quarn {

ENGINE_COMPONENT(UIAnimBase, ENGINE_FIELD(hasCloseAnim), ENGINE_FIELD(waitLoadingState));

namespace {

// Appends `hook` behind what the event already runs.
void Append(BaseAction<>& event, std::function<void()> hook) {
    // The earlier chain is kept in before and called first: appending A and then B leaves an event
    // that runs A, then B.
    BaseAction<> before = event;
    event = BaseAction<>::From([before, hook = std::move(hook)] {
        if (before) before();
        hook();
    });
}

}  // namespace

// Bind once per form: a second call with the same form appends the three hooks again and adds to
// the close count again.
void UIAnimBase::Init(UIFormBase* form) {
    if (!form) return;
    m_Form = Engine::Ref<UIFormBase>(form);
    Engine::Ref<UIAnimBase> self(this);
    Append(form->InitAnimEvent, [self] {
        if (auto* a = self.Get()) a->OnInit();
    });
    Append(form->OpenAnimEvent, [self] {
        if (auto* a = self.Get()) a->OnOpen();
    });
    Append(form->CloseAnimEvent, [self] {
        if (auto* a = self.Get()) a->OnClose();
    });
    if (hasCloseAnim) form->hasCloseAnim += 1;
}

UIFormBase* UIAnimBase::Form() const {
    return m_Form.Get();
}

void UIAnimBase::OnUpdate() {
    if (waitLoadingState != 1) return;
    auto ui = UserInterface.UI;
    if (ui && ui->LoadingActive) return;
    // Cleared before RePlay, because RePlay may reach WaitForLoading and set it to 1 again;
    // clearing it afterwards would lose that request.
    waitLoadingState = 0;
    RePlay();
}

bool UIAnimBase::WaitForLoading() {
    auto ui = UserInterface.UI;
    if (!ui || !ui->LoadingActive) return false;
    waitLoadingState = 1;
    return true;
}

float UIAnimBase::ScaleByWidthRatio() {
    const float ratio = UserInterface.MinScaleRatio;
    // Zero, negative and NaN ratios all fail this test and end at 1.
    if (ratio > 0) return ratio;
    if (!m_WarnedScaleRatio) {
        m_WarnedScaleRatio = true;
        Engine::Console::Warning(
            "{} \"{}\": MinScaleRatio is {} (the UI root is not measured yet); the authored scale is kept", TypeName(),
            name(), ratio);
    }
    return 1;
}

std::shared_ptr<Engine::Tweening::Tween> UIAnimBase::Delay(float seconds, Engine::Ref<Engine::Object> owner,
                                                           std::function<void()> then) {
    return WidgetTweens::Delay(seconds, std::move(owner), std::move(then));
}

}  // namespace Quarn
