/*
 * Steps a simulated video player frame by frame and checks which events it raises and when. A
 * Recorder listens on the player and stores each event with its frame number, while the tests set
 * length, rate and looping and advance the world by fixed time steps. Play and the open calls only
 * request work; their events come with a later world step.
 */
#include "engine/platform/VideoPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Engine;

namespace {

struct Recorder {
    std::vector<std::pair<VideoEvent, int>> events;  // event, frame
    int id = 0;
    // The listener captures this, so a recorder must stay at the same address while the player can
    // still raise events.
    void Attach(VideoPlayer* p) {
        id = p->AddListener([this](VideoPlayer&, VideoEvent e, int) { events.push_back({e, Time::frameCount()}); });
    }
    int Count(VideoEvent e) const {
        return static_cast<int>(std::count_if(events.begin(), events.end(), [&](auto& x) { return x.first == e; }));
    }
};

class VideoPlayerTest : public ::testing::Test {
protected:
    // Declared before player, because members are initialised in order and the world has to exist
    // when the game object is created.
    TestWorld world;
    VideoPlayer* player = GameObject::Create("Video")->AddComponent<VideoPlayer>();
};

TEST_F(VideoPlayerTest, StartsOnTheNextFrameAndFinishesAfterItsLengthOverTheRate) {
    Recorder rec;
    rec.Attach(player);
    player->duration = 1.0f;
    // At rate 2 each 0.1 s step plays 0.2 s of video. Frame 1 only starts playback, frames 2 to 5
    // reach 0.8 s and frame 6 reaches the full 1.0 s.
    player->SetPlaybackRate(2.0f);
    player->Play();
    EXPECT_TRUE(rec.events.empty());
    world.Step(0.1f);  // frame 1: started
    ASSERT_EQ(rec.Count(VideoEvent::Started), 1);
    world.StepFrames(4, 0.1f);  // 0.8 s of video
    EXPECT_EQ(rec.Count(VideoEvent::FinishedPlaying), 0);
    world.Step(0.1f);  // 1.0 s
    EXPECT_EQ(rec.Count(VideoEvent::FinishedPlaying), 1);
    EXPECT_FALSE(player->isPlaying());
    world.StepFrames(10, 0.1f);
    EXPECT_EQ(rec.Count(VideoEvent::FinishedPlaying), 1);

    // Rewound and played again, it starts and ends once more.
    player->Rewind(false);
    player->Play();
    // One start frame and five playing frames are enough; the seventh shows that nothing extra is
    // raised.
    world.StepFrames(7, 0.1f);
    EXPECT_EQ(rec.Count(VideoEvent::Started), 2);
    EXPECT_EQ(rec.Count(VideoEvent::FinishedPlaying), 2);
    // A negative rate is ignored and the former rate stays.
    player->SetPlaybackRate(-1.0f);
    EXPECT_EQ(player->playbackRate(), 2.0f);
}

TEST_F(VideoPlayerTest, OpensByPersistentRelativePathOnly) {
    std::filesystem::create_directories(world.PersistentDataPath() / "Japanese-Video");
    std::ofstream(world.PersistentDataPath() / "Japanese-Video/TipAnim.mp4") << "mp4";
    // This file really exists, so the refusal below comes from the path leaving the persistent
    // folder and not from a missing file.
    std::ofstream(world.PersistentDataPath().parent_path() / "outside.mp4") << "mp4";
    Recorder rec;
    rec.Attach(player);
    EXPECT_FALSE(player->OpenFromPersistent("../outside.mp4"));
    EXPECT_FALSE(player->OpenFromPersistent("missing.mp4"));
    world.Step();
    EXPECT_EQ(rec.Count(VideoEvent::Error), 1);  // the later failure replaces the earlier one
    EXPECT_FALSE(player->isPlaying());

    ASSERT_TRUE(player->OpenFromPersistent("Japanese-Video/TipAnim.mp4", /*autoPlay*/ true));
    EXPECT_EQ(player->openedPath(), (world.PersistentDataPath() / "Japanese-Video/TipAnim.mp4").string());
    world.Step();
    EXPECT_EQ(rec.Count(VideoEvent::ReadyToPlay), 1);
    EXPECT_EQ(rec.Count(VideoEvent::Started), 1);
}

TEST_F(VideoPlayerTest, LoopingFinishesEachTimeRoundAndListenersCanLeave) {
    Recorder rec;
    rec.Attach(player);
    int calls = 0;
    int selfRemoving = 0;
    // The lambda captures selfRemoving by reference because the id is known only once AddListener
    // has returned. It then removes itself in the middle of a notification, which must not disturb
    // the recorder.
    selfRemoving = player->AddListener([&](VideoPlayer& p, VideoEvent e, int) {
        if (e != VideoEvent::FinishedPlaying) return;
        ++calls;
        p.RemoveListener(selfRemoving);
    });
    player->loop = true;
    player->duration = 0.5f;
    player->Play();
    world.StepFrames(1 + 20, 0.1f);  // start frame, then 2 s of video
    // 2 s of video at 0.5 s a round makes four finishes.
    EXPECT_EQ(rec.Count(VideoEvent::FinishedPlaying), 4);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(calls, 1);
}

}  // namespace
