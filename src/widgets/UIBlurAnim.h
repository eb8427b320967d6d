#pragma once
// UIBlurAnim: tweens the blur strength ("_Size" of the image's material) from startBlur to
// endBlur when the form opens and back when it closes. The material is taken at the form's
// initialisation.
//
// Play (OnOpen, RePlay): the loading wait, then onlyOnce; "_Size" is set to startBlur; the kept
// tweens are stopped; after delayTime a value tweens from startBlur to endBlur over duration and
// every step writes it. Close: onlyOnce; stop; cancel a pending wait; with immediateReset
// "_Size" jumps to startBlur, else after delayTime a value tweens from endBlur (not from where
// the blur stands: a close halfway through the opening jumps first) back to startBlur.
// What a step writes is kept between startBlur and endBlur, whatever the ease does.
// Without an image (or before the initialisation) it writes nothing.

#include "engine/content/ComponentDeclare.h"
#include "engine/ui/Material.h"

#include <memory>
#include "src/widgets/UIAnimBase.h"

namespace Quarn {

class UIBlurAnim : public UIAnimBase {
public:
    static constexpr const char* kSize = "_Size";

    float delayTime = 0;
    float duration = 0;
    bool immediateReset = false;
    bool onlyOnce = false;
    float startBlur = 0;
    float endBlur = 0;
    // The image's material, which the blur writes "_Size" into: its own when it has one, else
    // a material made for it on Init (never the canvas's shared default).
    std::shared_ptr<Engine::Material> mat;

    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void Write(float value);
    void TweenBlur(float from, float to);

    float count = 0;
    std::shared_ptr<Engine::Tweening::Tween> t;
    std::shared_ptr<Engine::Tweening::Tween> t2;
};
ENGINE_DECLARE_COMPONENT(UIBlurAnim);

}  // namespace Quarn
