#pragma once
// MusicComponent: one of the audio manager's two music players. Fades its source in and out on
// the frame clock (scaled time), fadeSpeed fade units per second (0.5: a little over two
// seconds). idle -> fading in -> busy (isUse) -> fading out (still busy) -> idle, stopped.
// The source's volume follows the fade position times the target `volume`, and never passes it.

#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/audio/AudioManager.h"

namespace Quarn {

class MusicComponent : public Engine::Component {
public:
    Engine::Ref<Engine::AudioSource> audioSource;  // set in the scene
    AudioManager::Sound sound;
    bool isUse = false;
    float volume = 1;  // the target volume
    float fadeSpeed = 0.5f;
    bool fadeIn = false;
    bool fadeOut = false;
    float v = 0;  // fade position, 0 silent to 1 full

    // Keeps the sound, sets the volume, releases the load of the clip the source held, and plays.
    void Play(AudioManager::Sound sound);
    void FadeIn();   // only when not busy
    void FadeOut();  // only when busy
    // volume = (0 when music is muted, else the music level) x the sound's own factor.
    void SetVolume();

protected:
    void Update() override;
    void OnDestroy() override;
};
ENGINE_DECLARE_COMPONENT(MusicComponent);

}  // namespace Quarn
