#pragma once
// AutoSizeLayoutScrollFlow: stacks the children of its object in one column (isVertical) or one
// row, edge to edge, and sizes itself to fit them, so that a scroll view's content grows with
// what it holds.
//
// A child takes part when it is active itself (whatever its parents) and not tagged
// "NotInLayout"; the others keep their places and add nothing. Vertical: a child of size (w, h)
// and pivot (px, py) goes to (leftPad - rightPad, -(cursor + h * (1 - py))) and the cursor moves
// by h + spacing from topPad; the own height becomes cursor - spacing + bottomPad. Horizontal:
// (cursor + w * (1 - px), topPad - bottomPad) from leftPad, the own width cursor - spacing +
// rightPad, both set as the size setting (sizeDelta) on that axis; the other axis is untouched.
//
// UpdateLayout lays out at once. With isRepeat it also lays out again at the end of each of the
// next repeatFrames frames (after the engine's layout pass, where child sizes settle); a new
// request stops the previous repeats, and an object inactive in the hierarchy gets the one
// layout and no repeats. With isRecursive a child's own flow runs UpdateLayout(true, true)
// before the child is placed, so the outer flow sees the inner one's new size.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <string_view>

namespace Quarn {

class AutoSizeLayoutScrollFlow : public Engine::Component {
public:
    static constexpr std::string_view kNotInLayoutTag = "NotInLayout";

    bool isLoopUpdate = false;
    bool isVertical = true;
    bool isResizeSelf = true;
    float topPad = 0;
    float bottomPad = 0;
    float leftPad = 0;
    float rightPad = 0;
    float spacing = 0;
    int32_t repeatFrames = 2;

    void UpdateLayout(bool isRepeat, bool isRecursive);

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Layout(bool isRecursive);
    Engine::Routine Repeat(bool isRecursive);

    Engine::RoutineHandle unpateRoutine;
};

ENGINE_DECLARE_COMPONENT(AutoSizeLayoutScrollFlow);

}  // namespace Quarn
