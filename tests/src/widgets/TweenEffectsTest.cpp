// The tween effect components on the frame clock: the self-starting scale, line and path tweens,
// the delayed reveal, the achievement toasts and the particle fly-in; destroyed objects, bad
// input and script callbacks; and the same components reached from scripts.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/widgets/AchievementAnim.h"
#include "src/widgets/ChangeSize.h"
#include "src/widgets/CurveMove.h"
#include "src/widgets/Delay.h"
#include "src/widgets/LineMove.h"
#include "src/widgets/ParMove.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/src/widgets/EffectsWorld.h"

using namespace Engine;
using Engine::Tweening::Tweens;

namespace {

// Steps a frame clock by hand and compares scales, positions and alphas with values worked out for
// the frames where a phase starts, is half done or ends. Components that start on enable are built
// on inactive objects by Disabled, so a test decides when their clock begins. ToastWorld and
// ParticleWorld extend EffectsWorld with a ready scene for the toasts and the particle burst.
// Tests use their own frame length, chosen so that phase borders fall on whole frames. Many end by
// checking Tweens::TotalActive, because a tween left behind could still write to an object later.
constexpr float kDt = 0.25f;  // exact in binary: frame times add up without drift

// A component on an object that is enabled only once its fields are set.
template <class T>
T* Disabled(const char* name, Transform* parent = nullptr) {
    // The object is switched off before the component is added. In the other order the code that
    // runs on enable would see default fields, and the caller's later SetActive(true) would be no
    // change and start nothing.
    GameObject* go = GameObject::Create(name, parent);
    go->SetActive(false);
    return go->AddComponent<T>();
}

// An ease in and out: flat tangents at (0, 0) and (1, 1), so 0.25 reads 0.15625.
AnimationCurve Smooth() {
    // With flat tangents the cubic between the two keys is 3t² - 2t³. At t = 0.25 that is 0.1875 -
    // 0.03125 = 0.15625, so a 10 unit move stands at 1.5625.
    return AnimationCurve({{0, 0}, {1, 1}});
}

// One row of the table: how to build a component, how to reduce its transform to a single number,
// and what that number is on enable and after 2, 3, 4 and 6 frames of kDt. Frame 6 is the end,
// since 0.5 s of delay and 1 s of tween make 1.5 s.
struct SelfStarting {
    const char* name;
    std::function<Component*()> make;  // a disabled component with its fields set
    std::function<float(Transform*)> read;
    float atEnable, frame2, frame3, frame4, frame6;
};

// The rows hold functions and not finished components, so each object is created inside the
// EffectsWorld of its own case.
std::vector<SelfStarting> SelfStartingCases() {
    // Every case: a delay of 0.5 s (two frames), then the real tween of 1 s, made in the tween
    // step that ends the delay, moves from the third frame on.
    return {
        {"ChangeSize",
         [] {
             // Linear growth from 1 to 3 adds 0.5 per quarter second: 1.5 in frame 3, 2 in frame 4
             // and 3 in frame 6.
             auto* c = Disabled<Quarn::ChangeSize>("Grow");
             c->startSize = {1, 1, 1};
             c->endSize = {3, 3, 3};
             c->delayTime = 0.5f;
             c->duration = 1;
             return c;
         },
         [](Transform* t) { return t->localScale().y; }, 1, 1, 1.5f, 2, 3},
        {"LineMove with a curve",
         [] {
             auto* m = Disabled<Quarn::LineMove>("Slide");
             // A position unlike startPos makes the snap on enable visible: x has to jump from 50
             // to 0 before any frame runs.
             m->transform()->SetLocalPosition({50, 50, 0});
             m->startPos = {0, 0, 0};
             m->endPos = {10, 0, 0};
             m->delayTime = 0.5f;
             m->duration = 1;
             m->curve = Smooth();
             return m;
         },
         [](Transform* t) { return t->localPosition().x; }, 0, 0, 1.5625f, 5, 10},
        {"CurveMove in local space",
         [] {
             // Under a moved parent: the points' local positions (0,0) -> (2,0) -> (2,2), 4 units.
             auto* parent = GameObject::Create("Parent")->transform();
             // The parent's offset separates the two spaces. If the tween used the points' world
             // positions as local ones, the readings would be off by about 200.
             parent->SetPosition({100, 100, 0});
             auto* m = Disabled<Quarn::CurveMove>("Fly", parent);
             for (Vector3 p : {Vector3{0, 0, 0}, Vector3{2, 0, 0}, Vector3{2, 2, 0}}) {
                 auto* point = GameObject::Create("Point", parent)->transform();
                 point->SetLocalPosition(p);
                 m->pathList.emplace_back(point);
             }
             // Starting off the path, where x + y is 18, shows that enabling puts the object on
             // the first point.
             m->transform()->SetLocalPosition({9, 9, 0});
             m->delayTime = 0.5f;
             m->duration = 1;
             return m;
         },
         // Distance run along the path, read from the local position: x + y.
         [](Transform* t) { return t->localPosition().x + t->localPosition().y; }, 0, 0, 1, 2, 4},
    };
}

TEST(SelfStartingTweens, EachSnapsOnEnableWaitsItsDelayAndRunsItsTween) {
    for (const SelfStarting& c : SelfStartingCases()) {
        // A new world per case keeps one row's tweens out of the next row's count.
        EffectsWorld w;
        Component* comp = c.make();
        Transform* t = comp->transform();
        // The snap is read right after this call, before a frame is stepped, so it has to happen
        // in the enable itself.
        comp->gameObject()->SetActive(true);
        EXPECT_NEAR(c.read(t), c.atEnable, 1e-4f) << c.name;
        // The delay of 0.5 s ends in the second of these frames, but the value has not moved yet:
        // the real tween is only created there and advances from the next frame.
        w.world.StepFrames(2, kDt);
        EXPECT_NEAR(c.read(t), c.frame2, 1e-4f) << c.name;
        w.world.Step(kDt);
        EXPECT_NEAR(c.read(t), c.frame3, 1e-4f) << c.name;
        w.world.Step(kDt);
        EXPECT_NEAR(c.read(t), c.frame4, 1e-4f) << c.name;
        w.world.StepFrames(2, kDt);
        EXPECT_NEAR(c.read(t), c.frame6, 1e-4f) << c.name;
        // It stays at the end, and nothing is left running.
        w.world.StepFrames(2, kDt);
        EXPECT_NEAR(c.read(t), c.frame6, 1e-4f) << c.name;
        EXPECT_EQ(Tweens::TotalActive(), 0) << c.name;
    }
}

// Each round interrupts the component in another phase and then expects the same run from the
// start.
TEST(SelfStartingTweens, ReEnablingKillsBothTweensAndStartsOverWithAFreshDelay) {
    EffectsWorld w;
    auto* c = Disabled<Quarn::ChangeSize>("Grow");
    c->startSize = {1, 1, 1};
    c->endSize = {3, 3, 3};
    c->delayTime = 0.5f;
    c->duration = 1;
    for (int framesBefore : {1, 4}) {  // during the delay, then during the real tween
        c->gameObject()->SetActive(true);
        w.world.StepFrames(framesBefore, kDt);
        c->gameObject()->SetActive(false);
        // This step brings the first round to 0.5 s, where its delay runs out, and the second to
        // 1.25 s, where the scale has grown to 1 + 2 * 0.75 = 2.5. Enabling again therefore has
        // old progress to discard.
        w.world.Step(kDt);  // disabled, the tweens go on
        c->gameObject()->SetActive(true);
        EXPECT_EQ(c->transform()->localScale().x, 1) << framesBefore;
        // A tween surviving from before would already have moved the scale away from 1 within
        // these two frames.
        w.world.StepFrames(2, kDt);
        EXPECT_EQ(c->transform()->localScale().x, 1) << framesBefore << ": a fresh delay";
        w.world.Step(kDt);
        EXPECT_FLOAT_EQ(c->transform()->localScale().x, 1.5f) << framesBefore;
        EXPECT_EQ(Tweens::TotalActive(), 1) << framesBefore << ": only the new real tween runs";
        // Three frames would complete the tween, as one quarter has already run; the fourth shows
        // that the scale holds at 3.
        w.world.StepFrames(4, kDt);
        EXPECT_FLOAT_EQ(c->transform()->localScale().x, 3) << framesBefore;
        // The next round calls SetActive(true) first, which restarts the component only if the
        // object is inactive by then.
        c->gameObject()->SetActive(false);
    }
}

TEST(SelfStartingTweens, ADelayOfZeroStartsTheTweenInTheFollowingFrame) {
    EffectsWorld w;
    auto* m = Disabled<Quarn::LineMove>("Slide");
    // startPos and delayTime keep their defaults, so the move runs from 0 to 8 and a quarter of
    // its second covers 2 units.
    m->endPos = {8, 0, 0};
    m->duration = 1;
    m->gameObject()->SetActive(true);
    w.world.Step(kDt);  // the delay completes in this tween step
    EXPECT_EQ(m->transform()->localPosition().x, 0);
    w.world.Step(kDt);
    EXPECT_FLOAT_EQ(m->transform()->localPosition().x, 2);
}

TEST(SelfStartingTweens, ACurveMoveSkipsEmptyPointsAndWithoutAnyStaysPut) {
    EffectsWorld w;
    auto* m = Disabled<Quarn::CurveMove>("Fly");
    // With all entries empty there is no point to snap to and no path to follow, so the object
    // keeps (5, 5, 0) and no tween is made. The log line names entries by their index from 0, so
    // entry 1 is the second one.
    m->pathList = {Ref<Transform>(), Ref<Transform>()};
    m->transform()->SetLocalPosition({5, 5, 0});
    m->gameObject()->SetActive(true);
    w.world.StepFrames(4, kDt);
    EXPECT_EQ(m->transform()->localPosition(), Vector3(5, 5, 0));
    EXPECT_EQ(Tweens::TotalActive(), 0);
    EXPECT_TRUE(w.world.Capture().Contains("CurveMove \"Fly\": pathList entry 1 is empty"));
}

TEST(Delay, HidesTheObjectAndItsChildrenForItsScaledDelay) {
    EffectsWorld w;
    // At half speed a step of 0.25 s counts as 0.125 s, so the delay of 0.5 s takes four steps. If
    // the delay ignored the time scale, the object would be back after two.
    Time::SetTimeScale(0.5f);
    auto* d = Disabled<Quarn::Delay>("Reveal");
    GameObject* a = GameObject::Create("A", d->transform());
    GameObject* b = GameObject::Create("B", d->transform());
    // B is already off before the delay starts. The component does not restore the earlier state
    // of the children, so B ends up active.
    b->SetActive(false);
    d->delayTime = 0.5f;
    d->gameObject()->SetActive(true);
    w.world.Step(kDt);  // Start: everything off; 0.125 s of the 0.5 s pass
    EXPECT_FALSE(d->gameObject()->activeSelf());
    EXPECT_FALSE(a->activeSelf());
    // Three steps make 0.375 s, still short of 0.5 s. The object is inactive all this time, so the
    // countdown cannot rely on updates of the object itself.
    w.world.StepFrames(2, kDt);
    EXPECT_FALSE(d->gameObject()->activeSelf());
    w.world.Step(kDt);
    EXPECT_TRUE(d->gameObject()->activeSelf());
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_TRUE(b->activeInHierarchy()) << "every child comes back";
}

// A toast, inactive: "Logo" with a canvas group, "AchievementText" with a text.
GameObject* MakeToast(Transform* parent) {
    // ToastWorld finds the two children by these names, so they have to stay in step. The parent
    // may be null, which makes the toast a root object.
    GameObject* toast = GameObject::CreateWith<RectTransform>("Toast", parent);
    GameObject::CreateWith<RectTransform>("Logo", toast->transform())->AddComponent<CanvasGroup>();
    GameObject::CreateWith<RectTransform>("AchievementText", toast->transform())->AddComponent<UI::Text>();
    // Starting inactive lets a test see that PlayAnim is what switches the toast on.
    toast->SetActive(false);
    return toast;
}

struct ToastWorld : EffectsWorld {
    // The members are initialised in the order they are declared, so toast has to come before
    // logo, logoGroup and text, which are looked up in it.
    GameObject* toast = MakeToast(root->transform());
    Transform* logo = toast->transform()->Find("Logo");
    CanvasGroup* logoGroup = logo->GetComponent<CanvasGroup>();
    UI::Text* text = toast->transform()->Find("AchievementText")->GetComponent<UI::Text>();
    Quarn::AchievementAnim* anim = GameObject::Create("Achievements")->AddComponent<Quarn::AchievementAnim>();

