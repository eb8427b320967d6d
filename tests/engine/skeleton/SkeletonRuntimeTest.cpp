// Tracks, mixes, events and poses on the frame clock, the two skeleton components starting over,
// and bone followers.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/BoneFollower.h"
#include "engine/skeleton/BoneFollowerGraphic.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Engine;

namespace {

// "idle" 1 s looping, beats at 0 and 0.5, turns the arm from 0 to 90 degrees and lifts the body
// by 20; "attack" 2 s, "hit" at 0.5, holds the arm at 180; mixing idle into attack takes 0.4 s.
std::shared_ptr<SkeletonData> Hero() {
    // A y key is an offset from the setup pose: 20 lifts the body from 40 to 60. At rest the arm
    // is at (10, 70) in the skeleton's space, 40 from the body plus its own 30. No key of attack
    // moves the body.
    return SkeletonData::ReadJson(R"({
      "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 40},
                {"name": "arm", "parent": "body", "x": 10, "y": 30}],
      "events": [{"name": "beat"}, {"name": "hit"}],
      "animations": [
        {"name": "idle", "duration": 1.0, "events": [{"time": 0, "name": "beat"}, {"time": 0.5, "name": "beat"}],
         "bones": [{"name": "arm", "keys": [{"time": 0}, {"time": 1, "rotation": 90}]},
                   {"name": "body", "keys": [{"time": 0}, {"time": 1, "y": 20}]}]},
        {"name": "attack", "duration": 2.0, "events": [{"time": 0.5, "name": "hit"}],
         "bones": [{"name": "arm", "keys": [{"time": 0, "rotation": 180}]}]}
      ],
      "mixes": [{"from": "idle", "to": "attack", "duration": 0.4}]})",
                                  "hero.asset");
}

// Completions and events go into one list, so their order among each other can be compared. The
// handlers hold a pointer to this object, so it must stay in place for as long as the state may
// call them.
struct Log {
    std::vector<std::string> lines;
    void Attach(AnimationState& s) {
        s.AddComplete([this](TrackEntry& e) {
            lines.push_back(std::to_string(e.trackIndex) + " complete " + e.AnimationName());
        });
        s.AddEvent([this](TrackEntry& e, const SkeletonEvent& ev) {
            lines.push_back(std::to_string(e.trackIndex) + " " + e.AnimationName() + ":" + ev.name);
        });
    }
};

// A delta of 0 lets a case set up several tracks before time moves.
struct Step {
    std::function<void(AnimationState&)> act;  // before the update; may be null
    float delta;
};

