#pragma once
// UIWaitCloseAnim: ends a close that the form left to its animations. At each close of the form
// it starts a delay of waitTime seconds (negative reads 0); when it ends, its own object is
// deactivated and, if the form it was bound to still holds a close, the form completes it
// (UIFormBase::CompleteHeldClose: hidden for type 1, destroyed for type 2).
//
// Each close starts a timer of its own and none is stopped: a form closed and opened again
// within waitTime is still deactivated by the first close's timer. The timer holds the component
// and the form weakly; a timer that ends after either is gone does nothing.

#include "engine/content/ComponentDeclare.h"
#include "src/widgets/UIAnimBase.h"

namespace Quarn {

class UIWaitCloseAnim : public UIAnimBase {
public:
    float waitTime = 0;

    void OnClose() override;
};
ENGINE_DECLARE_COMPONENT(UIWaitCloseAnim);

}  // namespace Quarn
