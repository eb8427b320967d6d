#pragma once
// AllTrainBtn: the finger sweep over the training screen's tab buttons, on a sibling object
// named "AllTrainBtn" beside them. While one finger slides over the row, every button under it
// is clicked, once per frame.
//
// Each frame:
//  - gate: a UI ray at the first button's screen point must hit an object named "ClickBg"
//    topmost, else isMove is cleared and nothing else happens (no buttons: no sweep);
//  - with exactly one touch: it began -> timer 0; moved or held -> timer += frame time, and
//    from offsetTime on isMove is set and the buttons under the finger are clicked;
//  - otherwise (no single touch, or it ended or was cancelled) while isMove is set, MoveEnd is
//    scheduled 0.1 s later (on every such frame: the calls pile up, and one falling in the
//    first frames of a new sweep clears isMove then).
// Screen points go through the main camera (none: overlay canvases).

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Engine {
class RectTransform;
namespace UI {
class Button;
}
}  // namespace Engine

namespace Quarn {

class AllTrainBtn : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::UI::Button>> buttons;
    bool isMove = false;
    float offsetTime = 0.05f;

    void OnMove();
    void CheckAllBtn(Engine::Vector2 point);
    void MoveEnd() { isMove = false; }
    static bool CheckPointInRectTransform(const Engine::RectTransform* rect, Engine::Vector2 point);

protected:
    void Update() override;

private:
    float m_Timer = 0;
};

ENGINE_DECLARE_COMPONENT(AllTrainBtn);

}  // namespace Quarn
