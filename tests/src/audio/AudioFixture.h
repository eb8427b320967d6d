#pragma once
// An audio scene read from a scene file (the audio manager, two looping music players, N sound
// players), over a temporary content root and fresh saved settings. Clips are written as short
// WAV tones by address.
//
//   AudioFixture fx;
//   fx.Clip("Assets/Download/Audio/Music/A.wav", 10);
//   auto* audio = fx.Load(3);
//   audio->PlayMusic("Assets/Download/Audio/Music/A.wav", 1);
//   fx.world.Step();

#include <string>
#include <string_view>

#include "src/audio/AudioManager.h"
#include "src/audio/MusicComponent.h"
#include "src/audio/SoundComponent.h"
#include "tests/support/CatalogTestRoot.h"
#include "tests/support/TestWorld.h"

// The audio root's JSON (root name "Audio"), for splicing into other scenes.
std::string AudioRootJson(int soundPlayers);

struct AudioFixture {
    TestWorld world;
    CatalogTestRoot content;

    AudioFixture();
    ~AudioFixture();

    // Writes a mono tone of that many seconds at the address.
    void Clip(std::string_view address, double seconds) const;
    Quarn::AudioManager* Load(int soundPlayers = 3);

    Quarn::AudioManager* audio() const { return Quarn::AudioManager::audioManager.Get(); }
    Quarn::MusicComponent* music(int n) const {
        return (n == 1 ? audio()->musicComponent1 : audio()->musicComponent2).Get();
    }
    Quarn::SoundComponent* sound(int i) const { return audio()->soundComponents.at(static_cast<size_t>(i)).Get(); }
    float MusicVolume(int n) const { return music(n)->audioSource->volume(); }
};
