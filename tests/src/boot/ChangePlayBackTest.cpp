#include "src/boot/ChangePlayBack.h"

#include "engine/core/GameObject.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>

using Quarn::BaseAction;

namespace {

struct Video {
    Engine::GameObject* go = Engine::GameObject::Create("LoadingVideo");
    Engine::VideoPlayer* player = go->AddComponent<Engine::VideoPlayer>();
    ChangePlayBack* wrapper = go->AddComponent<ChangePlayBack>();
};

TEST(ChangePlayBack, CallbacksFollowThePlayersNotifications) {
    TestWorld world;
    Video v;
    v.player->duration = 0.5f;
    std::vector<std::string> calls;
    v.wrapper->AddStartEvent(BaseAction<>::From([&] { calls.push_back("start"); }));
    v.wrapper->AddEndEvent(BaseAction<>::From([&] { calls.push_back("end 1"); }));
    v.wrapper->AddEndEvent(BaseAction<>::From([&] { calls.push_back("end 2"); }));  // replaces the first
    v.wrapper->Play();  // before Start: binds the player first
    world.StepFrames(1 + 5, 0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "end 2"}));
    EXPECT_TRUE(world.Capture().Contains("startedEvent开始事件触发"));
    EXPECT_TRUE(world.Capture().Contains("finishedEvent结束事件触发"));

    // Start and later Plays do not listen twice.
    calls.clear();
    v.wrapper->Play();
    world.StepFrames(1 + 5, 0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "end 2"}));

    // Without an end callback the finish is only logged.
    v.wrapper->endEvent = nullptr;
    v.wrapper->Play();
    world.StepFrames(1 + 5, 0.1f);
    EXPECT_EQ(calls.back(), "start");
}

TEST(ChangePlayBack, TheBootLoopAndAPlayerSetInTheScene) {
    TestWorld world;
    Video v;
    // A player on another object, set as the scene would: its events still arrive.
    auto* other = Engine::GameObject::Create("Other")->AddComponent<Engine::VideoPlayer>();
    other->duration = 0.3f;
    v.wrapper->mp = other;
    int starts = 0;
    v.wrapper->AddStartEvent(BaseAction<>::From([&] { ++starts; }));
    v.wrapper->AddEndEvent(BaseAction<>::From([&] { v.wrapper->Play(); }));  // loop, as the boot does
    v.wrapper->Play();
    world.StepFrames(20, 0.1f);  // each pass: a start frame and three frames of video
    EXPECT_EQ(starts, 5);
    EXPECT_FALSE(v.player->isPlaying());
}

TEST(ChangePlayBack, PlaysAVideoOfThePersistentFolderAtARate) {
    TestWorld world;
    std::filesystem::create_directories(world.PersistentDataPath() / "Japanese-Video");
    std::ofstream(world.PersistentDataPath() / "Japanese-Video/TipAnim.mp4") << "mp4";
    Video v;
    v.wrapper->SetPlayBack(2.0f);
    v.wrapper->PlayLocalAnim("Japanese-Video/TipAnim.mp4");
    EXPECT_TRUE(v.player->isPlaying());
    EXPECT_EQ(v.player->playbackRate(), 2.0f);

    auto* bare = Engine::GameObject::Create("Bare")->AddComponent<ChangePlayBack>();
    bare->Play();  // no player on its object
    EXPECT_TRUE(world.Capture().Contains("no video player"));
}

}  // namespace
