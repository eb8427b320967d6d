#pragma once
// FPSInfo: fixes the application's frame-rate target and shows a measured frames-per-second
// figure. At creation it sets the target to _FPS, unless the framework's settings table is in
// force: then the entry component's start sets the target from the table's "targetFrameRate"
// and that value stands whichever of the two is created first. Every frame counts; once
// _updateRateTime seconds of real time have passed since the last measurement (and some time
// has passed at all), the figure becomes frames / elapsed seconds. Each immediate-mode GUI pass
// draws the label "FPS: " + the figure with two decimals, red, font size 30, aligned to the upper
// right, in (screen width - 120, 120, 100, 100) from the top-left corner, without background.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <string>

namespace Quarn {

class FPSInfo : public Engine::Component {
public:
    float _updateRateTime = 1;
    int32_t _FPS = 60;

    // The label's text as the GUI pass draws it.
    std::string LabelText() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void OnGUI();

    float _lastUpdateShowTime = 0;
    int32_t _frameCount = 0;
    float _finalFPS = 0;
};

ENGINE_DECLARE_COMPONENT(FPSInfo);

}  // namespace Quarn
