#pragma once
// UIMainPanelAnim: presents the main panel's character. At the form's initialisation heightSize
// becomes the screen height over 1920 (a fraction: 2340 px gives 1.21875), baseScale the
// character's scale on the template, and the character is enlarged to baseScale * heightSize *
// roleSize, once. At each open (after the loading screen, UIAnimBase.h) the character plays
// "action" once from the start; delayTime later "idle" loops; delayTime2 after the open it scales
// back to baseScale * heightSize over duration. The two delays are kept and stopped by the next
// open. A reopened panel plays "action" again, and the zoom back then tweens to the size the
// character already has.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "src/ui/SkeletonGraphicHelper.h"
#include "src/widgets/UIAnimBase.h"

#include <memory>

namespace Quarn {

class UIMainPanelAnim : public UIAnimBase {
public:
    Engine::Ref<Engine::GameObject> roleAnim;
    float roleSize = 1.5f;
    float heightSize = 1;
    float delayTime = 0;
    float delayTime2 = 0;
    float duration = 0;

    void OnInit() override;
    void OnOpen() override;

private:
    Engine::Vector3 baseScale = Engine::Vector3::one();
    std::shared_ptr<Engine::Tweening::Tween> t1;
    std::shared_ptr<Engine::Tweening::Tween> t2;
    // The character's skeleton controller, made anew at each open.
    std::shared_ptr<Extension::SkeletonGraphicHelper> controller;
};
ENGINE_DECLARE_COMPONENT(UIMainPanelAnim);

}  // namespace Quarn
