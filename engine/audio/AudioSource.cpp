/*
 * Models playback as a clock: Update hands the unscaled frame time to Advance, which moves m_Time
 * through the clip until it wraps or stops. m_Playing implies a clip, because Play sets it only
 * when there is one and SetClip stops before swapping; Advance relies on that when it reads the
 * length.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Engine {

ENGINE_COMPONENT(AudioSource, ENGINE_PROPERTY("volume", volume, SetVolume), ENGINE_PROPERTY("loop", loop, SetLoop));

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    Stop();
    m_Clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    m_Volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetTime(float seconds) {
    const double length = m_Clip ? m_Clip->length() : 0.0;
    m_Time = std::isnan(seconds) ? 0.0 : std::clamp(static_cast<double>(seconds), 0.0, length);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Console::Warning("AudioSource on \"{}\": a disabled or inactive source cannot play", name());
        return;
    }
    m_Time = 0;
    m_Paused = false;
    m_Playing = m_Clip != nullptr;
}

void AudioSource::Stop() {
    m_Playing = false;
    m_Paused = false;
    m_Time = 0;
}

void AudioSource::Pause() {
    if (m_Playing) m_Paused = true;
}

void AudioSource::UnPause() {
    m_Paused = false;
}

void AudioSource::Advance(float dt) {
    // Written as !(dt > 0) so that NaN is turned away too.
    if (!m_Playing || m_Paused || !(dt > 0)) return;
    m_Time += dt;
    const double length = m_Clip->length();
    if (m_Time < length) return;
    // On a 2 s clip, 2.5 s wraps to 0.5. A zero length must stop instead, as fmod by zero gives
    // NaN.
    if (m_Loop && length > 0)
        m_Time = std::fmod(m_Time, length);
    else
        Stop();
}

void AudioSource::Update() {
    Advance(Time::unscaledDeltaTime());
}

}  // namespace Engine
