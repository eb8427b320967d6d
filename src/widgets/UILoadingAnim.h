#pragma once
// UILoadingAnim: the start-up sequence of the loading form. At the form's initialisation it
// destroys the boot scene's loading overlay (the object named "LoadUI", kept alive across the
// change of scene) and gives the logo and every part of otherUI a canvas group. At each open it
// hides the parts, covers the screen white (whiteMask at 1) and runs this timeline, every row a
// delay from the open, every fade with the default ease:
//
//   0     whiteMask fades to 0 over 1 s
//   0.1   roleAnim1 shown, its skeleton started over
//   2.5   whiteMask fades to 1 over 0.6 s
//   3.1   jianbianMask shown, roleAnim1 hidden, roleAnim2 shown; whiteMask fades to 0 over 1 s
//   4.1   the logo shown at alpha 0, fading to 1 over 2 s
//   5.1   each otherUI part shown at alpha 0, fading to 1 over 2 s
//   5.5   LoadAnimOver (1110) dispatched on the common event bus, without data
//
// The timeline is not kept: a close does not stop it, and a second open runs a second one beside
// the first (LoadAnimOver twice). It ends silently with the component. Empty entries of otherUI
// and parts left unset are skipped.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "src/widgets/UIAnimBase.h"

#include <vector>

namespace Quarn {

class UILoadingAnim : public UIAnimBase {
public:
    Engine::Ref<Engine::CanvasGroup> whiteMask;
    Engine::Ref<Engine::GameObject> jianbianMask;
    Engine::Ref<Engine::GameObject> roleAnim1;
    Engine::Ref<Engine::GameObject> roleAnim2;
    Engine::Ref<Engine::Transform> logo;
    std::vector<Engine::Ref<Engine::Transform>> otherUI;

    void OnInit() override;
    void OnOpen() override;

private:
    void At(float seconds, std::function<void(UILoadingAnim&)> step);
};
ENGINE_DECLARE_COMPONENT(UILoadingAnim);

}  // namespace Quarn
