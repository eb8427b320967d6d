// The picker wheel on the frame clock: the mouse (Input) and the pointer events (EventSystem) are
// fed as a device feeds them, each frame's input latched before the events it causes.
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GuiEvents.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/widgets/AutoSizeLayoutScrollFlow.h"
#include "src/widgets/ScrollMechanic.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/src/widgets/ListFixture.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Engine;
using ListFixture::Rt;
using Quarn::AutoSizeLayoutScrollFlow;
using Quarn::ScrollMechanic;

namespace {

constexpr float kPitch = 27;
constexpr float kX = 100;    // the pointer's x, inside the wheel
constexpr float kDt = 0.1f;  // frame time

std::vector<std::string> Entries(int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back("item" + std::to_string(i));
    return out;
}

// A wheel 135 high (five rows fit, c = 3) at the screen's top-left, rows 27 high from a
// template whose first child is the label; linear curves; the root canvas converts pointer
// positions one to one.
struct WheelWorld {
    TestWorld world;
    EventSystem* events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* root = UiFixture::RootCanvas();
    GameObject* wheelGo = ListFixture::TopLeftBox("Wheel", root->transform(), 200, 135);
    ScrollMechanic* wheel = nullptr;
    RectTransform* content = nullptr;
    AutoSizeLayoutScrollFlow* flow = nullptr;
    int changes = 0;

    WheelWorld() {
        wheelGo->AddComponent<UI::Image>();
        wheel = wheelGo->AddComponent<ScrollMechanic>();
        GameObject* contentGo = GameObject::CreateWith<RectTransform>("Content", wheelGo->transform());
        content = Rt(contentGo);
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 0});
        flow = contentGo->AddComponent<AutoSizeLayoutScrollFlow>();
        GameObject* tmpl = GameObject::CreateWith<RectTransform>("Row", root->transform());
        Rt(tmpl)->SetAnchorMin({0.5f, 1});
        Rt(tmpl)->SetAnchorMax({0.5f, 1});
        GameObject* label = GameObject::CreateWith<RectTransform>("Label", tmpl->transform());
        label->AddComponent<UI::Text>();
        Rt(tmpl)->SetAnchoredPosition({5000, 5000});  // out of the way of the pointer
        wheel->templateValues = tmpl;
        wheel->contentTarget = content;
        wheel->contentSize = flow;
        wheel->targetCanvas = Rt(root);
        wheel->curve = AnimationCurve::Linear(0, 0, 1, 1);
        wheel->curveShift = AnimationCurve::Linear(0, 0, 1, 1);
        wheel->SetValueChangeListener(Quarn::BaseAction<>::From([this] { ++changes; }));
        wheel->preInit();
    }
    void Build(int n, bool infinite, int first = 0) {
        wheel->Initialize(Entries(n), infinite, first);
        world.Step(kDt);
    }
    float Offset() const { return content->anchoredPosition().y; }
    void SetOffset(float y) { content->SetAnchoredPosition({0, y}); }
    std::string Names() const {
        std::string out;
        for (int i = 0; i < wheel->rowCount(); ++i) out += (i ? " " : "") + wheel->GetRow(i)->name();
        return out;
    }
    UI::Text* Label(int row) const {
        return wheel->GetRow(row)->transform()->GetChild(0)->gameObject()->GetComponent<UI::Text>();
    }

    // The device's order: the mouse of a frame is latched, then its pointer events are sent.
    // With `finger` the input is touch 0, which the engine mirrors onto the mouse. An event
    // system that hands touches to the pointer events itself has seen pointer 0: then the
    // events are its own, and none are sent here.
    bool finger = false;
    bool Pumped() const { return finger && events->GetPointerData(0) != nullptr; }
    void Down(float y) {
        if (finger) {
            Input::BeginTouch(0, {kX, y});
        } else {
            Input::SetMousePosition({kX, y});
            Input::SetMouseButton(0, true);
        }
        world.Step(kDt);
        if (!Pumped()) events->InjectPointerDown({kX, y}, -1);
    }
    void MoveTo(float y) {
        if (finger)
            Input::MoveTouch(0, {kX, y});
        else
            Input::SetMousePosition({kX, y});
        world.Step(kDt);
        if (!Pumped()) events->InjectPointerMove({kX, y}, -1);
    }
    void Up() {
        const Vector2 at(Input::mousePosition().x, Input::mousePosition().y);
        if (finger)
            Input::EndTouch(0, at);
        else
            Input::SetMouseButton(0, false);
        world.Step(kDt);
        if (!Pumped()) events->InjectPointerUp(at, -1);
    }
    // Presses at y, begins a drag past the threshold and moves by dy in steps, holding still at
    // the end so that no inertia is left when released.
    void Drag(float y, float dy, int steps = 3, bool release = true) {
        Down(y);
        float start = y + (dy > 0 ? 12.0f : -12.0f);
        MoveTo(start);
        for (int i = 1; i <= steps; ++i) MoveTo(start + dy * static_cast<float>(i) / static_cast<float>(steps));
        MoveTo(start + dy);
        if (release) Up();
    }
};

}  // namespace

