#pragma once
// ParticleSystem: an effect that plays for its duration (looping or not) on the frame clock, at
// simulationSpeed times the scaled frame time. With playOnAwake it starts from its beginning each
// time it is enabled, so deactivating and activating its object restarts it. It draws nothing
// here; time() and playCount() show where it is.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"

namespace Engine {

class ParticleSystem : public Component {
public:
    float duration = 1;
    bool loop = false;
    bool playOnAwake = true;
    float simulationSpeed = 1;  // negative or NaN: held at 0 while stepping
    // The row of the texture sheet the particles show (a sheet of digits: the digit).
    int textureSheetRowIndex = 0;

    void Play();  // from the start unless it is playing already
    void Stop();
    bool isPlaying() const { return m_Playing; }
    float time() const { return m_Time; }
    int playCount() const { return m_PlayCount; }  // times it started from the beginning

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool m_Playing = false;
    float m_Time = 0;
    int m_PlayCount = 0;
};

ENGINE_DECLARE_COMPONENT(ParticleSystem);

}  // namespace Engine