    ToastWorld() { anim->achievementPrefab = Ref<GameObject>(toast); }
    float y() const { return static_cast<RectTransform*>(toast->transform())->anchoredPosition().y; }
};

constexpr float kFrame = 0.1f;

// One toast takes 28 frames. It slides from 132 to -200 in 0.8 s, its logo shrinks from 2 to 1
// between 0.7 s and 1.2 s and fades in between 0.7 s and 1.0 s, and the slide back runs from 2.0 s
// to 2.8 s.
TEST(AchievementAnim, ShowsEachToastForTwoPointEightSecondsAndTakesEntriesAddedMidRun) {
    ToastWorld w;
    w.anim->PlayAnim("first|second");
    EXPECT_TRUE(w.anim->isPlaying);
    EXPECT_EQ(w.anim->maxCount, 2);
    EXPECT_TRUE(w.toast->activeSelf());
    EXPECT_EQ(w.y(), 132);
    EXPECT_EQ(w.logo->localScale().x, 2);
    EXPECT_EQ(w.logoGroup->alpha(), 0);
    EXPECT_EQ(w.text->text(), "first");

    w.world.StepFrames(7, kFrame);
    EXPECT_LT(w.y(), -205) << "out-back overshoots before it lands";
    EXPECT_NEAR(w.logo->localScale().x, 2, 1e-3f) << "the logo waits for 0.7 s";
    w.world.Step(kFrame);
    EXPECT_NEAR(w.y(), -200, 1e-2f) << "landed at 0.8 s";
    // This is 0.1 s into a fade of 0.3 s. A linear fade would read 0.33, so the bound asks for one
    // that is fast at first, such as an out-quad with 1 - (2/3)² = 0.56.
    EXPECT_GT(w.logoGroup->alpha(), 0.5f);
    w.world.StepFrames(4, kFrame);
    EXPECT_NEAR(w.logo->localScale().x, 1, 1e-3f) << "in place at 1.2 s";
    EXPECT_NEAR(w.logoGroup->alpha(), 1, 1e-3f) << "faded in at 1.0 s";
    w.world.StepFrames(8, kFrame);
    EXPECT_NEAR(w.y(), -200, 1e-2f) << "the slide back starts at 2 s";
    // The steps so far add up to 7 + 1 + 4 + 8 = 20 frames, so 27 - at stops one frame before the
    // toast ends.
    const int at = 20;
    // The text after the last separator counts as an entry even when empty. It raises maxCount
    // from 2 to 4 and later gets a full 28 frames with an empty text.
    w.anim->PlayAnim("third|");  // two more, the second empty
    EXPECT_EQ(w.anim->maxCount, 4);
    EXPECT_EQ(w.anim->achievementList, (std::vector<std::string>{"first", "second", "third", ""}));
    w.world.StepFrames(27 - at, kFrame);
    EXPECT_EQ(w.text->text(), "first");
    w.world.Step(kFrame);  // 2.8 s: back at 132, the next toast
    // curCount is the index of the entry on show, counted from 0, so 1 stands for "second".
    EXPECT_EQ(w.anim->curCount, 1);
    EXPECT_EQ(w.text->text(), "second");
    EXPECT_EQ(w.y(), 132);
    EXPECT_EQ(w.logoGroup->alpha(), 0);
    // Each later toast is laid in the tween step that ends the one before: 28 frames each.
    w.world.StepFrames(28, kFrame);
    EXPECT_EQ(w.text->text(), "third");
    w.world.StepFrames(28, kFrame);
    EXPECT_EQ(w.text->text(), "");
    EXPECT_TRUE(w.anim->isPlaying);
    w.world.StepFrames(28, kFrame);
    EXPECT_FALSE(w.anim->isPlaying);
    EXPECT_TRUE(w.anim->achievementList.empty());
    // The list is emptied at the end, but curCount keeps its last value of 4.
    EXPECT_EQ(w.anim->curCount, 4);
    EXPECT_TRUE(w.toast->activeSelf()) << "parked, still active";
    EXPECT_NEAR(w.y(), 132, 1e-3f);
    EXPECT_EQ(Tweens::TotalActive(), 0);
}

// An error has to leave the component as a normal end does, with isPlaying off and the list empty.
TEST(AchievementAnim, BadToastsAndBadCountsEndTheRunWithAnError) {
    struct Case {
        const char* name;
        std::function<void(ToastWorld&)> spoil;
        const char* logged;
    } cases[] = {
        {"no toast",
         [](ToastWorld& w) {
             w.anim->achievementPrefab = {};
             w.anim->PlayAnim("x");
         },
         "there is no achievementPrefab"},
        {"a script's count past the list",
         [](ToastWorld& w) {
             w.anim->PlayAnim("a");
             // After the only toast the index becomes 1, which is below 5, so the run goes on and
             // looks for an entry that the list of 1 does not have.
             w.anim->maxCount = 5;
         },
         "entry 1 is not in the list of 1"},
    };
    for (const Case& c : cases) {
        ToastWorld w;
        c.spoil(w);
        // These 6 s outlast two toasts of 2.8 s, which gives the second case time to finish its
        // valid entry and then fail on the next.
        w.world.StepFrames(60, kFrame);
        EXPECT_FALSE(w.anim->isPlaying) << c.name;
        EXPECT_TRUE(w.anim->achievementList.empty()) << c.name;
        EXPECT_TRUE(w.world.Capture().Contains(c.logged)) << c.name;
    }
}

// A particle fly-in at the world origin towards a target at the origin too: every particle
// flies 120 units back, in 0.25 s at a speed of 480.
struct ParticleWorld : EffectsWorld {
    GameObject* particle = GameObject::Create("Spark");
    GameObject* target = GameObject::Create("Target");
    Quarn::ParMove* par = GameObject::Create("Burst")->AddComponent<Quarn::ParMove>();
    int shown = 0;

