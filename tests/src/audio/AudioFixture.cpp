/*
 * Writes the audio scene as JSON and loads it through the ordinary scene loader, so the manager's
 * references are resolved from paths as in a real scene. Static save state is cleared when the
 * fixture is created and again when it is destroyed, which keeps one test's settings out of the
 * next.
 */
#include "tests/src/audio/AudioFixture.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/content/SceneFile.h"
#include "engine/store/Preferences.h"
#include "src/core/EasySaveManager.h"
#include "tools/tones/ToneWriter.h"

std::string AudioRootJson(int soundPlayers) {
    std::string refs, players;
    for (int i = 0; i < soundPlayers; ++i) {
        refs += fmt::format(R"({}"Audio/S{}:SoundComponent")", i ? "," : "", i);
        // Each player starts with a comma because the list follows the two music players, which
        // are always present; zero sound players leaves valid JSON.
        players += fmt::format(R"(,{{"name":"S{0}","components":[{{"type":"AudioSource"}},)"
                               R"({{"type":"SoundComponent","fields":{{"audioSource":"Audio/S{0}:AudioSource"}}}}]}})",
                               i);
    }
    std::string music;
    for (int n = 1; n <= 2; ++n)
        music += fmt::format(R"({0}{{"name":"M{1}","components":[{{"type":"AudioSource","fields":{{"loop":true}}}},)"
                             R"({{"type":"MusicComponent","fields":{{"audioSource":"Audio/M{1}:AudioSource"}}}}]}})",
                             n == 1 ? "" : ",", n);
    return fmt::format(R"({{"name":"Audio","components":[{{"type":"AudioManager","fields":{{)"
                       R"("soundComponents":[{}],"musicComponent1":"Audio/M1:MusicComponent",)"
                       R"("musicComponent2":"Audio/M2:MusicComponent"}}}}],"children":[{}{}]}})",
                       refs, music, players);
}

AudioFixture::AudioFixture() {
    EasySaveManager::ResetStaticState();
}

AudioFixture::~AudioFixture() {
    EasySaveManager::ResetStaticState();
    Engine::Preferences::Close();
}

void AudioFixture::Clip(std::string_view address, double seconds) const {
    Tone tone;
    tone.seconds = seconds;
    tone.sampleRate = 4000;
    std::string error;
    const auto bytes = WriteTone(tone, error);
    // A failed assertion returns from this function only, so the calling test carries on without
    // the clip.
    ASSERT_FALSE(bytes.empty()) << error;
    content.Write(address, bytes);
}

Quarn::AudioManager* AudioFixture::Load(int soundPlayers) {
    const std::string json = R"({"name":"Audio","roots":[)" + AudioRootJson(soundPlayers) + "]}";
    // Null tells the caller that loading failed.
    if (!Engine::SceneFile::Load(json, "Audio", Engine::LoadSceneMode::Single)) return nullptr;
    return audio();
}
