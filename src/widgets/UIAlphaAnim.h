#pragma once
// UIAlphaAnim: fades its object (and its children, through the object's canvas group) from
// startAlpha to endAlpha when the form opens, and back when it closes.
//
// Play (PlayAlphaAnim, RePlay): the first time, take the canvas group and set it to startAlpha;
// then the gates in order: the loading wait, notPlayFirstTime (the first request is skipped),
// onlyOnce (once a play or a close has run, nothing more runs); then the kept delay and fade are
// stopped, and after delayTime the group fades from its current alpha to endAlpha over duration.
// Close: onlyOnce; stop; take the group; cancel a pending wait; with immediateReset the alpha
// jumps to startAlpha, else after delayTime it fades back to startAlpha.
// With IsEnable the object's enabling plays and its disabling closes, and the form's hooks do
// nothing; IsDisable then makes every close from the disabling on snap back (immediateReset
// stays set). An object without a canvas group logs a warning (once) and fades nothing.

#include "engine/content/ComponentDeclare.h"
#include "engine/ui/CanvasGroup.h"
#include "src/widgets/UIAnimBase.h"

namespace Quarn {

class UIAlphaAnim : public UIAnimBase {
public:
    float delayTime = 0;
    float duration = 0;
    bool immediateReset = false;
    bool onlyOnce = false;
    bool notPlayFirstTime = false;
    bool IsEnable = false;
    bool IsDisable = false;
    Engine::Ref<Engine::CanvasGroup> group;
    float startAlpha = 0;
    float endAlpha = 0;

    void OnOpen() override;
    void OnClose() override;
    void RePlay() override { PlayAlphaAnim(); }
    void PlayAlphaAnim();
    void Close();

    // The object's enabling and disabling (scripts may call them too).
    void OnEnable() override;
    void OnDisable() override;

private:
    bool TakeGroup();

    float count = 0;
    float count2 = 0;
    bool m_WarnedNoGroup = false;
    std::shared_ptr<Engine::Tweening::Tween> t;
    std::shared_ptr<Engine::Tweening::Tween> t2;
};
ENGINE_DECLARE_COMPONENT(UIAlphaAnim);

}  // namespace Quarn
