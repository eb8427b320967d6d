/*
 * Plays one music clip and moves its volume through fades that Update advances each frame. Play
 * sets the clip and target volume, FadeIn and FadeOut only raise a flag and reset the position,
 * and Update changes isUse when a fade finishes.
 */
#include "src/audio/MusicComponent.h"

#include <algorithm>

#include "engine/content/Catalog.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Time.h"

namespace Quarn {

ENGINE_COMPONENT(MusicComponent, ENGINE_FIELD(audioSource), ENGINE_FIELD(fadeSpeed));

void MusicComponent::Play(AudioManager::Sound next) {
    sound = std::move(next);
    SetVolume();
    auto* source = audioSource.Get();
    if (!source) return;
    // The old clip must be released while the source still holds it, since SetClip replaces the
    // pointer. The check skips the release when the catalog is not initialized.
    if (const auto& held = source->clip(); held && Engine::Catalog::IsInitialized())
        Engine::Catalog::Release(held.get());
    source->SetClip(sound.clip);
    source->Play();
}

void MusicComponent::FadeIn() {
    // FadeIn needs isUse false and FadeOut needs it true, so the two fades do not overlap and can
    // share v.
    if (isUse) return;
    fadeIn = true;
    v = 0;
}

void MusicComponent::FadeOut() {
    if (!isUse) return;
    fadeOut = true;
    v = 1;
}

void MusicComponent::SetVolume() {
    const auto* manager = AudioManager::audioManager.Get();
    if (!manager) return;
    // A music level of 0.5 and a factor of 0.8 give 0.4.
    volume = (manager->isCloseMusic ? 0.0f : manager->musicValue) * sound.selfValue;
    if (auto* source = audioSource.Get()) source->SetVolume(volume);
}

void MusicComponent::Update() {
    const float dt = Engine::Time::deltaTime();
    auto* source = audioSource.Get();
    // The fade position runs a step past its end before the fade finishes; the volume stops at
    // its target on the way.
    if (fadeIn) {
        // With fadeSpeed 0.5 and frames of 0.25 s, v grows by 0.125: it is 1 after eight updates,
        // 1.125 after nine, and the tenth marks the player busy.
        if (v <= 1) {
            v += dt * fadeSpeed;
            if (source) source->SetVolume(std::min(v, 1.0f) * volume);
        } else {
            v = 1;
            fadeIn = false;
            isUse = true;
            if (source) source->SetVolume(volume);
        }
    }
    if (fadeOut) {
        if (v >= 0) {
            v -= dt * fadeSpeed;
            if (source) source->SetVolume(std::max(v, 0.0f) * volume);
        } else {
            fadeOut = false;
            v = 0;
            isUse = false;
            if (source) source->Stop();
        }
    }
}

void MusicComponent::OnDestroy() {
    if (sound.clip && Engine::Catalog::IsInitialized()) Engine::Catalog::Release(sound.clip.get());
}

}  // namespace Quarn
