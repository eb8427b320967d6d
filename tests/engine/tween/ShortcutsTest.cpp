// The ready-made tweens of engine objects, on the frame clock: values at chosen frames, start
// values read at the first update, and an owner destroyed mid-run ending its tween silently.

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteRenderer.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Engine;
using namespace Engine::Tweening;
using S = Shortcuts;

namespace {

// What a case hands to the tests. The reader captures raw pointers to the object or its
// components, so it must not be called once the owner is destroyed; the second test therefore
// looks only at callbacks and counts.
struct Made {
    GameObject* owner;  // destroyed in the second run
    std::shared_ptr<Tween> tween;
    std::function<float()> read;
};

// Puts the new object under a fresh root that carries a Canvas, so UI components have a canvas
// above them. Each call makes its own root, and the child is what comes back.
GameObject* UiObject(const char* name) {
    auto* root = GameObject::CreateWith<RectTransform>("Root");
    root->AddComponent<Canvas>();
    return GameObject::CreateWith<RectTransform>(name, root->transform());
}

// Builds a scroll view whose vertical position starts at 1, the top. Scrolling to 0 thus passes
// 0.5 half way, and scrolling to 0.25 passes 1 - 0.75 / 2 = 0.625.
Made ScrollView(bool vertical) {
    auto* view = UiObject("View");
    auto* vrt = static_cast<RectTransform*>(view->transform());
    vrt->SetSizeDelta({400, 500});
    auto* scroll = view->AddComponent<UI::ScrollRect>();
    auto* content = GameObject::CreateWith<RectTransform>("Content", view->transform());
    auto* crt = static_cast<RectTransform*>(content->transform());
    // Anchored along the view's top edge with its pivot there too, the content starts at the top.
    // It is 2000 high in a view of 500, which leaves 1500 to scroll; content no taller than the
    // view would leave nothing to measure.
    crt->SetAnchorMin({0, 1});
    crt->SetAnchorMax({1, 1});
    crt->SetPivot({0.5f, 1});
    crt->SetSizeDelta({0, 2000});
    scroll->content = crt;
    // Both arms are converted to the base pointer, so the conditional has one type whatever the
    // two calls return.
    std::shared_ptr<Tween> t = vertical ? std::shared_ptr<Tween>(S::VerticalScrollTo(scroll, 0, 1))
                                        : std::shared_ptr<Tween>(S::ScrollTo(scroll, {0, 0.25f}, 1));
    return {view, t, [scroll] { return scroll->verticalNormalizedPosition(); }};
}

// One row of the table. The expected values hold for linear easing, which the first test sets on
// the tween before any step.
struct Case {
    const char* name;
    std::function<Made()> make;
    float mid, end;  // the value read after 0.5 s and 1 s of a one-second tween
};

// The table is built once and shared by both tests, so it holds makers and not objects: each maker
// must run while a TestWorld is alive, and the objects it makes belong to that one run.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"FloatTo",
         [] {
             auto* go = GameObject::Create("Owner");
             // The value is shared because the maker returns before the tween runs: getter, setter
             // and reader each hold a reference to the same float, which a local variable could
             // not outlive.
             auto v = std::make_shared<float>(0);
             return Made{go,
                         S::FloatTo(
                             go, [v] { return *v; }, [v](float x) { *v = x; }, 10, 1),
                         [v] { return *v; }};
         },
         5, 10},
        {"ColorTo graphic",
         [] {
             // The image starts out white, so red falls from 1 through 0.5 to 0.
             auto* img = UiObject("Img")->AddComponent<UI::Image>();
             return Made{img->gameObject(), S::ColorTo(img, Color(0, 0, 0, 0), 1), [img] { return img->color().r; }};
         },
         0.5f, 0},
        {"ColorTo sprite",
         [] {
             // Green is read because red and alpha are 1 at both ends and would show no movement.
             auto* r = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
             return Made{r->gameObject(), S::ColorTo(r, Color(1, 0, 0, 1), 1), [r] { return r->color.g; }};
         },
         0.5f, 0},
        {"FadeTo group",
         [] {
             auto* g = UiObject("Group")->AddComponent<CanvasGroup>();
             return Made{g->gameObject(), S::FadeTo(g, 0, 1), [g] { return g->alpha(); }};
         },
         0.5f, 0},
        {"FadeTo graphic",
         [] {
             auto* img = UiObject("Img")->AddComponent<UI::Image>();
             // Starting at alpha 0 lets this case fade upwards, and the red of 1 gives the reader
             // a channel that must stay put.
             img->SetColor({1, 0, 0, 0});
             return Made{img->gameObject(), S::FadeTo(img, 1, 1), [img] {
                             // This check sits in the reader, so it runs at the half-way sample as
                             // well as at the end.
                             EXPECT_EQ(img->color().r, 1) << "only the alpha moves";
                             return img->color().a;
                         }};
         },
         0.5f, 1},
        {"FadeTo sprite",
         [] {
             auto* r = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
             return Made{r->gameObject(), S::FadeTo(r, 0, 1), [r] { return r->color.a; }};
         },
         0.5f, 0},
        {"AnchorPosTo",
         [] {
             auto* rt = static_cast<RectTransform*>(UiObject("Rect")->transform());
             return Made{rt->gameObject(), S::AnchorPosTo(rt, {100, 50}, 1), [rt] { return rt->anchoredPosition().y; }};
         },
         25, 50},
        {"MoveTo (world, under a moved parent)",
         [] {
             // The target is a world position but the local one is read: the child starts at world
             // x 10 (local 0) and ends at world 20, which is local 10. A target taken as local
             // would end at 20 instead.
             auto* parent = GameObject::Create("Parent");
             parent->transform()->SetPosition({10, 0, 0});
             auto* t = GameObject::Create("Child", parent->transform())->transform();
             return Made{t->gameObject(), S::MoveTo(t, {20, 0, 0}, 1), [t] { return t->localPosition().x; }};
         },
         5, 10},
        {"LocalMoveTo snapping",
         [] {
             auto* t = GameObject::Create("T")->transform();
             return Made{t->gameObject(), S::LocalMoveTo(t, {0, 0, 3}, 1, true), [t] { return t->localPosition().z; }};
         },
         2, 3},  // 1.5 rounds to 2
        {"ScaleTo",
         [] {
             auto* t = GameObject::Create("T")->transform();
             return Made{t->gameObject(), S::ScaleTo(t, {3, 3, 3}, 1), [t] { return t->localScale().y; }};
         },
         2, 3},
        {"RotateTo",
         [] {
             auto* t = GameObject::Create("T")->transform();
             return Made{t->gameObject(), S::RotateTo(t, {0, 0, 90}, 1), [t] { return t->localEulerAngles().z; }};
         },
         45, 90},
        {"JumpTo (height at the hop's top, landing)",
         [] {
             // The numbers after the landing point are the height, the count of hops and the
             // seconds. A single hop peaks at half time, so y reads 2 there and 0 on landing.
             auto* t = GameObject::Create("T")->transform();
             return Made{t->gameObject(), S::JumpTo(t, {10, 0, 0}, 2, 1, 1), [t] { return t->localPosition().y; }};
         },
         2, 0},
        {"AnchorJumpTo two hops",
         [] {
             // Two hops in one second last 0.5 s each, so at the half-way sample the height of 30
             // adds nothing and y is half of 100.
             auto* rt = static_cast<RectTransform*>(UiObject("Rect")->transform());
             return Made{rt->gameObject(), S::AnchorJumpTo(rt, {0, 100}, 30, 2, 1),
                         [rt] { return rt->anchoredPosition().y; }};
         },
         50, 100},  // between the hops at 0.5: on the line
        {"PathTo",
         [] {
             auto* t = GameObject::Create("T")->transform();
             return Made{t->gameObject(), S::PathTo(t, {{3, 0, 0}, {3, 4, 0}}, 1), [t] { return t->position().y; }};
         },
         0.5f, 4},  // 3.5 of 7 units: half a unit up the second leg
        {"LocalPathTo",
         [] {
             // Under a moved parent: the points are local, from the local start (1, 0, 0).
             auto* parent = GameObject::Create("P")->transform();
             parent->SetPosition({10, 20, 0});
             auto* t = GameObject::Create("T", parent)->transform();
             t->SetLocalPosition({1, 0, 0});
             // Adding x and y checks both axes with one number: (3, 1) gives 4 at half time and
             // (3, 4) gives 7 at the end. Points taken as world positions would give other sums
             // under the moved parent.
             return Made{t->gameObject(), S::LocalPathTo(t, {{3, 0, 0}, {3, 4, 0}}, 1),
                         [t] { return t->localPosition().y + t->localPosition().x; }};
         },
         3.0f + 1, 7},  // 3 of 6 units: one unit up the second leg
        {"VerticalScrollTo", [] { return ScrollView(true); }, 0.5f, 0},
        {"ScrollTo", [] { return ScrollView(false); }, 0.625f, 0.25f},
        {"OrthoSizeTo",
         [] {
             // The camera's size starts at 5, so half way to 10 is 7.5.
             auto* cam = GameObject::Create("Cam")->AddComponent<Camera>();
             return Made{cam->gameObject(), S::OrthoSizeTo(cam, 10, 1), [cam] { return cam->orthographicSize; }};
         },
         7.5f, 10},
    };
    return cases;
}

}  // namespace

