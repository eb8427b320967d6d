/*
 * Checks how saved settings become the audio manager's levels and mute flags, and how muting
 * affects music that is playing. Settings are stored after the fixture has cleared the save state
 * and before Load, because the manager reads them while the scene loads. Switches are saved as on
 * and read as closed, so a stored 0 sets the close flag.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "src/core/EasySaveManager.h"
#include "tests/src/audio/AudioFixture.h"

TEST(AudioSettings, LevelsAndSwitchesAreReadWhateverTypeTheyWereSavedWith) {
    struct Case {
        const char* name;
        std::function<void()> store;
        float music, sound, voice;
        bool closeMusic, closeSound, closeVoice;
        bool error;
    };
    // Text "0.7" is parsed as a level, and a float 0.0 works as a switch that is off. A bool is
    // not accepted as a level: the default 0.5 stays and one error is logged.
    const Case cases[] = {
        {"nothing stored", [] {}, 0.5f, 0.5f, 0.5f, false, false, false, false},
        {"music muted", [] { EasySaveManager::SetIntData("Music", 0); }, 0.5f, 0.5f, 0.5f, true, false, false, false},
        {"stored float", [] { EasySaveManager::SetFloatData("SoundValue", 0.3f); }, 0.5f, 0.3f, 0.5f, false, false,
         false, false},
        {"stored text", [] { EasySaveManager::SetStringData("CharacterVoiceValue", "0.7"); }, 0.5f, 0.5f, 0.7f, false,
         false, false, false},
        {"stored float switch", [] { EasySaveManager::SetFloatData("CharacterVoice", 0.0f); }, 0.5f, 0.5f, 0.5f, false,
         false, true, false},
        {"not a number", [] { EasySaveManager::SetBoolData("MusicValue", true); }, 0.5f, 0.5f, 0.5f, false, false,
         false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AudioFixture fx;
        c.store();
        auto* audio = fx.Load();
        ASSERT_NE(audio, nullptr);
        EXPECT_FLOAT_EQ(audio->musicValue, c.music);
        EXPECT_FLOAT_EQ(audio->soundValue, c.sound);
        EXPECT_FLOAT_EQ(audio->characterVoiceValue, c.voice);
        EXPECT_EQ(audio->isCloseMusic, c.closeMusic);
        EXPECT_EQ(audio->isCloseSound, c.closeSound);
        EXPECT_EQ(audio->isCloseCharacterVoice, c.closeVoice);
        EXPECT_EQ(fx.world.Capture().Count(Engine::LogLevel::Error), c.error ? 1u : 0u)
            << testing::PrintToString(fx.world.Capture().Texts());
        // Every key is stored now, the defaults with their own types.
        EasySaveManager::GetLoadData();
        for (const char* key : {"MusicValue", "SoundValue", "CharacterVoiceValue", "Music", "Sound", "CharacterVoice"})
            EXPECT_NE(
                std::find(EasySaveManager::saveDataNameList.begin(), EasySaveManager::saveDataNameList.end(), key),
                EasySaveManager::saveDataNameList.end())
                << key;
        if (std::string(c.name) == "nothing stored") {
            // The fallback 9 differs from both defaults, so getting 0.5 and 1 proves the values
            // were really stored.
            EXPECT_EQ(EasySaveManager::GetFloatData("MusicValue", 9), 0.5f);
            EXPECT_EQ(EasySaveManager::GetIntData("Sound", 9), 1);
        }
    }
}

TEST(AudioSettings, MutedMusicPlaysAtZeroTimesTheCallersFactor) {
    AudioFixture fx;
    EasySaveManager::SetIntData("Music", 0);
    fx.Clip("Assets/Download/Audio/Music/A.wav", 5);
    auto* audio = fx.Load();
    audio->PlayMusic("Assets/Download/Audio/Music/A.wav", 0.8f);
    fx.world.StepSeconds(3);
    // Muting does not stop or refuse playback: the player is in use and its source runs, only at
    // volume 0.
    EXPECT_TRUE(fx.music(1)->isUse);
    EXPECT_TRUE(fx.music(1)->audioSource->isPlaying());
    EXPECT_EQ(fx.music(1)->volume, 0);
    EXPECT_EQ(fx.MusicVolume(1), 0);

    audio->isCloseMusic = false;  // the scripts switch it on, then re-apply
    audio->SetMusicValue();
    // The caller's factor survives the mute: the level 0.5 times 0.8 gives 0.4.
    EXPECT_FLOAT_EQ(fx.MusicVolume(1), 0.5f * 0.8f);
}