TEST(ScrollMechanic, BuildsTheRowsWithLeadingAndTrailingCopiesInWrapAroundMode) {
    struct Case {
        int n;
        bool infinite;
        const char* names;
        int padCount;
        bool elastic;
    };
    const Case cases[] = {
        {10, false, "0 1 2 3 4 5 6 7 8 9", 3, true},
        {10, true, "7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2", 3, false},
        {2, true, "0 1 0 1 0 1 0 1 0 1", 2, false},
        {0, true, "", 0, false},
    };
    for (const Case& k : cases) {
        WheelWorld w;
        w.Build(k.n, k.infinite);
        SCOPED_TRACE(::testing::Message() << "n " << k.n << " infinite " << k.infinite);
        EXPECT_EQ(w.Names(), k.names);
        EXPECT_EQ(w.wheel->padRows(), k.padCount);
        EXPECT_EQ(w.wheel->isElastic, k.elastic);
        EXPECT_EQ(w.content->childCount(), w.wheel->rowCount()) << "nothing else under the content";
        if (k.n == 0) {
            w.world.StepFrames(3, kDt);
            EXPECT_EQ(w.wheel->GetCurrentValue(), -1);
            EXPECT_EQ(w.changes, 0);
        } else {
            EXPECT_EQ(w.wheel->GetCurrentValue(), 0);
            EXPECT_EQ(w.Label(0)->text(), "item" + w.wheel->GetRow(0)->name());
        }
    }

    // Rebuilding: the old rows are gone at the end of the frame and never counted by the layout;
    // the content ends where the last row is centred.
    WheelWorld w;
    w.Build(10, false);
    w.wheel->Initialize(Entries(4), false, 0);
    EXPECT_EQ(w.wheel->rowCount(), 4);
    EXPECT_FLOAT_EQ(Rt(w.wheel->GetRow(0))->anchoredPosition().y, -67.5f);
    EXPECT_FLOAT_EQ(w.content->rect().height - 135, 3 * kPitch);
    w.world.Step(kDt);
    EXPECT_EQ(w.content->childCount(), 4);
}

TEST(ScrollMechanic, TheCentredRowRoundsHalvesToEvenAndOnlyUserMovesCallBack) {
    WheelWorld w;
    w.Build(10, false);
    w.wheel->ChangePosToIndex(3);
    w.world.Step(kDt);
    EXPECT_EQ(w.wheel->GetCurrentValue(), 3);
    EXPECT_EQ(w.changes, 0) << "a programmatic jump never calls back";
    EXPECT_FLOAT_EQ(w.Offset(), 3 * kPitch);

    for (float pitches : {1.5f, 2.5f}) {
        w.SetOffset(pitches * kPitch);
        w.world.Step(kDt);
        EXPECT_EQ(w.wheel->currentCenterIndex(), 2) << pitches;
    }

    // A drag up by one pitch from a resting row, by the mouse and by a finger: exactly one change.
    for (bool finger : {false, true}) {
        w.finger = finger;
        w.wheel->ChangePosToIndex(4);
        w.world.StepFrames(2, kDt);
        w.changes = 0;
        w.Drag(1850, kPitch);
        EXPECT_EQ(w.wheel->GetCurrentValue(), 5) << finger;
        EXPECT_EQ(w.changes, 1);
        w.world.StepFrames(40, kDt);
        EXPECT_NEAR(w.Offset(), 5 * kPitch, 0.01f) << "snapped onto the row";
        EXPECT_EQ(w.changes, 1);
    }
}

TEST(ScrollMechanic, AFlingCarriesOnByInertiaAndSettlesOnARow) {
    WheelWorld w;
    w.Build(30, false);
    w.Drag(1700, 60, 1, /*release*/ false);  // the last move is 60 in one frame
    w.MoveTo(1772 + 40);                     // and 40 more: inertia 40
    ASSERT_FLOAT_EQ(w.wheel->currentInertia(), 40);
    const float before = w.Offset();
    w.Up();
    EXPECT_FLOAT_EQ(w.Offset(), before + 40);
    EXPECT_FLOAT_EQ(w.wheel->currentInertia(), 40 * 0.6f) << "inertiaSense 4 at 0.1 s: 40 % less";

    // The wheel coasts while the inertia lasts, then eases onto the nearest row.
    float coastEnd = w.Offset();
    for (int i = 0; i < 60 && w.wheel->currentInertia() != 0; ++i) {
        coastEnd = w.Offset();
        w.world.Step(kDt);
    }
    w.world.StepFrames(40, kDt);
    const int value = w.wheel->GetCurrentValue();
    EXPECT_NEAR(value * kPitch, coastEnd, kPitch / 2 + 1) << "the row where the inertia died";
    EXPECT_GT(value, 5);
    EXPECT_NEAR(w.Offset(), value * kPitch, 0.01f);
}

