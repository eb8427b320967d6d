// Camera shake windows on the frame clock, and the bloom profile switch with its flash, from
// C++ and from scripts.
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Camera.h"
#include "engine/ui/PostProcessProfile.h"
#include "src/widgets/ChangeBloom.h"
#include "src/widgets/SC_shakeCamera.h"
#include "src/widgets/shakecameraControl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "tests/src/widgets/EffectsWorld.h"

using namespace Engine;
using Quarn::ChangeBloom;
using Quarn::SC_shakeCamera;

namespace {

// Six of these frames make up the 0.1 s of one shake window.
constexpr float kFrame = 1.0f / 60;

// The shake request is a static flag, so it outlives any one world. It is cleared on the way in
// and on the way out, or a test that ends in the middle of a shake would hand its request to the
// next one.
struct ShakeWorld : EffectsWorld {
    Camera* camera = nullptr;
    SC_shakeCamera* shake = nullptr;

    ShakeWorld() {
        SC_shakeCamera::isshakeCamera = false;
        // A fixed seed gives the same jitter on every run, so the checks on the offsets don't vary
        // between runs.
        Random::InitState(11);
        GameObject* go = GameObject::Create("Main Camera");
        // Tagged before the shaker's first frame, because that is when the shaker looks for its
        // camera.
        go->SetTag("MainCamera");
        camera = go->AddComponent<Camera>();
        shake = GameObject::Create("Shaker")->AddComponent<SC_shakeCamera>();
        world.StepFrames(1, kFrame);  // starts: finds the camera
    }
    ~ShakeWorld() { SC_shakeCamera::isshakeCamera = false; }

    bool Jittered() const { return camera->rect.x != 0 || camera->rect.y != 0; }
    // Compares the size as well as the offset, so it is stricter than the negation of Jittered().
    bool AtRest() const { return camera->rect == Rect{0, 0, 1, 1}; }
};

// Five frames are 0.083 s and still inside the window; the sixth reaches 0.1 s and must both drop
// the flag and put the camera's rectangle back.
TEST(CameraShake, OneRequestShakesForATenthOfASecondWithinTheAmplitudeAndRestores) {
    ShakeWorld w;
    ASSERT_EQ(w.shake->cam.Get(), w.camera);
    SC_shakeCamera::shakeCamera();
    int jitters = 0;
    for (int frame = 1; frame <= 5; ++frame) {
        w.world.StepFrames(1, kFrame);
        ASSERT_TRUE(SC_shakeCamera::isshakeCamera) << frame;
        EXPECT_LE(std::fabs(w.camera->rect.x), 0.005f);
        EXPECT_LE(std::fabs(w.camera->rect.y), 0.005f);
        EXPECT_EQ(w.camera->rect.width, 1);
        jitters += w.Jittered() ? 1 : 0;
    }
    // One displaced frame in five is enough: the offsets are random, and the test doesn't demand a
    // visible jitter in each frame.
    EXPECT_GE(jitters, 1);
    w.world.StepFrames(1, kFrame);  // 0.1 s: the window ends exactly here
    EXPECT_FALSE(SC_shakeCamera::isshakeCamera);
    EXPECT_TRUE(w.AtRest());
    // The remaining time is back at its full length, so the next request gets a whole window.
    EXPECT_FLOAT_EQ(w.shake->shakeTime, 0.1f);
    w.world.StepFrames(10, kFrame);
    EXPECT_TRUE(w.AtRest());
}

// The first window would end at frame 6. With a second request after frame 3 the end moves to
// frame 3 + 6 = 9, so the flag must still be up at frame 8 and down one frame later.
TEST(CameraShake, ARequestDuringAWindowStartsItOver) {
    ShakeWorld w;
    SC_shakeCamera::shakeCamera();
    w.world.StepFrames(3, kFrame);
    SC_shakeCamera::shakeCamera();
    w.world.StepFrames(5, kFrame);  // 8 frames since the first request: past its own window
    EXPECT_TRUE(SC_shakeCamera::isshakeCamera);
    w.world.StepFrames(1, kFrame);  // 0.1 s after the second one
    EXPECT_FALSE(SC_shakeCamera::isshakeCamera);
    EXPECT_TRUE(w.AtRest());
}

TEST(CameraShake, TheControlShakesFromItsStartTimeForItsShakeTime) {
    ShakeWorld w;
    auto* control = GameObject::Create("Control")->AddComponent<Quarn::shakecameraControl>();
    w.world.StepFrames(10, 0.1f);  // 1 s
    EXPECT_FALSE(SC_shakeCamera::isshakeCamera);
    w.world.StepFrames(12, 0.1f);  // 2.2 s
    EXPECT_TRUE(SC_shakeCamera::isshakeCamera);
    EXPECT_FALSE(control->end);
    w.world.StepFrames(20, 0.1f);  // 4.2 s
    EXPECT_TRUE(control->end);
    // A frame here is as long as a whole shake window, so two of them outlast a request made just
    // before the control ended.
    w.world.StepFrames(2, 0.1f);
    EXPECT_FALSE(SC_shakeCamera::isshakeCamera);
    EXPECT_TRUE(w.AtRest());
}

// The profiles and the list are filled in before the first frame, because the component hands out
// the thresholds when it starts. The default entry holds the same profile object as the volume,
// which lets the tests recognise a return by comparing with `base`.
struct BloomWorld : EffectsWorld {
    PostProcessVolume* volume = GameObject::Create("Volume")->AddComponent<PostProcessVolume>();
    std::shared_ptr<PostProcessProfile> base = std::make_shared<PostProcessProfile>("Default");
    std::vector<std::shared_ptr<PostProcessProfile>> profiles;
    ChangeBloom* bloom = GameObject::Create("Bloom")->AddComponent<ChangeBloom>();