TEST(Shortcuts, EachKindReachesItsValuesAtChosenFrames) {
    for (const auto& c : Cases()) {
        // A fresh world for each case, made before the maker runs, keeps objects and tweens of one
        // case out of the next.
        TestWorld world;
        Made m = c.make();
        ASSERT_NE(m.tween, nullptr) << c.name;
        // The shortcut has returned but nothing has moved yet, so the ease can still be changed
        // for the whole run.
        m.tween->SetEase(Ease::Linear);
        bool completed = false;
        m.tween->OnComplete([&] { completed = true; });
        // Quarter seconds add up exactly in binary, so two steps give 0.5 s and the fourth lands
        // on 1 s, with no rounding that could leave the tween short of its end.
        world.StepFrames(2, 0.25f);
        EXPECT_NEAR(m.read(), c.mid, 1e-3f) << c.name;
        world.StepFrames(2, 0.25f);
        EXPECT_NEAR(m.read(), c.end, 1e-3f) << c.name;
        EXPECT_TRUE(completed) << c.name;
        EXPECT_FALSE(m.tween->IsActive()) << c.name;
    }
}

TEST(Shortcuts, AnOwnerDestroyedMidRunEndsTheTweenWithoutValueOrCallback) {
    for (const auto& c : Cases()) {
        // Each case runs twice: with destruction put off to the end of the frame, and with
        // destruction on the spot.
        for (bool immediate : {false, true}) {
            TestWorld world;
            Made m = c.make();
            m.tween->SetEase(Ease::Linear);
            int calls = 0;
            // Both callbacks raise the same counter, so a late update and a late completion are
            // caught alike.
            m.tween->OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
            world.StepFrames(2, 0.25f);
            const int before = calls;
            if (immediate)
                Object::DestroyImmediate(m.owner);
            else
                Object::Destroy(m.owner);  // at the end of this frame
            // Three more steps bring the clock to 1.25 s, past the tween's one second, so a tween
            // that had survived its owner would have completed by now.
            world.StepFrames(3, 0.25f);
            EXPECT_FALSE(m.tween->IsActive()) << c.name;
            // With the deferred destroy the owner still lives through the next step, which may add
            // one update; after an immediate destroy not even that one is allowed.
            EXPECT_LE(calls, before + (immediate ? 0 : 1)) << c.name << ": ran on after its owner went";
            EXPECT_EQ(Tweens::TotalActive(), 0) << c.name;
        }
    }
}

