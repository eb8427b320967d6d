#pragma once
// ButtonSound: plays a configured sound through the audio manager when its button is used (or
// when scripts call PlaySound): PlaySound is one of the click listeners of the Button on its
// object, added when it wakes (or at its start, for a button added after it) and removed at its
// destruction. It keeps the load handle of its last clip and releases it on the
// next press and at its destruction; the sound player holding the same handle sees it released
// and does not release it again.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "src/audio/AudioManager.h"

#include <string>

namespace Quarn {

class ButtonSound : public Engine::Component {
public:
    std::string soundPath;  // set on the template
    float selfValue = 1;
    AudioManager::ClipHandle _handle;

    void PlaySound();
    void CallBack(AudioManager::ClipHandle handle);

    // True once PlaySound listens to the button's clicks.
    bool listensToButton() const { return m_Button.Get() != nullptr; }

protected:
    void Awake() override { ListenToButton(); }
    void Start() override { ListenToButton(); }
    void OnDestroy() override;

private:
    void ListenToButton();

    Engine::Ref<Engine::UI::Button> m_Button;
    int m_ListenerId = 0;
};
ENGINE_DECLARE_COMPONENT(ButtonSound);

}  // namespace Quarn