    BloomWorld() {
        base->bloom.threshold = 0.3f;
        volume->profile = base;
        bloom->postProcessVolume = Ref<PostProcessVolume>(volume);
        bloom->defaultProfile = {base, 0.3f};
        const float thresholds[] = {0.5f, 0.7f, 0.9f};
        for (float t : thresholds) {
            profiles.push_back(std::make_shared<PostProcessProfile>());
            bloom->profileList.push_back({profiles.back(), t});
        }
        world.StepFrames(1, 0.05f);  // starts
    }
    // Reads through whichever profile the volume holds now, so across a switch it moves from the
    // outgoing profile to the incoming one. A value needed later has to be copied first.
    float Threshold() const { return volume->profile->bloom.threshold; }
    // Rounded, not truncated: a quotient such as 0.15 / 0.05 may come out just under 3 in floats,
    // and truncating would lose a frame.
    void Seconds(float s) { world.StepFrames(static_cast<int>(std::lround(s / 0.05f)), 0.05f); }
};

// The flash has two halves. The threshold first climbs from 0.3 towards 1.1 on the old profile;
// then the profile is swapped and the threshold falls to the new one's 0.7. The samples at 0.1 s,
// 0.25 s and 0.55 s see the climb, the fall and the rest.
TEST(ChangeBloom, StartGivesEveryProfileItsThresholdAndASwitchFlashesThroughOnePointOne) {
    BloomWorld w;
    EXPECT_FLOAT_EQ(w.profiles[2]->bloom.threshold, 0.9f);
    w.bloom->ChangeCameraBloom(1);
    w.Seconds(0.1f);
    EXPECT_EQ(w.volume->profile, w.base);  // rising on the outgoing profile
    EXPECT_GT(w.Threshold(), 0.3f);
    EXPECT_LT(w.Threshold(), 1.1f);
    w.Seconds(0.15f);
    EXPECT_EQ(w.volume->profile, w.profiles[1]);
    EXPECT_GT(w.Threshold(), 0.7f);
    w.Seconds(0.3f);
    EXPECT_FLOAT_EQ(w.Threshold(), 0.7f);
}

// The list holds indices 0 to 2, so -1 and 3 are the nearest values outside it. A refused timed
// switch must not start its countdown either, which is why isStay is checked.
TEST(ChangeBloom, IndicesOutsideTheListAreRefusedAtBothEnds) {
    BloomWorld w;
    struct Case {
        int index;
        bool withReturn;
    } cases[] = {{-1, false}, {3, false}, {-1, true}, {3, true}, {100, false}};
    for (const Case& c : cases) {
        // Without this the message from an earlier case would satisfy the check for a later one.
        w.world.Capture().Clear();
        if (c.withReturn) {
            w.bloom->ChangeCameraBloom2(c.index, 1);
        } else {
            w.bloom->ChangeCameraBloom(c.index);
        }
        w.Seconds(0.5f);
        EXPECT_TRUE(w.world.Capture().Contains("序号不存在")) << c.index;
        EXPECT_EQ(w.volume->profile, w.base) << c.index;
        EXPECT_FLOAT_EQ(w.Threshold(), 0.3f) << c.index;
        EXPECT_FALSE(w.bloom->isStay) << c.index;
        EXPECT_EQ(w.bloom->t1, nullptr) << c.index;
    }
}

TEST(ChangeBloom, ASecondSwitchMidFlashGoesOnFromTheReachedThreshold) {
    BloomWorld w;
    w.bloom->ChangeCameraBloom(0);
    w.Seconds(0.1f);
    const float reached = w.Threshold();
    w.bloom->ChangeCameraBloom(2);
    w.Seconds(0.05f);
    // A flash started afresh from 0.3 would be below `reached` after a single frame; going on from
    // the current value can't be.
    EXPECT_GE(w.Threshold(), reached);
    w.Seconds(0.6f);
    EXPECT_EQ(w.volume->profile, w.profiles[2]);
    EXPECT_FLOAT_EQ(w.Threshold(), 0.9f);
}

// The plain switch at 1 s changes the profile but leaves the 3 s countdown running. At 2.8 s
// profile 1 is still shown with isStay set; by 3.5 s the return and its flash are done.
TEST(ChangeBloom, ATimedSwitchReturnsToTheDefaultEvenAfterAPlainSwitch) {
    BloomWorld w;
    w.bloom->ChangeCameraBloom2(0, 3);
    w.Seconds(1);
    w.bloom->ChangeCameraBloom(1);
    w.Seconds(1.8f);  // 2.8 s
    EXPECT_EQ(w.volume->profile, w.profiles[1]);
    EXPECT_TRUE(w.bloom->isStay);
    w.Seconds(0.7f);  // the return's flash is over
    EXPECT_FALSE(w.bloom->isStay);
    EXPECT_EQ(w.volume->profile, w.base);
    EXPECT_FLOAT_EQ(w.Threshold(), 0.3f);
}

TEST(ChangeBloom, WithoutAVolumeNothingSwitches) {
    BloomWorld w;
    // Only the component's reference is dropped; the volume itself stays, so the test can still
    // see that its profile did not change.
    w.bloom->postProcessVolume = {};
    w.bloom->ChangeCameraBloom(0);
    w.Seconds(0.5f);
    EXPECT_TRUE(w.world.Capture().Contains("no post-processing volume"));
    EXPECT_EQ(w.volume->profile, w.base);
}

TEST(ShakeAndBloomScripts, ScriptsRequestShakesAndSwitchProfiles) {
    ShakeWorld w;
    auto* volume = GameObject::Create("Volume")->AddComponent<PostProcessVolume>();
    auto* bloom = GameObject::Create("Bloom")->AddComponent<ChangeBloom>();
    auto* control = GameObject::Create("Control")->AddComponent<Quarn::shakecameraControl>();
    w.Give("Volume", volume);
    w.Give("Bloom", bloom);
    w.Give("Shake", w.shake);
    w.Give("Control", control);
    // Give receives raw pointers, so these shared pointers are held here through the last script
    // call.
    auto base = std::make_shared<PostProcessProfile>("Base");
    auto hot = std::make_shared<PostProcessProfile>("Hot");
    w.Give("base", base.get());
    w.Give("hot", hot.get());
    // No frame has run since the components were created, so the script's values are in place when
    // they start. `end` is a keyword in Lua, which is why that field is written with brackets.
    EXPECT_EQ(w.Lua(R"(
        CS.Engine.Random.InitState(3)
        local u = CS.Engine.Random.value
        local r = CS.Engine.Random.Range(2, 4)
        local Info = CS.Quarn.ChangeBloom.ProfileInfo
        base.bloomThreshold = 0.3
        Volume.profile = base
        Bloom.postProcessVolume = Volume
        local d = Info() d.profile = base d.threshold = 0.3
        Bloom.defaultProfile = d
        local h = Info() h.profile = hot h.threshold = 0.8
        Bloom.profileList = {h}
        Bloom.stayTime = 5
        Bloom:ChangeCameraBloom2(0, 1)
        Control.StartTime = 10 Control.shakeTime = 1 Control.time = 0 Control.Time0 = 0 Control["end"] = false
        Shake.shakeamp = 0.004 Shake.fps = 60 Shake.frameTime = 0 Shake.shakeTime = 0.1
        CS.Quarn.SC_shakeCamera.shakeCamera()
        return tostring(CS.Quarn.SC_shakeCamera.isshakeCamera) .. " " .. tostring(u >= 0 and u <= 1)
            .. " " .. tostring(r >= 2 and r <= 4) .. " " .. tostring(Bloom.isStay and Bloom.stayT == 0)
    )"),
              "true true true true");
    w.world.StepFrames(30, kFrame);  // 0.5 s
    EXPECT_EQ(w.Lua("return tostring(math.abs(Volume.profile.bloomThreshold - 0.8) < 1e-6 and Bloom.t2 ~= nil)"),
              "true");
    // The list has one entry, so index 1 is refused, and the refusal leaves the running stay
    // counter alone.
    EXPECT_EQ(w.Lua("Bloom:ChangeCameraBloom(1) return Bloom.stayT > 0"), "true");
    EXPECT_TRUE(w.world.Capture().Contains("序号不存在"));
    // 1.5 s in all. The stay of 1 s passed to ChangeCameraBloom2 is over and the base profile is
    // back; a stay of 5 s, as set in stayTime, would still show the hot one. The control's start
    // time of 10 s is not reached, so it has only counted time.
    w.world.StepFrames(60, kFrame);
    EXPECT_EQ(w.Lua("return Volume.profile.name .. ' ' .. tostring(Bloom.isStay) .. ' ' .. tostring(Control.time > 1.4)"
                    " .. ' ' .. tostring(Control.Time0 == 0 and not Control['end'] and Shake.cam ~= nil)"),
              "Base false true true");
}

}  // namespace
