#include "engine/skeleton/AnimationState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

std::shared_ptr<SkeletonData> Loading() {
    return SkeletonData::ReadJson(R"({
      "events": [{"name": "beat"}, {"name": "boom"}],
      "animations": [
        {"name": "idle", "duration": 1.0, "events": [{"time": 0, "name": "beat"}, {"time": 0.5, "name": "beat"}]},
        {"name": "action", "duration": 0.5, "events": [{"time": 0.5, "name": "boom"}]},
        {"name": "empty", "duration": 0}
      ]})",
                                  "loading.asset");
}

struct Log {
    std::vector<std::string> lines;
    void Attach(AnimationState& s) {
        s.AddComplete([this](TrackEntry& e) { lines.push_back("complete " + e.AnimationName()); });
        s.AddEvent([this](TrackEntry& e, const SkeletonEvent& ev) {
            lines.push_back(e.AnimationName() + ":" + ev.data->name);
        });
    }
};

TEST(AnimationState, LoopingAndOnceEntriesRaiseEventsAndCompletions) {
    TestWorld world;
    AnimationState state(Loading());
    Log log;
    log.Attach(state);
    ASSERT_TRUE(state.SetAnimation(0, "idle", true));
    state.Update(0.25f);  // the key at 0 is passed
    state.Update(0.5f);   // 0.75: the key at 0.5
    state.Update(0.5f);   // 1.25: completion, then the key at 0 of the next pass
    EXPECT_EQ(log.lines, (std::vector<std::string>{"idle:beat", "idle:beat", "complete idle", "idle:beat"}));

    log.lines.clear();
    auto action = state.SetAnimation(0, "action", false);
    state.Update(0.3f);
    state.Update(0.3f);  // the key at the very end comes with the completion
    state.Update(5.0f);  // a finished entry holds its pose and stays quiet
    EXPECT_EQ(log.lines, (std::vector<std::string>{"action:boom", "complete action"}));
    EXPECT_EQ(state.GetCurrent(0), action);
    EXPECT_FLOAT_EQ(action->AnimationTime(), 0.5f);

    // A huge step completes a bounded number of passes.
    log.lines.clear();
    state.SetAnimation(0, "idle", true);
    state.Update(1.0e6f);
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "complete idle"), AnimationState::kMaxPassesPerUpdate);
}

TEST(AnimationState, TimeScalesTrackEndAndUnknownNames) {
    TestWorld world;
    AnimationState state(Loading());
    Log log;
    log.Attach(state);
    auto e = state.SetAnimation(2, "idle", true);
    state.timeScale = 2;
    e->timeScale = 0.5f;
    e->trackEnd = 1.5f;
    state.Update(1.0f);
    EXPECT_FLOAT_EQ(e->trackTime, 1.0f);
    state.Update(0.6f);  // reaches trackEnd: the entry leaves its track
    EXPECT_EQ(state.GetCurrent(2), nullptr);
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    EXPECT_EQ(state.trackCount(), 3);

    EXPECT_EQ(state.SetAnimation(0, "walk", true), nullptr);
    EXPECT_EQ(state.SetAnimation(-1, "idle", true), nullptr);
    EXPECT_EQ(world.Capture().Count(LogLevel::Error), 2u);
    AnimationState none;
    EXPECT_EQ(none.SetAnimation(0, "idle", true), nullptr);

    log.lines.clear();
    state.SetAnimation(0, "empty", false);
    state.Update(0.1f);
    state.Update(0.1f);
    EXPECT_EQ(log.lines, std::vector<std::string>{"complete empty"});
}

TEST(AnimationState, HandlersMayChangeTracksAndHandlers) {
    TestWorld world;
    AnimationState state(Loading());
    std::vector<std::string> seen;
    int selfId = 0;
    selfId = state.AddComplete([&](TrackEntry& e) {
        seen.push_back("once " + e.AnimationName());
        state.RemoveComplete(selfId);
    });
    state.AddComplete([&](TrackEntry& e) {
        seen.push_back("back " + e.AnimationName());
        if (e.AnimationName() == "action") state.SetAnimation(0, "idle", true);
    });
    auto action = state.SetAnimation(0, "action", false);
    state.Update(0.5f);
    EXPECT_EQ(seen, (std::vector<std::string>{"once action", "back action"}));
    EXPECT_EQ(state.GetCurrent(0)->AnimationName(), "idle");
    // The replaced entry stays readable for whoever holds it.
    EXPECT_EQ(action->AnimationName(), "action");
    state.SetData(nullptr);
    EXPECT_EQ(action->animation().duration, 0.5f);
}

// The boot screen's use: "action" once, then back to looping "idle" from the completion handler,
// on the frame clock and with the component's time scale.
TEST(SkeletonAnimation, CompletionsFollowTheFrameClock) {
    TestWorld world;
    auto* skel = GameObject::Create("BG")->AddComponent<SkeletonAnimation>();
    skel->startingAnimation = "idle";
    skel->startingLoop = true;
    skel->SetSkeletonData(Loading());
    ISkeletonAnimation* anim = skel->gameObject()->GetComponentInChildren<ISkeletonAnimation>();
    ASSERT_EQ(anim, skel);
    int completions = 0;
    anim->animationState().AddComplete([&](TrackEntry&) {
        ++completions;
        if (anim->AnimationName() == "action") {
            anim->animationState().SetAnimation(0, "idle", true);
            anim->SetTimeScale(1);
        }
    });
    world.Step(0.1f);  // Start plays the starting animation
    EXPECT_EQ(anim->AnimationName(), "idle");

    anim->animationState().SetAnimation(0, "action", false);
    anim->SetTimeScale(0.5f);
    world.StepFrames(9, 0.1f);  // 0.45 s of the 0.5 s action
    EXPECT_EQ(anim->AnimationName(), "action");
    world.Step(0.1f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(anim->AnimationName(), "idle");
    EXPECT_FLOAT_EQ(anim->timeScale(), 1);

    Time::SetTimeScale(0);  // scaled time stops the skeleton
    world.StepFrames(30, 0.1f);
    EXPECT_EQ(completions, 1);
}

}  // namespace