TEST(Shortcuts, StartValuesAreReadAtTheFirstUpdateAndNullObjectsMakeNoTween) {
    TestWorld world;
    auto* g = GameObject::CreateWith<RectTransform>("Group")->AddComponent<CanvasGroup>();
    auto t = S::FadeTo(g, 0, 1);
    t->SetEase(Ease::Linear).SetDelay(0.5f);
    world.Step(0.25f);
    g->SetAlpha(0.5f);  // still in its delay: this is where it starts from
    world.Step(0.25f);
    world.Step(0.5f);
    // The second step used up the delay and this one ran half of the second: from 0.5 to 0 that is
    // 0.25. Had the start been read when the tween was made, at alpha 1, it would be 0.5.
    EXPECT_NEAR(g->alpha(), 0.25f, 1e-5f);

    // The cast picks the overload, since a bare nullptr would fit several versions of FadeTo.
    EXPECT_EQ(S::FadeTo(static_cast<CanvasGroup*>(nullptr), 0, 1), nullptr);
    EXPECT_EQ(S::MoveTo(nullptr, {}, 1), nullptr);
    EXPECT_TRUE(world.Capture().Contains("no tween made"));
    // The one left is the group's own fade, still half way; the refused calls added nothing to the
    // count.
    EXPECT_EQ(Tweens::TotalActive(), 1);
}

