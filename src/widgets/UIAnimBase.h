#pragma once
// UIAnimBase: the base of the animation components a form carries on the objects of its
// UIAnimList. A script-bound form binds each of them once, at its initialisation (Init), and then
// fires their hooks around its own: InitAnimEvent, OpenAnimEvent and CloseAnimEvent run the
// bound OnInit, OnOpen and OnClose in binding order.
//
// The hooks appended to the form's events hold the component weakly: once the component is
// destroyed they do nothing. A component with hasCloseAnim set adds one to the form's close
// animation count, which keeps the form on screen at its close until an animation ends it
// (UIWaitCloseAnim).
//
// Waiting for the loading screen: a member asked to play while the UI manager's LoadingActive is
// set sets waitLoadingState to 1 (WaitForLoading); the per-frame step then calls RePlay on the
// first frame LoadingActive is clear.
//
// Easing codes of the members go through Engine::Tweening::EaseFromCode: 0 is the default ease,
// codes outside 0..35 read as the default ease too.
//
// Scaling by the screen width (the members' isUseScaleByWidth): the factors are multiplied by the
// entry component's MinScaleRatio. That ratio is 0 until the entry component has measured the UI
// root at its start; a member asked to scale by it then keeps the authored factors (a ratio of 1)
// and logs a warning once, instead of shrinking its object to nothing.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <memory>

namespace Quarn {

class UIFormBase;

class UIAnimBase : public Engine::Component {
public:
    bool hasCloseAnim = false;
    int32_t waitLoadingState = 0;

    virtual void OnInit() {}
    virtual void OnOpen() {}
    virtual void OnClose() {}
    virtual void RePlay() { OnOpen(); }

    // Binds this component to the form's animation events (behind the hooks already there) and
    // counts its close animation.
    void Init(UIFormBase* form);
    // The per-frame step: replays a play request that waited for the loading screen. Members
    // with a step of their own override it (scripts reach it as Update).
    virtual void OnUpdate();
    // The form bound by the last Init (null before, or once it is gone).
    UIFormBase* Form() const;

    // A delay of `seconds` (negative or NaN read 0): a float tween of a private counter whose
    // completion calls `then`. The owner is the delay's target: once it is destroyed the delay
    // ends without calling `then`. A delay of 0 completes at the next tween step.
    static std::shared_ptr<Engine::Tweening::Tween> Delay(float seconds, Engine::Ref<Engine::Object> owner,
                                                          std::function<void()> then);

protected:
    void Update() override { OnUpdate(); }
    // True (and waitLoadingState set to 1) when the loading screen is up.
    bool WaitForLoading();
    // MinScaleRatio, or 1 (and a warning, once per component) while it is not measured yet.
    float ScaleByWidthRatio();

    Engine::Ref<UIFormBase> m_Form;

private:
    bool m_WarnedScaleRatio = false;
};

ENGINE_DECLARE_COMPONENT(UIAnimBase);

}  // namespace Quarn
