#pragma once
// SoundComponent: one of the audio manager's sound players. Busy while its source plays; when
// it stops by itself the player is free again, its type goes back to 1 and its end callback runs
// once. It keeps its clip's load handle until it plays another clip or is destroyed; the handle
// may be shared (a ButtonSound keeps a copy), and a handle released elsewhere is not released
// again.

#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/audio/AudioManager.h"

#include <cstdint>

namespace Quarn {

class SoundComponent : public Engine::Component {
public:
    Engine::Ref<Engine::AudioSource> audioSource;  // set in the scene
    AudioManager::Sound sound;
    bool isUse = false;
    float volume = 1;
    BaseAction<> play_End;
    AudioManager::ClipHandle _handle;
    int32_t type = 1;  // 1 sound, 2 voice

    void Play(AudioManager::Sound sound, int32_t type, BaseAction<> action, AudioManager::ClipHandle handle);
    // Stops without the end callback.
    void Stop();
    // Sound volume: (0 when sounds are muted, else the sound level) x the sound's own factor.
    void SetVolume();
    // The same for voices.
    void SetVolume2();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void ApplyVolume(bool muted, float level);
};
ENGINE_DECLARE_COMPONENT(SoundComponent);

}  // namespace Quarn
