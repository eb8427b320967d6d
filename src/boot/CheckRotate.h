#pragma once
// CheckRotate: the boot screen's busy indicator and its watchdog. While it plays (its object
// active, isPlay set) it adds the scaled frame time to waitT, which is never reset; once waitT
// reaches waitTime it asks the boot driver for the time-out prompt and stops. It fires once. An
// inactive ancestor pauses the count, as it stops the indicator's Update.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"

class CheckRotate final : public Engine::Component {
public:
    bool isPlay = false;
    float waitTime = 40;
    float waitT = 0;
    // The boot driver (it implements ICheckUpdateTip), set in the scene.
    Engine::Ref<Engine::Component> checkUpdate;

    void Play();  // activates the indicator's object and counts
    void Stop();  // deactivates it

    bool fired() const { return m_Fired; }

protected:
    void Update() override;

private:
    bool m_Fired = false;
};
ENGINE_DECLARE_COMPONENT(CheckRotate);
