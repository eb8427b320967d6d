/*
 * Checks sounds and voices: how a voice path maps to its language folder, which of three players a
 * new sound gets, when the end callback runs and how far a volume change reaches. The fixture sets
 * the language folder to JP and registers the voice clip only under that folder, so a voice can
 * play only when its path was mapped. Requests take effect in the next world step, and callbacks
 * count into local variables so that a test can tell once from never.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Catalog.h"
#include "engine/store/Preferences.h"
#include "src/audio/VoicePath.h"
#include "tests/src/audio/AudioFixture.h"

using Quarn::AudioManager;
using Quarn::BaseAction;

namespace {
const std::string kSound = "Assets/Download/Audio/Sound/Long.wav";
const std::string kNew = "Assets/Download/Audio/Sound/New.wav";
const std::string kVoice = "Assets/Download/Audio/GuideVoice/Hello.wav";
const std::string kVoiceFile = "Assets/Download/Language/JP/Audio/GuideVoice/Hello.wav";

struct SoundFixture : AudioFixture {
    AudioManager* audio_ = nullptr;
    SoundFixture() {
        // Written before Load, so the folder name is in place by the time the manager exists.
        Engine::Preferences::SetString("AudioFolderName", "JP");
        Clip(kSound, 5);
        Clip(kNew, 0.5);
        Clip(kVoiceFile, 5);
        audio_ = Load(3);
    }
};

// Holds n by reference, so the counter must live for as long as the action can still be called.
BaseAction<> Count(int& n) {
    return BaseAction<>::From([&n] { ++n; });
}
}  // namespace

TEST(VoicePath, VoiceFoldersMapToTheLanguageFolder) {
    struct Case {
        const char* path;
        const char* folder;
        bool voice;
        const char* address;
    };
    // The folder name has to match as a whole, so GuideVoiceless is no voice path. An empty
    // language folder is not refused and leaves two slashes in a row. Cases without an address are
    // not passed to VoiceAddress.
    const Case cases[] = {
        {"Assets/Download/Audio/GuideVoice/a", "Japanese-Audio", true,
         "Assets/Download/Language/Japanese-Audio/Audio/GuideVoice/a"},
        {"Assets/Download/Audio/CharacterVoice/k/1.ogg", "CN", true,
         "Assets/Download/Language/CN/Audio/CharacterVoice/k/1.ogg"},
        {"Assets/Download/Audio/plot/RoleVoiceX/2.ogg", "CN", true,
         "Assets/Download/Language/CN/Audio/plot/RoleVoiceX/2.ogg"},
        {"Assets/Download/Audio/GuideVoice/a", "", true, "Assets/Download/Language//Audio/GuideVoice/a"},
        {"Assets/Download/Audio/Sound/click.wav", "CN", false, nullptr},
        {"Assets/Download/Audio/GuideVoiceless/a", "CN", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Quarn::IsVoicePath(c.path), c.voice);
        if (c.address) {
            EXPECT_EQ(Quarn::VoiceAddress(c.path, c.folder), c.address);
        }
    }
    EXPECT_EQ(AudioManager::RepleasePath("Assets\\Download\\Audio\\GuideVoice\\a"),
              "Assets/Download/Audio/GuideVoice/a");
}

TEST(Sound, AVoiceIsNormalisedAndLoadedFromTheLanguageFolderWithoutTheHandleCallback) {
    SoundFixture fx;
    int handles = 0;
    fx.audio_->PlaySound("Assets\\Download\\Audio\\GuideVoice\\Hello.wav", 1, nullptr,
                         BaseAction<AudioManager::ClipHandle>::From([&](AudioManager::ClipHandle) { ++handles; }));
    fx.world.Step();
    // The load uses the mapped JP address, while the player remembers the normalised path that was
    // asked for. Comparing a player's soundPath with the JP address would therefore fail.
    EXPECT_EQ(Engine::Catalog::RefCount(kVoiceFile), 1);
    EXPECT_EQ(fx.sound(0)->type, 2);
    EXPECT_EQ(fx.sound(0)->sound.soundPath, kVoice);
    EXPECT_TRUE(fx.sound(0)->audioSource->isPlaying());
    EXPECT_EQ(handles, 0);
}

TEST(Sound, PlayerChoice) {
    // What the players are busy with before the new sound arrives -> the player it gets.
    struct Case {
        const char* name;
        std::vector<char> busy;  // 'S' a sound, 'V' a voice, in player order
        int chosen;              // -1: refused
    };
    // A free player comes before cutting anything off: with one sound on player 0 the new one goes
    // to player 1. When none is free, the first player with an ordinary sound is taken, so V, S, S
    // gives 1. Voices are not cut off for a sound, so three voices mean a refusal.
    const Case cases[] = {
        {"all free", {}, 0},
        {"first free after a busy one", {'S'}, 1},
        {"all busy, some with sounds", {'V', 'S', 'S'}, 1},
        {"all busy with voices", {'V', 'V', 'V'}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SoundFixture fx;
        // Sized once and not grown afterwards, because the callbacks keep references to its
        // elements.
        std::vector<int> ended(c.busy.size(), 0);
        for (size_t i = 0; i < c.busy.size(); ++i)
            fx.audio_->PlaySound(c.busy[i] == 'S' ? kSound : kVoice, 1, Count(ended[i]), nullptr);
        fx.world.Step();
        for (size_t i = 0; i < c.busy.size(); ++i) ASSERT_TRUE(fx.sound(static_cast<int>(i))->isUse);

        int endedNew = 0, handles = 0;
        AudioManager::ClipHandle got;
        fx.audio_->PlaySound(kNew, 1, Count(endedNew),
                             BaseAction<AudioManager::ClipHandle>::From([&](AudioManager::ClipHandle h) {
                                 ++handles;
                                 got = h;
                             }));
        fx.world.Step();
        if (c.chosen < 0) {
            EXPECT_TRUE(fx.world.Capture().Contains("音效组件全都再用，暂时不播放音效"));
            // The clip was loaded before the refusal, so its load must be given back, and no
            // handle may reach the caller.
            EXPECT_EQ(Engine::Catalog::RefCount(kNew), 0);
            EXPECT_EQ(handles, 0);
        } else {
            EXPECT_EQ(fx.sound(c.chosen)->sound.soundPath, kNew);
            EXPECT_EQ(fx.sound(c.chosen)->type, 1);
            EXPECT_EQ(handles, 1);
            EXPECT_TRUE(got.IsValid());
            EXPECT_EQ(got.Result(), fx.sound(c.chosen)->audioSource->clip());
        }
        fx.world.StepSeconds(1);  // the new sound is over; the long ones are not
        EXPECT_EQ(endedNew, c.chosen < 0 ? 0 : 1);
        // In the third case ended[1] belongs to the sound that was cut off. The others belong to 5
        // s clips that are still playing after about one second.
        for (int e : ended) EXPECT_EQ(e, 0);  // a cut-off sound never reports its end
    }
}

TEST(Sound, TheEndCallbackRunsOnceOnANaturalEndAndNeverAfterStopSound) {
    SoundFixture fx;
    int natural = 0, stopped = 0;
    fx.audio_->PlaySound(kNew, 1, Count(natural), nullptr);
    fx.audio_->PlaySound(kSound, 1, Count(stopped), nullptr);
    fx.world.Step();
    // The backslash path has to be normalised before it can match the player's stored path.
    fx.audio_->StopSound("Assets\\Download\\Audio\\Sound\\Long.wav");
    EXPECT_FALSE(fx.sound(1)->isUse);
    EXPECT_FALSE(fx.sound(1)->audioSource->isPlaying());
    fx.world.StepSeconds(2);
    EXPECT_EQ(natural, 1);
    EXPECT_EQ(stopped, 0);
    EXPECT_FALSE(fx.sound(0)->isUse);
    EXPECT_EQ(fx.sound(0)->_handle.IsValid(), true);  // the load stays held until the next clip
}

TEST(Sound, VolumeUpdatesReachOnlyBusyPlayersOfTheirKind) {
    SoundFixture fx;
    fx.Clip("Assets/Download/Audio/Music/M.wav", 10);
    fx.audio_->PlaySound(kSound, 0.5f, nullptr, nullptr);
    fx.audio_->PlaySound(kVoice, 1, nullptr, nullptr);
    fx.audio_->PlayMusic("Assets/Download/Audio/Music/M.wav", 1);
    fx.world.StepSeconds(0.5f);  // the music is still fading in
    // The player's volume is the requested volume times the setting for its kind: 0.5 * 0.5 = 0.25
    // for the sound and 1 * 0.5 = 0.5 for the voice.
    EXPECT_FLOAT_EQ(fx.sound(0)->audioSource->volume(), 0.25f);
    EXPECT_FLOAT_EQ(fx.sound(1)->audioSource->volume(), 0.5f);
    const float fading = fx.MusicVolume(1);

    fx.audio_->soundValue = 0.2f;
    fx.audio_->characterVoiceValue = 0.8f;
    fx.audio_->musicValue = 1;
    // All three settings have changed, but this call applies only the one for sounds: 0.5 * 0.2 =
    // 0.1. The voice keeps 0.5 until its own update is called.
    fx.audio_->SetSoundValue();
    EXPECT_FLOAT_EQ(fx.sound(0)->audioSource->volume(), 0.1f);
    EXPECT_FLOAT_EQ(fx.sound(1)->audioSource->volume(), 0.5f);
    // Music that is still fading in is not busy, so the update leaves its volume to the fade.
    fx.audio_->SetMusicValue();
    EXPECT_EQ(fx.MusicVolume(1), fading);
    // The switch wins over the voice setting of 0.8 and silences the voice, while the sound stays
    // as it was.
    fx.audio_->isCloseCharacterVoice = true;
    fx.audio_->SetCharacterVoiceValue();
    EXPECT_EQ(fx.sound(1)->audioSource->volume(), 0.0f);
    EXPECT_FLOAT_EQ(fx.sound(0)->audioSource->volume(), 0.1f);
}

TEST(Sound, WaitTimeCallsBackAfterGameTime) {
    SoundFixture fx;
    int called = 0;
    fx.audio_->WaitTime(1, Count(called));
    // Nine steps of 0.1 s stay clear of the one-second mark and the next two pass it, so rounding
    // in the summed time cannot change the result.
    fx.world.StepSeconds(0.9f, 0.1f);
    EXPECT_EQ(called, 0);
    fx.world.StepSeconds(0.2f, 0.1f);
    EXPECT_EQ(called, 1);
}
