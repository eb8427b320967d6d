/*
 * Counts the time the busy indicator has been showing and asks the boot driver for its prompt when
 * the limit is reached.
 */
#include "src/boot/CheckRotate.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/Time.h"
#include "src/boot/ICheckUpdateTip.h"

ENGINE_COMPONENT(CheckRotate, ENGINE_FIELD(isPlay), ENGINE_FIELD(waitTime), ENGINE_FIELD(waitT),
                 ENGINE_FIELD(checkUpdate));

void CheckRotate::Play() {
    gameObject()->SetActive(true);
    isPlay = true;
}

void CheckRotate::Stop() {
    gameObject()->SetActive(false);
    isPlay = false;
}

void CheckRotate::Update() {
    // Once fired, a later Play shows the indicator again but no longer counts.
    if (!isPlay || m_Fired) return;
    // Time adds up over several plays: after 25 s in one, a limit of 40 leaves 15 s for the next.
    waitT += Engine::Time::deltaTime();
    if (waitT < waitTime) return;
    m_Fired = true;
    if (auto* tip = dynamic_cast<ICheckUpdateTip*>(checkUpdate.Get()))
        tip->ShowTip();
    else
        Engine::Console::Error("CheckRotate: time-out after {} s, but no boot driver is set to show it", waitT);
    Stop();
}