TEST(Shortcuts, AShakeStaysWithinItsStrengthFadesAndEndsWhereItStarted) {
    TestWorld world;
    auto* t = GameObject::Create("Cam")->transform();
    t->SetLocalPosition({5, 5, 0});
    auto shake = S::ShakePosition(t, 1, {2, 1, 0}, 10, 90, false, true);
    // Sums of the distance from the start over the first and the last 25 frames; comparing sums
    // evens out the ups and downs of single frames.
    float firstHalf = 0, secondHalf = 0;
    for (int i = 0; i < 50; ++i) {
        world.Step(0.02f);
        Vector3 off = t->localPosition() - Vector3(5, 5, 0);
        // The strength limits each axis on its own, 2 for x and 1 for y. The small slack covers
        // float rounding when 5 is added and taken off again, while z, with strength 0, must not
        // move at all.
        EXPECT_LE(std::fabs(off.x), 2 + 1e-4f);
        EXPECT_LE(std::fabs(off.y), 1 + 1e-4f);
        EXPECT_EQ(off.z, 0);
        (i < 25 ? firstHalf : secondHalf) += off.magnitude();
    }
    EXPECT_GT(firstHalf, 0) << "it moved";
    EXPECT_LT(secondHalf, firstHalf) << "it fades out";
    world.Step(0.02f);  // past the end, whatever the sum of the frames rounded to
    // An exact comparison: the end has to put the start position back, not merely come close to
    // it.
    EXPECT_EQ(t->localPosition(), Vector3(5, 5, 0));
    EXPECT_FALSE(shake->IsActive());
}

TEST(Shortcuts, TheTimeScaleTweenRunsOnRealTime) {
    TestWorld world;
    auto t = S::TimeScaleTo(0, 1);
    t->SetEase(Ease::InQuad);
    bool done = false;
    t->OnComplete([&] { done = true; });
    world.StepFrames(2, 0.25f);
    // Half of the real second has passed, and InQuad turns progress 0.5 into 0.25 of the way from
    // 1 to 0.
    EXPECT_NEAR(Time::timeScale(), 0.75f, 1e-5f);  // 1 - 0.5^2
    world.StepFrames(2, 0.25f);                    // scaled time shrinks; real time does not
    EXPECT_TRUE(done);
    EXPECT_EQ(Time::timeScale(), 0);
}
