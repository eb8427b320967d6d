/*
 * Measures a press in real time and runs script callbacks when it begins, lasts long enough and
 * ends. OnPointerDown stamps the time and sets isClickDown, Update checks both each frame, and the
 * long press or OnPointerUp clears the flag. The callbacks all go through Run, which wraps them in
 * the script guard.
 */
#include "src/widgets/UIButton.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/ScriptErrorLog.h"
#include "engine/core/Time.h"

#include <fmt/format.h>

namespace Quarn {

ENGINE_COMPONENT(UIButton, ENGINE_BASE(Engine::UI::Button), ENGINE_FIELD(ClickCD), ENGINE_FIELD(m_LongPressCD),
                 ENGINE_FIELD(Index), ENGINE_FIELD(m_CD));

void UIButton::OnPointerDown(Engine::PointerEventData& eventData) {
    Button::OnPointerDown(eventData);
    Run(onPointDwon, "onPointDwon");
    // Stamped after onPointDwon has run, so time spent in that callback does not count towards the
    // long press.
    m_lastInputDownTime = Engine::Time::realtimeSinceStartup();
    isClickDown = true;
}

void UIButton::OnPointerUp(Engine::PointerEventData& eventData) {
    Button::OnPointerUp(eventData);
    Run(onPointUp, "onPointUp");
    isClickDown = false;
}

void UIButton::SetCallback(BaseAction<> onLongPressCallback) {
    IsLong = true;
    onLongPress = std::move(onLongPressCallback);
}

void UIButton::Update() {
    if (!isClickDown || !onLongPress) return;
    if (Engine::Time::realtimeSinceStartup() - m_lastInputDownTime <= m_LongPressCD) return;
    // With the default values, five long presses take Index from 1 to 6 and m_CD from 570 to 70;
    // after that both stay.
    if (Index <= 5) {
        ++Index;
        m_CD -= 100;
    }
    isClickDown = false;  // first: a callback that raises still ends the press
    Run(onLongPress, "onLongPress");
}

void UIButton::Run(const BaseAction<>& callback, const char* what) {
    if (!callback) return;
    Engine::GuardScript(
        [&] { return fmt::format("UIButton \"{}\": the {}", gameObject() ? gameObject()->name() : "", what); },
        [&] { callback(); });
}

}  // namespace Quarn
