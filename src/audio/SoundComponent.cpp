/*
 * Plays one sound or voice and reports its natural end. The manager picks the player and calls
 * Play; from then on Update polls the source, and once it is no longer playing frees the player
 * and runs the stored callback.
 */
#include "src/audio/SoundComponent.h"

#include "engine/content/Catalog.h"
#include "engine/content/ComponentRegistry.h"

namespace Quarn {

ENGINE_COMPONENT(SoundComponent, ENGINE_FIELD(audioSource));

void SoundComponent::Play(AudioManager::Sound next, int32_t nextType, BaseAction<> action,
                          AudioManager::ClipHandle handle) {
    // Drops the callback of a sound being cut off, so it does not run for the new one.
    play_End = nullptr;
    play_End = std::move(action);
    sound = std::move(next);
    type = nextType;
    if (type == 1)
        SetVolume();
    else
        SetVolume2();
    auto* source = audioSource.Get();
    if (source) source->SetClip(sound.clip);
    // Released only after the source has switched to the new clip.
    if (_handle.IsValid()) Engine::Catalog::Release(_handle);
    _handle = std::move(handle);
    if (source) source->Play();
}

void SoundComponent::Stop() {
    // Cleared first, so the next Update finds no callback to run.
    play_End = nullptr;
    if (auto* source = audioSource.Get()) source->Stop();
    isUse = false;
    type = 1;
}

void SoundComponent::SetVolume() {
    if (const auto* manager = AudioManager::audioManager.Get()) ApplyVolume(manager->isCloseSound, manager->soundValue);
}

void SoundComponent::SetVolume2() {
    if (const auto* manager = AudioManager::audioManager.Get())
        ApplyVolume(manager->isCloseCharacterVoice, manager->characterVoiceValue);
}

void SoundComponent::ApplyVolume(bool muted, float level) {
    volume = (muted ? 0.0f : level) * sound.selfValue;
    if (auto* source = audioSource.Get()) source->SetVolume(volume);
}

void SoundComponent::Update() {
    const auto* source = audioSource.Get();
    // Without a source the player counts as ended and is freed here.
    if (source && source->isPlaying()) {
        isUse = true;
        return;
    }
    isUse = false;
    type = 1;
    if (play_End) {
        // The callback is moved out and the player already marked free before the call, so it may
        // start a new sound on this player without its new play_End being erased.
        const BaseAction<> ended = std::move(play_End);
        play_End = nullptr;
        ended();
    }
}

void SoundComponent::OnDestroy() {
    if (_handle.IsValid()) Engine::Catalog::Release(_handle);
}

}  // namespace Quarn
