/*
 * Plays background music on two players and follows the cross-fade, the ignored repeat, the stop
 * and the drop when neither player is free. A player counts as busy (isUse) from the end of its
 * fade-in until its fade-out is over, and several outcomes depend on that flag. curMusic holds the
 * path last asked for and decides whether a request is a repeat. Time moves only through world
 * steps, so the fades can be measured in frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Catalog.h"
#include "tests/src/audio/AudioFixture.h"

namespace {
const std::string A = "Assets/Download/Audio/Music/A.wav";
const std::string B = "Assets/Download/Audio/Music/B.wav";
const std::string C = "Assets/Download/Audio/Music/C.wav";
constexpr float kDt = 1.0f / 60;

struct MusicFixture : AudioFixture {
    Quarn::AudioManager* audio_ = nullptr;
    MusicFixture() {
        for (const auto& m : {A, B, C}) Clip(m, 4);
        audio_ = Load();
    }
    // Frames until the player's fade-in has ended (at most 5 s).
    void UntilBusy(int n) {
        // 300 frames of 1/60 s are 5 s, more than twice the fade of about 2 s. A failed ASSERT
        // leaves only this helper, not the test that called it.
        for (int i = 0; i < 300 && !music(n)->isUse; ++i) world.Step(kDt);
        ASSERT_TRUE(music(n)->isUse);
    }
};
}  // namespace

TEST(Music, CrossFadeRisesToTheTargetInAboutTwoSecondsWhileTheOtherFallsAndStops) {
    MusicFixture fx;
    fx.audio_->PlayMusic(A, 1);
    fx.UntilBusy(1);
    // A requested volume of 1 settles at 0.5, and the checks below use that as the target.
    EXPECT_FLOAT_EQ(fx.MusicVolume(1), 0.5f);

    fx.audio_->PlayMusic(B, 1);
    fx.world.Step(kDt);  // B arrives and starts on player 2
    ASSERT_EQ(fx.music(2)->sound.soundPath, B);
    // Both lists start with the frame in which B began, so index 1 compares the first faded frame
    // with that starting point.
    std::vector<float> rise{fx.MusicVolume(2)}, fall{fx.MusicVolume(1)};
    float reachedAt = -1;
    for (int frame = 1; frame <= 180; ++frame) {
        fx.world.Step(kDt);
        rise.push_back(fx.MusicVolume(2));
        fall.push_back(fx.MusicVolume(1));
        // Keeps only the first frame in which player 2 is busy. Frame 120 gives 2.0 s, inside the
        // window checked below, while -1 would fail the lower bound.
        if (reachedAt < 0 && fx.music(2)->isUse) reachedAt = frame * kDt;
    }
    for (size_t i = 1; i < rise.size(); ++i) {
        EXPECT_GE(rise[i], rise[i - 1]) << i;
        EXPECT_LE(fall[i], fall[i - 1]) << i;
        EXPECT_LE(rise[i], 0.5f) << i;  // never past the target
        EXPECT_GE(fall[i], 0.0f) << i;
    }
    EXPECT_GT(reachedAt, 1.95f);
    EXPECT_LT(reachedAt, 2.15f);
    EXPECT_FLOAT_EQ(rise.back(), 0.5f);
    EXPECT_EQ(fall.back(), 0.0f);
    EXPECT_FALSE(fx.music(1)->isUse);
    EXPECT_FALSE(fx.music(1)->audioSource->isPlaying());
    EXPECT_TRUE(fx.music(2)->audioSource->isPlaying());
}

TEST(Music, TheSameMusicTwiceIsIgnoredUntilItIsStopped) {
    MusicFixture fx;
    fx.audio_->PlayMusic(A, 1);
    fx.audio_->PlayMusic(A, 1);
    // No step lies between the two requests, so the repeat is recognised before A has even
    // arrived.
    EXPECT_TRUE(fx.world.Capture().Contains("当前背景BGM正是要播放得音乐，路径：" + A));
    fx.UntilBusy(1);
    EXPECT_EQ(Engine::Catalog::RefCount(A), 1);

    fx.audio_->StopMusic(A);
    EXPECT_EQ(fx.audio_->curMusic, "");
    EXPECT_TRUE(fx.music(1)->fadeOut);
    // The message of the earlier repeat must go, or the check below would find it again.
    fx.world.Capture().Clear();
    fx.audio_->PlayMusic(A, 1);
    fx.world.Step(kDt);
    EXPECT_FALSE(fx.world.Capture().Contains("当前背景BGM"));
    EXPECT_EQ(fx.music(2)->sound.soundPath, A);  // player 1 is still fading out
    EXPECT_TRUE(fx.music(2)->fadeIn);
}

TEST(Music, DuringAFadeInTheNextMusicTakesTheSamePlayerAndStopFindsNothing) {
    MusicFixture fx;
    fx.audio_->PlayMusic(A, 1);
    fx.world.StepSeconds(1, kDt);
    // StopMusic looks for a busy player, and one second into a two-second fade-in player 1 is not
    // busy yet.
    fx.audio_->StopMusic(A);  // not busy yet: nothing changes
    EXPECT_EQ(fx.audio_->curMusic, A);
    EXPECT_TRUE(fx.music(1)->fadeIn);
    EXPECT_FALSE(fx.music(1)->fadeOut);

    fx.audio_->PlayMusic(B, 1);
    fx.world.Step(kDt);
    EXPECT_EQ(fx.music(1)->sound.soundPath, B);
    EXPECT_EQ(fx.music(1)->audioSource->clip()->name(), "B");
    EXPECT_LT(fx.music(1)->v, 0.1f);  // the fade-in started over
    EXPECT_EQ(fx.music(2)->audioSource->clip(), nullptr);
    EXPECT_EQ(Engine::Catalog::RefCount(A), 0);  // the replaced clip's load was given back
    EXPECT_EQ(Engine::Catalog::RefCount(B), 1);
}

TEST(Music, MusicArrivingWhileBothPlayersAreBusyIsDroppedAndReleased) {
    MusicFixture fx;
    fx.audio_->PlayMusic(A, 1);
    fx.UntilBusy(1);
    // Only player 1 is slowed. B fades in at its usual pace, so for a while both players are busy.
    fx.music(1)->fadeSpeed = 0.1f;  // a long fade-out keeps player 1 busy
    fx.audio_->PlayMusic(B, 1);
    fx.UntilBusy(2);
    ASSERT_TRUE(fx.music(1)->isUse);

    fx.audio_->PlayMusic(C, 1);
    fx.world.Step(kDt);
    EXPECT_EQ(Engine::Catalog::RefCount(C), 0);
    // Dropping C also clears curMusic. If the path stayed there, the second request for C would be
    // taken for a repeat.
    EXPECT_EQ(fx.audio_->curMusic, "");
    EXPECT_EQ(fx.music(1)->sound.soundPath, A);
    EXPECT_EQ(fx.music(2)->sound.soundPath, B);

    fx.world.Capture().Clear();
    fx.audio_->PlayMusic(C, 1);  // asked again: not ignored
    EXPECT_FALSE(fx.world.Capture().Contains("当前背景BGM"));
    EXPECT_EQ(fx.audio_->curMusic, C);
}
