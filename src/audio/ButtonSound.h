#pragma once
// ButtonSound: plays a configured sound through the audio manager when its button is used (or
// when scripts call PlaySound). It keeps the load handle of its last clip and releases it on the
// next press and at its destruction; the sound player holding the same handle sees it released
// and does not release it again.

#include "engine/core/Component.h"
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

protected:
    void OnDestroy() override;
};

}  // namespace Quarn