    ParticleWorld() {
        // The prefab itself stays off; the particles made from it are expected to be switched on
        // by the component.
        particle->SetActive(false);
        par->particlePrefab = Ref<GameObject>(particle);
        par->createNum = 4;
        // With frames of 0.125 s the particles spread during frames 1 and 2, wait during 3 and 4
        // and fly during 5 and 6.
        par->diffuseTime = 0.25f;
        par->diffuseWaitTime = 0.25f;
        par->moveSpeed = 480;
        // The pulse starts counting when the particles set off after frame 4. It waits one frame,
        // then reaches 2 in frame 7, 0.5 in frame 9 and 1 again in frame 11.
        par->scaleWaitTime = 0.125f;
        par->endScale1 = 2;
        par->endScaleTime1 = 0.25f;
        par->needReScale = true;
        par->endScale2 = 0.5f;
        par->endScaleTime2 = 0.25f;
        par->endScaleTime3 = 0.25f;
    }
    void Play() {
        par->PlayParticleAni(target, Quarn::BaseAction<>::From([this] { ++shown; }));
    }
    // The index is not checked, and prefabList is emptied when the particles land, so this may be
    // used only between a play and the landing.
    Transform* Particle(int i) const { return par->prefabList[static_cast<size_t>(i)]->transform(); }
};

constexpr float kPartFrame = 0.125f;

TEST(ParMove, ParticlesOpenOnACircleFlyToTheTargetWhichPulsesOnceAndEndShowRunsOnce) {
    ParticleWorld w;
    w.Play();
    // An assertion that stops the test is needed here, because the loop indexes the list.
    ASSERT_EQ(w.par->prefabList.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(w.Particle(i)->name(), "Particle" + std::to_string(i));
        EXPECT_EQ(w.Particle(i)->parent(), w.par->transform());
        EXPECT_TRUE(w.Particle(i)->gameObject()->activeSelf());
    }
    w.world.StepFrames(2, kPartFrame);  // out in 0.25 s
    // The points start on the positive x axis and go round in steps of 360 / 4 = 90 degrees, at
    // the radius of 120.
    const Vector3 points[] = {{120, 0, 0}, {0, 120, 0}, {-120, 0, 0}, {0, -120, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(w.Particle(i)->localPosition().x, points[i].x, 1e-3f) << i;
        EXPECT_NEAR(w.Particle(i)->localPosition().y, points[i].y, 1e-3f) << i;
    }
    w.world.StepFrames(2, kPartFrame);  // the wait; all four set off in this tween step
    EXPECT_TRUE(w.par->hasStartScale);
    EXPECT_EQ(Tweens::TotalActive(), 5) << "four flights and one pulse";
    w.world.Step(kPartFrame);
    // Half of the flight time has passed. At 3/4 of the way, 120 * 0.25 = 30 units are left to the
    // target.
    EXPECT_NEAR(w.Particle(0)->position().x, 30, 1e-3f);  // the default ease: 3/4 of the way
    EXPECT_EQ(w.shown, 0);
    EXPECT_EQ(w.target->transform()->localScale().x, 1) << "the pulse waits 0.125 s";
    w.world.Step(kPartFrame);  // landed
    EXPECT_EQ(w.shown, 1);
    // Landing moves the bookkeeping from prefabList to hasMoveEndList2, which is why the count of
    // four is now found there.
    EXPECT_TRUE(w.par->prefabList.empty());
    EXPECT_EQ(w.par->hasMoveEndList2.size(), 4u);
    EXPECT_EQ(w.par->transform()->childCount(), 0) << "the particles are destroyed";
    w.world.Step(kPartFrame);
    EXPECT_FLOAT_EQ(w.target->transform()->localScale().x, 2);
    w.world.StepFrames(2, kPartFrame);
    EXPECT_FLOAT_EQ(w.target->transform()->localScale().x, 0.5f);
    w.world.StepFrames(2, kPartFrame);
    EXPECT_FLOAT_EQ(w.target->transform()->localScale().y, 1);
    // Running on past the end of the pulse shows that neither endShow nor the pulse is started a
    // second time.
    w.world.StepFrames(4, kPartFrame);
    EXPECT_EQ(w.shown, 1);
    EXPECT_EQ(Tweens::TotalActive(), 0);
}

TEST(ParMove, ANewPlayMidFlightDropsTheOldParticlesAndTheirEndShow) {
    ParticleWorld w;
    int firstShown = 0;
    w.par->PlayParticleAni(w.target, Quarn::BaseAction<>::From([&] { ++firstShown; }));
    // Frame 5 is in the middle of the flight, after hasStartScale was set by the first burst.
    w.world.StepFrames(5, kPartFrame);  // in flight
    w.Play();
    ASSERT_EQ(w.par->prefabList.size(), 4u);
    // The new play has to clear the flag, as the pulse is started once per burst and this burst
    // has not set off yet.
    EXPECT_FALSE(w.par->hasStartScale);
    // The new particles land in frame 6 and their pulse ends in frame 11, so 12 frames cover the
    // whole second run.
    w.world.StepFrames(12, kPartFrame);
    EXPECT_EQ(firstShown, 0);
    EXPECT_EQ(w.shown, 1);
    EXPECT_EQ(w.par->transform()->childCount(), 0);
}

TEST(ParMove, CirclePointsAndRefusedPlays) {
    ParticleWorld w;
    EXPECT_TRUE(w.par->GetPointOnCircle(1, 0, 0, 0).empty());
    EXPECT_TRUE(w.par->GetPointOnCircle(1, -3, 0, 0).empty());
    // The arguments are radius, count and centre. Three points stand at 0, 120 and 240 degrees, so
    // the second has x = 10 - 2 * 0.5 = 9 and the third has y = 20 - √3.
    auto three = w.par->GetPointOnCircle(2, 3, 10, 20);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[0], Vector3(12, 20, 0));
    EXPECT_NEAR(three[1].x, 9, 1e-5f);
    EXPECT_NEAR(three[2].y, 20 - std::sqrt(3.0f), 1e-5f);

    // A null target is refused before any particle is made, so prefabList stays empty.
    w.par->PlayParticleAni(nullptr, {});
    EXPECT_TRUE(w.world.Capture().Contains("ParMove \"Burst\": PlayParticleAni needs a target"));
    EXPECT_TRUE(w.par->prefabList.empty());
    // No particles: nothing flies and endShow never runs; a speed of 0 lands at once.
    w.par->createNum = 0;
    w.Play();
    w.world.StepFrames(20, kPartFrame);
    EXPECT_EQ(w.shown, 0);
    w.par->createNum = 2;
    // The flight time comes from distance and speed, so a speed of 0 needs its own path. After the
    // four frames of spreading and waiting, one more is enough for endShow.
    w.par->moveSpeed = 0;
    w.Play();
    w.world.StepFrames(4, kPartFrame);
    w.world.Step(kPartFrame);
    EXPECT_EQ(w.shown, 1);
}

// Each component's object destroyed in the middle: no tween is left and no callback runs.
TEST(TweenEffects, ADestroyedObjectMidTweenLeavesNoTweenAndNoCallback) {
    // A row's start function builds the object and may count callbacks in shown, and framesBefore
    // carries it into the phase in which it is destroyed.
    struct Case {
        const char* name;
        std::function<GameObject*(int& shown)> start;  // returns the object to destroy
        int framesBefore;
    } cases[] = {
        {"ChangeSize in its delay",
         [](int&) {
             auto* c = Disabled<Quarn::ChangeSize>("Grow");
             c->endSize = {2, 2, 2};
             // A delay of 100 s cannot run out in the 5 s stepped after the destruction, so a
             // count of 0 at the end means the tween was stopped and did not simply finish.
             c->delayTime = 100;
             c->duration = 1;
             c->gameObject()->SetActive(true);
             return c->gameObject();
         },
         1},
        {"LineMove in its tween",
         [](int&) {
             auto* m = Disabled<Quarn::LineMove>("Slide");
             m->endPos = {5, 0, 0};
             // No delay is set, so after three frames the real tween is the one running.
             m->duration = 100;
             m->gameObject()->SetActive(true);
             return m->gameObject();
         },
         3},
        {"Delay waiting",
         [](int&) {
             auto* d = Disabled<Quarn::Delay>("Reveal");
             d->delayTime = 100;
             d->gameObject()->SetActive(true);
             return d->gameObject();
         },
         1},
        {"AchievementAnim mid-toast",
         [](int&) {
             // The toast is a root object and survives the destruction of "Achievements". Its
             // tweens therefore have to end with the component, although the object they move
             // still exists.
             GameObject* toast = MakeToast(nullptr);
             auto* a = GameObject::Create("Achievements")->AddComponent<Quarn::AchievementAnim>();
             a->achievementPrefab = Ref<GameObject>(toast);
             a->PlayAnim("a|b");
             return a->gameObject();
         },
         3},
        {"ParMove mid-burst",
         [](int& shown) {
             auto* spark = GameObject::Create("Spark");
             auto* p = GameObject::Create("Burst")->AddComponent<Quarn::ParMove>();
             p->particlePrefab = Ref<GameObject>(spark);
             p->createNum = 3;
             p->moveSpeed = 1;
             p->PlayParticleAni(GameObject::Create("Far"), Quarn::BaseAction<>::From([&shown] { ++shown; }));
             return p->gameObject();
         },
         1},
    };
    for (const Case& c : cases) {
        EffectsWorld w;
        int shown = 0;
        GameObject* go = c.start(shown);
        w.world.StepFrames(c.framesBefore, kDt);
        Object::Destroy(go);
        // Twenty frames give a leftover callback the chance to run. It would show up as a tween
        // still active, a raised count or a logged error.
        w.world.StepFrames(20, kDt);
        EXPECT_EQ(Tweens::TotalActive(), 0) << c.name;
        EXPECT_EQ(shown, 0) << c.name;
        EXPECT_EQ(w.world.Capture().Count(LogLevel::Error), 0u) << c.name;
    }
}

TEST(TweenEffectsScripts, ScriptsDriveEveryComponentAsItsOwnClass) {
    ParticleWorld w;
    auto* grow = Disabled<Quarn::ChangeSize>("Grow");
    auto* slide = Disabled<Quarn::LineMove>("Slide");
    auto* fly = Disabled<Quarn::CurveMove>("Fly");
    auto* point = GameObject::Create("P")->transform();
    // Fly gets this single point as its path, so enabling it puts it at x = 4, the value the
    // script reads back.
    point->SetLocalPosition({4, 0, 0});
    auto* reveal = Disabled<Quarn::Delay>("Reveal");
    GameObject* toast = MakeToast(w.root->transform());
    auto* ach = GameObject::Create("Achievements")->AddComponent<Quarn::AchievementAnim>();
    w.Give("Grow", grow);
    w.Give("Slide", slide);
    w.Give("Fly", fly);
    w.Give("Point", point);
    w.Give("Reveal", reveal);
    w.Give("Toast", toast);
    w.Give("Ach", ach);
    w.Give("Par", w.par);
    w.Give("Target", w.target);
    // Everything is read before a frame is stepped. Grow.t is already set while t2 is nil, as the
    // real tween is made only after the delay. Lua counts from 1, so pts[3] is the point at 180
    // degrees with x = 1 - 10 = -9, and prefabList[2] is named Particle1.
    EXPECT_EQ(w.Lua(R"(
        Grow.startSize = CS.Engine.Vector3(1, 1, 1)
        Grow.endSize = CS.Engine.Vector3(2, 2, 2)
        Grow.duration = 1
        Grow.curve = CS.Engine.AnimationCurve.Linear(0, 0, 1, 1)
        Grow.curve:AddKey(CS.Engine.Keyframe(0.5, 0.8))
        Slide.endPos = CS.Engine.Vector3(4, 0, 0)
        Slide.delayTime = 0.25
        Slide.duration = 0.5
        Fly.pathList = { Point }
        Fly.duration = 1
        Reveal.delayTime = 0.25
        Grow.gameObject:SetActive(true)
        Slide.gameObject:SetActive(true)
        Fly.gameObject:SetActive(true)
        Reveal.gameObject:SetActive(true)
        Ach.achievementPrefab = Toast
        Ach:PlayAnim("one|two")
        Par.createNum = 2
        Par:PlayParticleAni(Target, function() note("shown " .. #Par.hasMoveEndList2) end)
        local pts = Par:GetPointOnCircle(10, 4, 1, 0)
        CS.Engine.Tweening.Shortcuts.LocalPathTo(Point, { CS.Engine.Vector3(4, 2, 0) }, 0.5)
        return tostring(Grow.t ~= nil and Grow.t2 == nil) .. " "
            .. tostring(math.abs(Grow.curve:Evaluate(0.5) - 0.8) < 1e-6) .. " " .. #pts
            .. " " .. pts[3].x .. " " .. Fly.transform.localPosition.x .. " " .. Ach.maxCount .. " "
            .. Ach.achievementList[2] .. " " .. tostring(Ach.isPlaying) .. " " .. #Par.prefabList .. " "
            .. Par.prefabList[2].name .. " " .. Grow.gameObject:GetComponentAt(1).duration .. " "
            .. #Par.gameObject:GetComponentAt(1):GetPointOnCircle(1, 3, 0, 0)
    )"),
              "true true 4 -9.0 4.0 2 two true 2 Particle1 1.0 3");
    // Eight frames are 2 s, longer than the scale, the moves and the burst, but shorter than the
    // 2.8 s of one toast. That is why curCount is still 0 below.
    w.world.StepFrames(8, kDt);
    EXPECT_FLOAT_EQ(grow->transform()->localScale().x, 2);
    EXPECT_FLOAT_EQ(slide->transform()->localPosition().x, 4);
    EXPECT_TRUE(reveal->gameObject()->activeSelf());
    EXPECT_EQ(point->localPosition(), Vector3(4, 2, 0));
    // The callback noted 2 because both landed particles were in hasMoveEndList2 by the time
    // endShow ran. Grow.t2 stays set after its tween has finished.
    EXPECT_EQ(w.Lua("return table.concat(log, ',') .. ' ' .. tostring(Grow.t2 ~= nil) .. ' ' .. Ach.curCount"),
              "shown 2 true 0");
    EXPECT_EQ(w.world.Capture().Count(LogLevel::Error), 0u);
}

TEST(TweenEffectsScripts, AFailingEndShowIsLoggedWithTheObjectAndTheFrameGoesOn) {
    ParticleWorld w;
    w.par->createNum = 1;
    w.Give("Par", w.par);
    w.Give("Target", w.target);
    w.Lua(R"(Par:PlayParticleAni(Target, function() error("no reward") end))");
    // The particle lands in frame 6, where the callback raises its error, and the pulse needs
    // until frame 11. Fourteen frames thus show that the error did not stop the tweens.
    w.world.StepFrames(14, kPartFrame);
    EXPECT_TRUE(w.world.Capture().Contains("ParMove \"Burst\": the endShow"));
    EXPECT_TRUE(w.world.Capture().Contains("no reward"));
    EXPECT_EQ(w.target->transform()->localScale().x, 1) << "the pulse ran on to its end";
}

}  // namespace