TEST(ScrollMechanic, EndsResistElasticallyOrClampAndTheWheelScrolls) {
    {
        WheelWorld w;
        w.Build(10, false);
        w.Drag(1850, -150, 5, /*release*/ false);
        EXPECT_LT(w.Offset(), -30);
        EXPECT_GT(w.Offset(), -w.wheel->maxElastic) << "resistance grows to total at maxElastic";
        w.Up();
        w.world.StepFrames(60, kDt);
        EXPECT_NEAR(w.Offset(), 0, 0.01f) << "back onto the first row";
        EXPECT_EQ(w.wheel->GetCurrentValue(), 0);
    }
    {
        WheelWorld w;
        w.Build(10, false);
        w.wheel->isElastic = false;
        w.Drag(1850, -150, 5, false);
        EXPECT_FLOAT_EQ(w.Offset(), 0);
        w.Up();
        w.wheel->ChangePosToIndex(9);
        w.Drag(1700, 150, 5, false);
        EXPECT_FLOAT_EQ(w.Offset(), 9 * kPitch) << "clamped at the last row";
    }
    {
        // The mouse wheel while the pointer is over the wheel; the touchpad's scroll arrives as
        // a GUI event and reads one frame later.
        WheelWorld w;
        w.Build(10, false);
        w.wheel->isCanUseMouseWheel = true;
        w.events->InjectPointerMove({kX, 1850}, -1);  // hover: in the area
        Input::AddMouseScroll({0, 4});
        w.world.Step(kDt);
        EXPECT_FLOAT_EQ(w.Offset(), 2);
        EXPECT_FLOAT_EQ(w.wheel->currentInertia(), 2);
        w.wheel->isInvertMouseWheel = true;
        Input::AddMouseScroll({0, 4});
        w.world.Step(kDt);
        EXPECT_LT(w.Offset(), 2);
        GuiEvents::Post({GuiEventType::ScrollWheel, {0, -20}});
        w.world.Step(kDt);
        EXPECT_FLOAT_EQ(w.wheel->MouseScroll(), 0.5f * 2);
        GuiEvents::Post({GuiEventType::MouseDown, {}});
        w.world.Step(kDt);
        EXPECT_FLOAT_EQ(w.wheel->MouseScroll(), 0);
    }
}

TEST(ScrollMechanic, WrapsAroundToAnotherCopyOfTheSameEntry) {
    WheelWorld w;
    w.Build(10, true);
    EXPECT_FLOAT_EQ(w.Offset(), 3 * kPitch) << "the first entry of the main copy";
    w.world.Step(kDt);
    w.changes = 0;
    w.Drag(1850, -kPitch, 3, false);  // to offset 54, above the centre: below `middle`
    EXPECT_EQ(w.wheel->currentCenterIndex(), 12) << "jumped by one whole list";
    EXPECT_EQ(w.wheel->GetCurrentValue(), 9);
    EXPECT_EQ(w.changes, 1);
    w.Up();
    w.world.StepFrames(40, kDt);
    EXPECT_EQ(w.wheel->GetCurrentValue(), 9);
    // A jump lands on the main copy.
    w.wheel->ChangePosToIndex(1);
    w.world.Step(kDt);
    EXPECT_EQ(w.wheel->currentCenterIndex(), 4);
    EXPECT_EQ(w.changes, 1);
}

TEST(ScrollMechanic, StylesTheRowsInViewAndRestsOnItsValueWhenDisabled) {
    WheelWorld w;
    w.wheel->baseColor = Color(1, 0, 0, 1);
    w.wheel->lockColor = Color(0, 0, 1, 1);
    w.Build(10, false);
    w.wheel->SetLimitValue(1);
    w.world.Step(kDt);
    // Row 0 centred: full size and opaque; row 1 one pitch away; row 2 past the limit.
    EXPECT_EQ(w.Label(0)->fontSize(), 48);
    EXPECT_EQ(w.Label(0)->color(), Color(1, 0, 0, 1));
    const float o1 = 1 - kPitch / 67.5f;
    EXPECT_EQ(w.Label(1)->fontSize(), static_cast<int>(std::floor(48 * o1)));
    EXPECT_FLOAT_EQ(w.Label(1)->color().a, (o1 - 0.115f) / (1 - 0.115f));
    EXPECT_EQ(w.Label(1)->color().r, 1);
    EXPECT_EQ(w.Label(2)->color().b, 1) << "index 2 > limit 1";
    EXPECT_EQ(w.Label(2)->color().r, 0);
    EXPECT_FLOAT_EQ(Rt(w.Label(1)->gameObject())->anchoredPosition().y, (1 - o1) * 32) << "below the centre: up";

    // Without scaling: full size and opacity, the shift still applies.
    w.wheel->scaleByMove = false;
    w.world.Step(kDt);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(w.Label(row)->fontSize(), 48);
        EXPECT_EQ(w.Label(row)->color().a, 1);
    }
    EXPECT_FLOAT_EQ(Rt(w.Label(1)->gameObject())->anchoredPosition().y, (1 - o1) * 32);

    // Disabled between rows: it rests exactly on its value.
    w.SetOffset(2.3f * kPitch);
    w.world.Step(kDt);
    w.wheel->SetEnabled(false);
    EXPECT_EQ(w.Offset(), 2 * 2 * w.wheel->heightTemplate / 2);
    EXPECT_EQ(w.wheel->currentInertia(), 0);
}
