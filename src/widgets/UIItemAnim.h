#pragma once
// UIItemAnim: brings the children of a list or grid in one after another when a script asks
// (ShowAnim, ShowAnim2, ShowAnim3): each active child fades from startAlpha to endAlpha and
// slides back from its place + startOffSet over duration, intervalTime after the one before.
//
// A show: run startShow; enable the object's grid and vertical layout groups and rebuild the
// layout at once, so every child stands at its place p; stop every tween of the show before
// (ShowAnim: its scroll sequences too); disable the layout groups again, so that they leave the
// children alone while they move; then for each child in order (ShowAnim3 first hands it to
// oneStartEndShow, inactive ones included) skip it when it is not active itself, else give it a
// canvas group if it has none, set it to startAlpha, put it at p + startOffSet and start its
// entry after its delay; k counts the animated children only. An end timer then enables the
// layout groups again (they put every child at its place in the frame's late step) and
// finishes.
//
//               child delay               end timer                     fade ease  the return
//   ShowAnim    delayTime + interval*k    delayTime + duration + i*k    default    local position to (p.x, p.y, 0),
//   easeType ShowAnim2   interval*k                duration + interval*k         easeType   local position to (p.x,
//   p.y, 0), default ShowAnim3   interval*k                duration + interval*k         default    anchored position
//   to p, easeType, then oneEndShow
// ShowAnim finishes with endShow, or with scrollRect set with a sequence: wait
// waitMoveScrollTime, scroll vertically to ScrollPos over ScrollMoveTime (easeType2), endShow.
// The others finish with endShow.
//
// ShowAnim and ShowAnim2 return the local position to the anchored position they took, as the
// templates were made for; the two agree only where the child's anchors meet at its parent's
// pivot. Elsewhere (a grid's upper-left anchors) the children glide to another place and jump to
// theirs when the layout comes back. ShowAnim3 works in anchored positions throughout.
//
// A new show stops the one in flight: its endShow never runs. Nothing stops a show when the form
// closes; every tween, timer and sequence of a show ends silently with the component. The
// callbacks are script callbacks: an error in one is logged with the object's name, and the show
// goes on.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/MathTypes.h"
#include "engine/ui/ScrollRect.h"
#include "src/base/BaseAction.h"
#include "src/widgets/UIAnimBase.h"

#include <vector>

namespace Quarn {

class UIItemAnim : public UIAnimBase {
public:
    float startAlpha = 0;
    float endAlpha = 0;
    Engine::Vector2 startOffSet;
    float delayTime = 0;
    float duration = 0.5f;
    float intervalTime = 0.05f;
    int32_t easeType = 0;
    std::vector<std::shared_ptr<Engine::Tweening::Tween>> tweenList;
    Engine::Ref<Engine::UI::ScrollRect> scrollRect;
    float waitMoveScrollTime = 0;
    float ScrollPos = 1;
    float ScrollMoveTime = 0.5f;
    int32_t easeType2 = 0;

    void OnInit() override;
    void ShowAnim(BaseAction<> startShow, BaseAction<> endShow);
    void ShowAnim2(BaseAction<> startShow, BaseAction<> endShow);
    void ShowAnim3(BaseAction<> startShow, BaseAction<> endShow, BaseAction<Engine::GameObject*> oneEndShow,
                   BaseAction<Engine::GameObject*> oneStartEndShow);

private:
    enum class Variant { One, Two, Three };
    void Show(Variant variant, const BaseAction<>& startShow, BaseAction<> endShow,
              BaseAction<Engine::GameObject*> oneEndShow, const BaseAction<Engine::GameObject*>& oneStartEndShow);
    void SetLayouts(bool enabled);
    void Finish(Variant variant, const BaseAction<>& endShow);
    void RunChild(const char* what, const BaseAction<Engine::GameObject*>& callback, Engine::GameObject* child);

    std::vector<std::shared_ptr<Engine::Tweening::Tween>> sequenceList;
};
ENGINE_DECLARE_COMPONENT(UIItemAnim);

}  // namespace Quarn
