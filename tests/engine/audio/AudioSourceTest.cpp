/*
 * Drives an audio source through its play states and reads back position, volume and playing flag.
 * Every test builds a fresh fixture, and playback moves as the test world steps frames of a fixed
 * length, so the expected positions can be worked out by hand.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/TestWorld.h"

using Engine::AudioClip;
using Engine::AudioSource;

namespace {
// Members are initialised in this order, and each step needs the one before: the world, then the
// object, then its component. The clip's 8000 samples at 8000 Hz make one second.
struct SourceFixture {
    TestWorld world;
    Engine::GameObject* go = Engine::GameObject::Create("Speaker");
    AudioSource* source = go->AddComponent<AudioSource>();
    std::shared_ptr<AudioClip> oneSecond = std::make_shared<AudioClip>("Beep", 8000, 1, 8000);
};
}  // namespace

TEST(AudioSource, VolumeIsClampedToTheUnitRange) {
    SourceFixture fx;
    // NaN must come out as 0; a plain clamp by comparisons would pass it through.
    const struct {
        float in, out;
    } cases[] = {{0.3f, 0.3f}, {-0.5f, 0}, {1.01f, 1}, {std::numeric_limits<float>::quiet_NaN(), 0}, {1, 1}};
    for (const auto& c : cases) {
        fx.source->SetVolume(c.in);
        EXPECT_EQ(fx.source->volume(), c.out) << c.in;
    }
}

TEST(AudioSource, PlaybackAdvancesWithTheFrameClockAndStopsAtTheEnd) {
    SourceFixture fx;
    fx.source->SetClip(fx.oneSecond);
    fx.source->Play();
    EXPECT_TRUE(fx.source->isPlaying());
    fx.world.StepFrames(9, 0.1f);
    EXPECT_TRUE(fx.source->isPlaying());
    EXPECT_NEAR(fx.source->time(), 0.9f, 1e-4f);
    // Eleven frames make 1.1 s, clearly past the end, so rounding near 1.0 s cannot decide the
    // result. The position then reads 0, not the clip's length.
    fx.world.StepFrames(2, 0.1f);
    EXPECT_FALSE(fx.source->isPlaying());
    EXPECT_EQ(fx.source->time(), 0);
    EXPECT_EQ(fx.source->clip(), fx.oneSecond);  // the clip stays in the source
}

TEST(AudioSource, ALoopingClipWrapsAndTheGameTimeScaleDoesNotSlowIt) {
    SourceFixture fx;
    Engine::Time::SetTimeScale(0);
    fx.source->SetClip(fx.oneSecond);
    fx.source->SetLoop(true);
    fx.source->Play();
    // 25 frames of 0.1 s are 2.5 s: two wraps and 0.5 s into the third pass, although scaled time
    // stands still.
    fx.world.StepFrames(25, 0.1f);
    EXPECT_TRUE(fx.source->isPlaying());
    EXPECT_NEAR(fx.source->time(), 0.5f, 1e-4f);
}

TEST(AudioSource, PauseKeepsTheTimeStopRewindsPlayRestarts) {
    SourceFixture fx;
    fx.source->SetClip(fx.oneSecond);
    fx.source->Play();
    fx.world.StepFrames(3, 0.1f);
    fx.source->Pause();
    EXPECT_FALSE(fx.source->isPlaying());
    // Frames during a pause add nothing, so the position stays at 0.3 and two frames after UnPause
    // bring it to 0.5.
    fx.world.StepFrames(3, 0.1f);
    EXPECT_NEAR(fx.source->time(), 0.3f, 1e-4f);
    fx.source->UnPause();
    fx.world.StepFrames(2, 0.1f);
    EXPECT_NEAR(fx.source->time(), 0.5f, 1e-4f);
    // Play on a source that is already playing starts over from 0.
    fx.source->Play();
    EXPECT_EQ(fx.source->time(), 0);
    fx.source->Stop();
    EXPECT_FALSE(fx.source->isPlaying());
}

TEST(AudioSource, NothingPlaysWithoutAClipOrOnADisabledSource) {
    SourceFixture fx;
    fx.source->Play();
    EXPECT_FALSE(fx.source->isPlaying());

    fx.source->SetClip(fx.oneSecond);
    fx.source->Play();
    fx.source->SetEnabled(false);  // disabling stops
    EXPECT_FALSE(fx.source->isPlaying());
    fx.source->Play();
    EXPECT_FALSE(fx.source->isPlaying());
    // Play on a disabled source is refused with a logged message.
    EXPECT_TRUE(fx.world.Capture().Contains("cannot play"));

    fx.source->SetEnabled(true);
    fx.source->Play();
    fx.source->SetClip(std::make_shared<AudioClip>("Other", 100, 1, 100));  // a new clip stops
    EXPECT_FALSE(fx.source->isPlaying());
}
