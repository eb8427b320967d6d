/*
 * Averages the frame rate over successive intervals of real time and draws the latest result on
 * screen. Awake subscribes the drawing, Start opens the first interval, and Update counts frames
 * and closes each interval.
 */
#include "src/widgets/FPSInfo.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "engine/ui/GUI.h"
#include "src/core/FrameworkSlots.h"

namespace Quarn {

ENGINE_COMPONENT(FPSInfo, ENGINE_FIELD(_updateRateTime), ENGINE_FIELD(_FPS));

void FPSInfo::Awake() {
    if (!Framework.ParamsSettings) Engine::Time::SetTargetFrameRate(_FPS);
    Engine::UI::GUI::Subscribe(Engine::Ref<Engine::Component>(this), [this] { OnGUI(); });
}

void FPSInfo::Start() {
    _lastUpdateShowTime = Engine::Time::realtimeSinceStartup();
    _frameCount = 0;
}

void FPSInfo::Update() {
    ++_frameCount;
    const float now = Engine::Time::realtimeSinceStartup();
    const float elapsed = now - _lastUpdateShowTime;
    // The second test prevents a division by zero when _updateRateTime is 0 or less.
    if (elapsed >= _updateRateTime && elapsed > 0) {
        // 90 frames in 1.25 seconds give 72, which the label shows as 72.00.
        _finalFPS = static_cast<float>(_frameCount) / elapsed;
        _lastUpdateShowTime = now;
        _frameCount = 0;
    }
}

std::string FPSInfo::LabelText() const {
    return "FPS: " + Engine::Text::Format("{0:f2}", _finalFPS);
}

void FPSInfo::OnGUI() {
    Engine::UI::GUIStyle style;
    style.fontSize = 30;
    style.alignment = 2;  // upper right
    style.textColor = Engine::Color(1, 0, 0, 1);
    style.background = false;
    // On a screen 1920 wide the box runs from 1800 to 1900, which leaves 20 free at the right.
    Engine::UI::GUI::Label(Engine::Rect(static_cast<float>(Engine::Screen::width()) - 120, 120, 100, 100), LabelText(),
                           style);
}

}  // namespace Quarn
