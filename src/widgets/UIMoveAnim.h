#pragma once
// UIMoveAnim: moves its rectangle from startPos to endPos (anchored positions) when the form
// opens, and back when it closes.
//
// Positions: at the form's initialisation both are multiplied by the object's local scale x,
// then onlyMoveX keeps the current anchored y for both (onlyMoveY the current x), then the
// object is put at startPos unless isExtendAnim. Used before any initialisation (outside a form),
// the first play or close takes the rectangle, multiplies the same way and puts the object at
// startPos unless isExtendAnim, without the only-X/only-Y step. The multiplication happens at
// each of these and is never undone.
//
// Play (PlayMoveAnim, RePlay): the loading wait, notPlayFirstTime, onlyOnce; stop the kept delay
// and move; after delayTime move from where the object stands to endPos over duration with
// easeType, then run OnComplete. PlayMoveAnim2 is the same play without the loading wait and
// without the set-up: the first time it only takes the rectangle. Close: onlyOnce; stop; set-up;
// cancel a pending wait; immediateReset snaps to startPos (isExtendAnim: does nothing), else
// after delayTime move back to startPos with the default ease and no callback.
// IsEnable and IsDisable as UIAlphaAnim's. OnComplete is a script callback: an error in it is
// logged with the object's name.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/MathTypes.h"
#include "engine/ui/RectTransform.h"
#include "src/base/BaseAction.h"
#include "src/widgets/UIAnimBase.h"

namespace Quarn {

class UIMoveAnim : public UIAnimBase {
public:
    float delayTime = 0;
    float duration = 0;
    bool immediateReset = false;
    bool onlyOnce = false;
    bool notPlayFirstTime = false;
    bool IsEnable = false;
    bool IsDisable = false;
    Engine::Ref<Engine::RectTransform> rect;
    Engine::Vector2 startPos;
    Engine::Vector2 endPos;
    bool onlyMoveX = false;
    bool onlyMoveY = false;
    int32_t easeType = 0;
    bool isExtendAnim = false;
    BaseAction<> OnComplete;

    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;
    void RePlay() override { PlayMoveAnim(); }
    void PlayMoveAnim();
    void PlayMoveAnim2();
    void Close();
    void AddCompleteEvent(BaseAction<> baseAction) { OnComplete = std::move(baseAction); }

    void OnEnable() override;
    void OnDisable() override;

private:
    bool TakeRect();
    void FirstFetch();
    void StartPlay();

    float count = 0;
    float count2 = 0;
    bool m_WarnedNoRect = false;
    std::shared_ptr<Engine::Tweening::Tween> t;
    std::shared_ptr<Engine::Tweening::Tween> t2;
};
ENGINE_DECLARE_COMPONENT(UIMoveAnim);

}  // namespace Quarn
