#pragma once
// AudioSource: plays an AudioClip. The engine is headless: nothing reaches a sound device, and
// what would be heard is what the sources say (clip, volume, playback time, isPlaying).
//
//   auto* source = go->AddComponent<Engine::AudioSource>();
//   source->SetClip(clip);
//   source->SetLoop(true);
//   source->Play();            // time() advances with the frame clock from here
//
// - Playback time advances in the source's Update by the unscaled frame time (the game's time
//   scale does not slow sound down). A clip that is not looping stops at its end (isPlaying
//   false, time 0); a looping one wraps.
// - volume is clamped to [0, 1]; NaN reads 0.
// - Play starts from the beginning; Pause keeps the time and isPlaying reads false until
//   UnPause; Stop rewinds. Play without a clip plays nothing. Play on a source that is disabled
//   or inactive is refused with a console warning, and disabling a playing source stops it.
// - SetClip stops playback: the next Play starts the new clip.
// Scene files set "volume" and "loop".

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"

#include <memory>

namespace Engine {

class AudioClip;

class AudioSource : public Component {
public:
    const std::shared_ptr<AudioClip>& clip() const { return m_Clip; }
    void SetClip(std::shared_ptr<AudioClip> clip);

    float volume() const { return m_Volume; }
    void SetVolume(float volume);
    bool loop() const { return m_Loop; }
    void SetLoop(bool loop) { m_Loop = loop; }

    bool isPlaying() const { return m_Playing && !m_Paused; }
    // Seconds into the clip.
    float time() const { return static_cast<float>(m_Time); }
    // Clamped to [0, length of the clip].
    void SetTime(float seconds);

    void Play();
    void Stop();
    void Pause();
    void UnPause();

    // Moves playback on by dt seconds; Update calls it with the unscaled frame time.
    void Advance(float dt);

protected:
    void Update() override;
    void OnDisable() override { Stop(); }

private:
    std::shared_ptr<AudioClip> m_Clip;
    float m_Volume = 1;
    bool m_Loop = false;
    bool m_Playing = false;
    bool m_Paused = false;
    double m_Time = 0;
};

ENGINE_DECLARE_COMPONENT(AudioSource);

}  // namespace Engine
