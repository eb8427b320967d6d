#pragma once
// UISizeAnim: scales its object from startSize to endSize when the form opens, and back when it
// closes.
//
// Vectors: base (1, 1, 1), times MinScaleRatio with isUseScaleByWidth (UIAnimBase.h: an
// unmeasured ratio keeps the authored factors); start = base * startSize, end = base * endSize;
// onlyX scales x alone, onlyY y alone (both set: onlyY).
// Play (PlaySizeAnim, RePlay): the loading wait, notPlayFirstTime, onlyOnce; stop the kept delay
// and scale; only then the scale jumps to the start vector (a play the gates stop leaves it as
// it is), and after delayTime it tweens to the end vector over duration with easeType. Close:
// onlyOnce; stop; cancel a pending wait; immediateReset snaps to the start vector, else after
// delayTime it tweens back with easeType. IsEnable and IsDisable as UIAlphaAnim's.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/MathTypes.h"
#include "src/widgets/UIAnimBase.h"

namespace Quarn {

class UISizeAnim : public UIAnimBase {
public:
    float delayTime = 0;
    float duration = 0;
    bool immediateReset = false;
    bool onlyOnce = false;
    bool notPlayFirstTime = false;
    bool IsEnable = false;
    bool IsDisable = false;
    float startSize = 0;
    float endSize = 0;
    int32_t easeType = 0;
    bool isUseScaleByWidth = false;
    bool onlyX = false;
    bool onlyY = false;

    void OnOpen() override;
    void OnClose() override;
    void RePlay() override { PlaySizeAnim(); }
    void PlaySizeAnim();
    void Close();

    void OnEnable() override;
    void OnDisable() override;

    // The scale for a factor, as the play and the close use it.
    Engine::Vector3 ScaleFor(float factor);

private:
    void TweenTo(float factor);

    float count = 0;
    float count2 = 0;
    std::shared_ptr<Engine::Tweening::Tween> t;
    std::shared_ptr<Engine::Tweening::Tween> t2;
};
ENGINE_DECLARE_COMPONENT(UISizeAnim);

}  // namespace Quarn