TEST(SkeletonTracks, NoticesComeInTrackAndTimeOrder) {
    // Makes the action of one step. A negative trackEnd means that the entry keeps the one it was
    // given by SetAnimation.
    auto set = [](int track, const char* name, bool loop, float trackEnd = -1, float scale = 1) {
        // Captured by value, since the function runs long after this call has returned.
        return [=](AnimationState& s) {
            auto e = s.SetAnimation(track, name, loop);
            if (trackEnd >= 0) e->trackEnd = trackEnd;
            e->timeScale = scale;
        };
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<std::string> expected;
    };
    // In the looping case the updates end at 0.6, 1.2 and 2.2 s. The first passes the keys at 0
    // and 0.5, the second the end of the pass and the next key at 0, the third the key at 0.5,
    // another end and another key at 0. In the case at 4x, 0.1 s reaches only 0.4, short of the
    // hit at 0.5, and the next 0.4 s end exactly at 2.
    const Case cases[] = {
        {"a lower track first, whichever was set first",
         {{set(1, "attack", false), 0}, {set(0, "idle", true), 0.6f}},
         {"0 idle:beat", "0 idle:beat", "1 attack:hit"}},
        {"a loop's completion after the pass's keys, before the next pass's",
         {{set(0, "idle", true), 0.6f}, {nullptr, 0.6f}, {nullptr, 1.0f}},
         {"0 idle:beat", "0 idle:beat", "0 complete idle", "0 idle:beat", "0 idle:beat", "0 complete idle",
          "0 idle:beat"}},
        {"an entry mixed out raises nothing more",
         {{set(0, "idle", true), 0.6f}, {set(0, "attack", false), 0.6f}},
         {"0 idle:beat", "0 idle:beat", "0 attack:hit"}},
        {"reaching trackEnd leaves the track without a completion",
         {{set(0, "attack", false, 1.0f), 1.5f}, {nullptr, 5.0f}},
         {"0 attack:hit"}},
        {"the entry's time scale: 2 s of attack at 4x are over in 0.5 s",
         {{set(0, "attack", false, -1, 4), 0.1f}, {nullptr, 0.4f}, {nullptr, 1.0f}},
         {"0 attack:hit", "0 complete attack"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // World, state and log are new for each case, so no track or line carries over.
        TestWorld world;
        AnimationState state(Hero());
        Log log;
        log.Attach(state);
        for (const Step& s : c.steps) {
            if (s.act) s.act(state);
            state.Update(s.delta);
        }
        EXPECT_EQ(log.lines, c.expected);
    }
}

TEST(SkeletonTracks, StateAndEntryTimeScalesMultiply) {
    TestWorld world;
    AnimationState state(Hero());
    auto e = state.SetAnimation(0, "attack", false);
    state.timeScale = 0.5f;
    e->timeScale = 3;
    state.Update(1);
    // 1 s x 0.5 x 3 = 1.5.
    EXPECT_FLOAT_EQ(e->trackTime, 1.5f);
    state.timeScale = -1;  // never backwards
    // The product would be -3, yet the track time stays where it was.
    state.Update(1);
    EXPECT_FLOAT_EQ(e->trackTime, 1.5f);
}

TEST(SkeletonPose, TracksPoseBonesAndAMixBlendsThem) {
    TestWorld world;
    auto data = Hero();
    AnimationState state(data);
    Skeleton pose(data);
    // The reset clears what an earlier call left in the pose, such as the body's lift, for which
    // attack has no key. Apply then writes the bones' local values, and the world positions are
    // worked out from those, so UpdateWorldTransform comes last.
    auto posed = [&] {
        pose.SetToSetupPose();
        state.Apply(pose);
        pose.UpdateWorldTransform();
        return pose.FindBone("arm");
    };
    state.SetAnimation(0, "idle", true);
    state.Update(0.5f);
    const Skeleton::Bone* arm = posed();
    // Half of idle has played, so the arm is halfway between its keys at 0 and 90.
    EXPECT_FLOAT_EQ(arm->rotation, 45);
    // A bone's rotation turns about its own origin, so the arm's 45 degrees do not shift its
    // position.
    EXPECT_FLOAT_EQ(arm->worldX, 10);
    EXPECT_FLOAT_EQ(arm->worldY, 80);  // the body lifted by 10, the arm 30 above it

    auto attack = state.SetAnimation(0, "attack", false);
    // The length comes from the data's mix for this pair; the test does not set it.
    EXPECT_FLOAT_EQ(attack->mixDuration, 0.4f);
    ASSERT_NE(attack->mixingFrom(), nullptr);
    state.Update(0.2f);  // idle at 0.7 (63 degrees), attack half in
    // 0.2 s of the 0.4 s mix.
    EXPECT_FLOAT_EQ(attack->MixAlpha(), 0.5f);
    // The entry being mixed out keeps advancing, from 0.5 to 0.7, so the blend starts at 63 and
    // gives 121.5.
    EXPECT_NEAR(posed()->rotation, 63 + (180 - 63) * 0.5f, 1e-3);
    // 14 is idle's full lift at 0.7. It is not halved, as attack has no body key to blend towards.
    EXPECT_NEAR(pose.FindBone("body")->y, 40 + 14, 1e-3);  // only idle moves the body
    state.Update(0.2f);                                    // the mix is over
    EXPECT_EQ(attack->mixingFrom(), nullptr);
    EXPECT_FLOAT_EQ(posed()->rotation, 180);
    EXPECT_FLOAT_EQ(pose.FindBone("body")->y, 40);

    // A pair without a mix of its own takes the data's default; 0 switches at once.
    state.SetAnimation(0, "idle", true);
    // The way back from attack to idle has no mix in the data, so no previous entry is kept.
    EXPECT_EQ(state.GetCurrent(0)->mixingFrom(), nullptr);
    // The state already exists at this point: the mix is looked up at each SetAnimation, so a
    // later change of the data counts. The pair's own 0.4 still wins over the new default.
    data->defaultMix = 0.25f;
    EXPECT_FLOAT_EQ(state.SetAnimation(0, "attack", true)->mixDuration, 0.4f);
    EXPECT_FLOAT_EQ(state.SetAnimation(0, "idle", true)->mixDuration, 0.25f);
}

// Initialise with overwrite starts the tracks and the pose over but keeps the state, its handlers
// and its time scale.
TEST(SkeletonComponents, InitialiseWithOverwriteKeepsTheStateAndItsHandlers) {
    TestWorld world;
    auto* canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    auto* go = GameObject::CreateWith<RectTransform>("Hero", canvas->transform());
    auto* ui = go->AddComponent<SkeletonGraphic>();
    auto* world3d = GameObject::Create("Boss")->AddComponent<SkeletonAnimation>();
    Log logs[2];  // handlers stay on the states to the end
    // Both components are driven through their common base, so the UI and the world skeleton have
    // to behave alike.
    for (SkeletonPlayer* skel : std::initializer_list<SkeletonPlayer*>{ui, world3d}) {
        SCOPED_TRACE(std::string(skel == ui ? "UI" : "world"));
        skel->SetSkeletonData(Hero());
        skel->Initialize(true);
        // The address is kept to show below that Initialize resets the state in place.
        AnimationState* state = &skel->animationState();
        Log& log = logs[skel == ui ? 0 : 1];
        log.Attach(*state);
        state->timeScale = 2;
        state->SetAnimation(0, "idle", true);
        state->SetAnimation(1, "attack", false);
        // At the state's scale of 2 both tracks reach 0.5 s, where each of them turns the arm away
        // from 0.
        world.Step(0.25f);
        EXPECT_GT(skel->skeleton().FindBone("arm")->rotation, 0);

        skel->Initialize(false);  // already started: nothing
        EXPECT_NE(state->GetCurrent(0), nullptr);
        skel->Initialize(true);
        EXPECT_EQ(&skel->animationState(), state);
        EXPECT_EQ(state->GetCurrent(0), nullptr);
        EXPECT_EQ(state->GetCurrent(1), nullptr);
        EXPECT_FLOAT_EQ(skel->skeleton().FindBone("arm")->rotation, 0);
        EXPECT_FLOAT_EQ(state->timeScale, 2);

        // Lines from before the restart are dropped. One hit and one completion afterwards show
        // that the handlers are still attached, and only once.
        log.lines.clear();
        state->SetAnimation(0, "attack", false);
        // Two frames of 0.5 s at scale 2 cover the 2 s of attack exactly.
        world.StepFrames(2, 0.5f);
        EXPECT_EQ(log.lines, (std::vector<std::string>{"0 attack:hit", "0 complete attack"}));

        // The state and the pose let go of the data, but the component keeps it, which is what
        // lets Initialize start over later.
        skel->ClearState();
        EXPECT_EQ(state->data(), nullptr);
        EXPECT_EQ(skel->skeleton().FindBone("arm"), nullptr);
        EXPECT_NE(skel->skeletonData(), nullptr);
        world.Step(0.5f);  // nothing to play, nothing to follow
    }
    // The component's own time scale comes before the state's; scaled time stops both.
    ui->Initialize(true);
    // The loop ended with ClearState, so Initialize had to come first: without data the state has
    // no attack to set.
    ui->SetTimeScale(0.5f);
    auto e = ui->animationState().SetAnimation(0, "attack", false);
    world.Step(1);
    EXPECT_FLOAT_EQ(e->trackTime, 1);  // 1 s x 0.5 x the state's 2
    Time::SetTimeScale(0);
    world.Step(1);
    EXPECT_FLOAT_EQ(e->trackTime, 1);
}

TEST(BoneFollowers, FollowThisFramesPoseAndTheSkeletonsObject) {
    TestWorld world;
    auto* hero = GameObject::Create("Hero");
    hero->transform()->SetPosition(Vector3(100, 0, 0));
    auto* skel = hero->AddComponent<SkeletonAnimation>();
    skel->SetSkeletonData(Hero());
    skel->Initialize(true);
    auto* follower = GameObject::Create("Sword")->AddComponent<BoneFollower>();
    follower->SetSkeleton(skel);
    EXPECT_TRUE(follower->SetBone("arm"));

    skel->animationState().SetAnimation(0, "idle", true);
    world.Step(0.5f);  // the skeleton's update, then the follower's late update, in one frame
    Vector3 at = follower->transform()->position();
    // The hero's 100 plus the arm's 10. The height is 40 + 10 + 30, with idle half played.
    EXPECT_NEAR(at.x, 110, 1e-3);
    EXPECT_NEAR(at.y, 80, 1e-3);
    EXPECT_NEAR(follower->transform()->eulerAngles().z, 45, 1e-3);

    hero->transform()->SetPosition(Vector3(0, 0, 0));
    follower->followBoneRotation = false;
    world.Step(0.25f);
    at = follower->transform()->position();
    EXPECT_NEAR(at.x, 10, 1e-3);
    // At 0.75 s the body is lifted by 15, so 40 + 15 + 30; x is down to 10 because the hero moved
    // to the origin.
    EXPECT_NEAR(at.y, 85, 1e-3);
    // The arm itself is at 67.5 degrees by now.
    EXPECT_NEAR(follower->transform()->eulerAngles().z, 45, 1e-3);  // left as it was

    // An unknown bone is an error and moves nothing; a dead skeleton leaves the follower be.
    EXPECT_FALSE(follower->SetBone("tail"));
    EXPECT_TRUE(world.Capture().Contains("BoneFollower: the skeleton hero.asset has no bone \"tail\""));
    world.Step(0.25f);
    // idle has reached the end of its pass, where the arm would be at 90, or at 70 if it started
    // over. Staying at 85 shows that the follower did not move.
    EXPECT_NEAR(follower->transform()->position().y, 85, 1e-3);
    // With a known bone set again, only the missing skeleton can hold the follower still.
    follower->SetBone("arm");
    Object::DestroyImmediate(hero);
    world.Step(0.25f);
    EXPECT_NEAR(follower->transform()->position().y, 85, 1e-3);
}

TEST(BoneFollowers, AUiFollowerTracksABoneOfAUiSkeleton) {
    TestWorld world;
    auto* canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    auto* go = GameObject::CreateWith<RectTransform>("Hero", canvas->transform());
    auto* skel = go->AddComponent<SkeletonGraphic>();
    skel->SetSkeletonData(Hero());
    skel->Initialize(true);
    auto* node = GameObject::CreateWith<RectTransform>("Bond", go->transform());
    auto* follower = node->AddComponent<BoneFollowerGraphic>();
    follower->SetSkeleton(skel);
    follower->SetBone("body");
    skel->animationState().SetAnimation(0, "idle", true);
    world.Step(0.5f);
    // Bone positions are in the space of the skeleton's object, so the follower is brought back
    // into it; where the canvas places the object then makes no difference.
    const Vector3 local = go->transform()->InverseTransformPoint(node->transform()->position());
    EXPECT_NEAR(local.x, 0, 1e-3);
    // The body's setup height of 40 plus half of the 20 lift.
    EXPECT_NEAR(local.y, 50, 1e-3);
}

}  // namespace
