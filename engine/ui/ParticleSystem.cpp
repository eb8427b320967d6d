/*
 * Advances a play clock each frame while playing, wrapping or stopping at the duration. Enabling
 * may start it and disabling stops it, which matters because Play ignores a system already
 * playing.
 */
#include "engine/ui/ParticleSystem.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Time.h"

#include <cmath>

namespace Engine {

ENGINE_COMPONENT(ParticleSystem, ENGINE_FIELD(duration), ENGINE_FIELD(loop), ENGINE_FIELD(playOnAwake),
                 ENGINE_FIELD(simulationSpeed), ENGINE_FIELD(textureSheetRowIndex));

void ParticleSystem::Play() {
    if (m_Playing) return;
    m_Playing = true;
    m_Time = 0;
    ++m_PlayCount;
}

void ParticleSystem::Stop() {
    m_Playing = false;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Stop();
}

void ParticleSystem::Update() {
    if (!m_Playing) return;
    const float speed = simulationSpeed > 0 ? simulationSpeed : 0;
    m_Time += Time::deltaTime() * speed;
    if (m_Time < duration) return;
    // A zero duration must not reach fmod, which would give NaN. Otherwise the overshoot is kept:
    // 2.5 with duration 2 becomes 0.5.
    if (loop && duration > 0)
        m_Time = std::fmod(m_Time, duration);
    else
        m_Playing = false;
}

}  // namespace Engine
