/*
 * Clicks the buttons that a sliding finger passes over. Update checks that the row is open to
 * touches, times the touch and, once it has lasted long enough, calls OnMove, which hands the
 * finger's position to CheckAllBtn. isMove marks a sweep; it clears at once when the gate closes,
 * or after a delay through MoveEnd when the touch ends.
 */
#include "src/widgets/AllTrainBtn.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <fmt/format.h>

namespace Quarn {

ENGINE_COMPONENT(AllTrainBtn, ENGINE_FIELD(isMove), ENGINE_FIELD(offsetTime));

namespace {
Engine::Routine MoveEndLater(AllTrainBtn* self) {
    co_await Engine::WaitForSeconds{0.1f};
    self->MoveEnd();  // the routine dies with its owner
}
}  // namespace

// A null rect counts as not hit, so a button whose transform is not a RectTransform is never
// clicked by the sweep.
bool AllTrainBtn::CheckPointInRectTransform(const Engine::RectTransform* rect, Engine::Vector2 point) {
    return rect && Engine::RectTransformUtility::RectangleContainsScreenPoint(rect, point, Engine::Camera::main());
}

void AllTrainBtn::CheckAllBtn(Engine::Vector2 point) {
    const std::vector<Engine::Ref<Engine::UI::Button>> list = buttons;  // a click may change them
    for (const auto& ref : list) {
        Engine::UI::Button* b = ref.Get();
        // The copy holds Refs, so a button destroyed by an earlier listener in this loop is
        // skipped here.
        if (!b) continue;
        if (!CheckPointInRectTransform(dynamic_cast<Engine::RectTransform*>(b->transform()), point)) continue;
        b->onClick.InvokeAs([b] { return fmt::format("Button \"{}\": an onClick listener", b->name()); });
    }
}

void AllTrainBtn::OnMove() {
    // OnMove is public and may be called without a touch, in which case there is no touch 0 to
    // read.
    if (Engine::Input::touchCount() < 1) return;
    CheckAllBtn(Engine::Input::GetTouch(0).position);
}

void AllTrainBtn::Update() {
    Engine::UI::Button* first = buttons.empty() ? nullptr : buttons.front().Get();
    bool open = false;
    // Only the first button is probed, and the result stands for the whole row. An empty list or a
    // dead first button leaves the gate closed.
    if (first) {
        auto* rect = dynamic_cast<Engine::RectTransform*>(first->transform());
        Engine::Vector2 screen = Engine::RectTransformUtility::WorldToScreenPoint(Engine::Camera::main(),
                                                                                  first->transform()->position(), rect);
        std::vector<Engine::RaycastResult> hits;
        Engine::GraphicRaycaster::RaycastAll(screen, hits);
        Engine::GameObject* top = hits.empty() ? nullptr : hits.front().gameObject.Get();
        open = top && top->name() == "ClickBg";
    }
    if (!open) {
        isMove = false;
        return;
    }
    // Stays true with no touch and also with two or more, so putting down a second finger ends the
    // sweep.
    bool ended = true;
    if (Engine::Input::touchCount() == 1) {
        const Engine::Touch t = Engine::Input::GetTouch(0);
        switch (t.phase) {
            case Engine::TouchPhase::Began:
                m_Timer = 0;
                ended = false;
                break;
            case Engine::TouchPhase::Moved:
            case Engine::TouchPhase::Stationary:
                // The Began frame adds nothing. With offsetTime 0.05 and frames of 0.02 s, the
                // third moved or held frame reaches 0.06 and starts the clicking; a shorter tap
                // ends with isMove still false.
                m_Timer += Engine::Time::deltaTime();
                if (m_Timer >= offsetTime) {
                    isMove = true;
                    OnMove();
                }
                ended = false;
                break;
            case Engine::TouchPhase::Ended:
            case Engine::TouchPhase::Canceled:
                break;
        }
    }
    if (!ended) return;
    if (isMove) StartRoutine(MoveEndLater(this));
}

}  // namespace Quarn
