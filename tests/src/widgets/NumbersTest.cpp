// The number widgets: the shared number text, the rolling digits, the counting text and the boss
// health bars, on the frame clock.

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/widgets/BossBloodstrip.h"
#include "src/widgets/JumpNumber.h"
#include "src/widgets/NumberJump.h"
#include "src/widgets/NumberText.h"
#include "src/widgets/TextPointMove.h"
#include "src/widgets/TextSpacing.h"
#include "src/widgets/TmpJump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/src/widgets/EffectsWorld.h"

using Engine::GameObject;
using Engine::RectTransform;
using Engine::UI::Text;
using Quarn::BossBloodstrip;
using Quarn::JumpNumber;
using Quarn::NumberJump;

namespace {

// With this ease a count moves in proportion to time, so the values expected part way can be
// worked out by hand: 10 to 20 over 1 s reads 15 at 0.5 s.
constexpr int kLinear = 1;

Text* Label(const std::string& name, Engine::Transform* parent, const std::string& text = "") {
    auto* t = GameObject::CreateWith<RectTransform>(name, parent)->AddComponent<Text>();
    t->SetText(text);
    return t;
}

// A JumpNumber over `slots` slot children, each with a label resting at (0, 0).
JumpNumber* Digits(EffectsWorld& w, int slots) {
    // The slots are direct children of the row and each label is a child of its slot, so a test
    // can switch a slot or read a label's height on its own. Tests reach the slots by child index
    // and the labels through `textList`.
    GameObject* row = w.Box("Score", 0, 0, 300, 50, false);
    for (int i = 0; i < slots; ++i) {
        auto* slot = GameObject::CreateWith<RectTransform>("Slot" + std::to_string(i), row->transform());
        Label("Digit", slot->transform());
    }
    auto* j = row->AddComponent<JumpNumber>();
    j->easeType = kLinear;
    return j;
}

// Joins the labels in `textList` order, left to right, without trimming. Padding is part of what
// the tests compare: 5 on three slots must read as two spaces and a 5.
std::string Shown(const JumpNumber& j) {
    std::string s;
    for (const auto& t : j.textList) s += t->text();
    return s;
}

// `label` indexes `textList`, with 0 the leftmost digit, and isn't checked. It must be below the
// list's current size, which PlayAnim2 changes: six slots playing up to 20 leave two entries.
float Height(const JumpNumber& j, int label) {
    return static_cast<RectTransform*>(j.textList[static_cast<size_t>(label)]->transform())->anchoredPosition().y;
}

}  // namespace

TEST(NumberText, WholeNumbersPlainAndLargeOnesInExponentForm) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float value;
        const char* asFloat;
        const char* asDouble;
    } cases[] = {
        {0, "0", "0"},
        {5.9f, "5", "5"},
        {-0.25f, "-1", "-1"},
        {-4.5f, "-5", "-5"},
        {9999999, "9999999", "9999999"},
        {10000000, "1E+07", "10000000"},
        {12345678, "1.234568E+07", "12345678"},
        {-2.5e9f, "-2.5E+09", "-2500000000"},
        {1e20f, "1E+20", "1.00000002004088E+20"},
        {nan, "NaN", "NaN"},
        {inf, "Infinity", "Infinity"},
        {-inf, "-Infinity", "-Infinity"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Quarn::NumberText::FloatText(c.value), c.asFloat) << c.value;
        EXPECT_EQ(Quarn::NumberText::DoubleText(c.value), c.asDouble) << c.value;
    }
    // The two sides of DoubleText's limit: fifteen nines are still written out in full, and the
    // next whole number, 1e15, is the first in exponent form.
    EXPECT_EQ(Quarn::NumberText::DoubleText(1e15), "1E+15");
    EXPECT_EQ(Quarn::NumberText::DoubleText(999999999999999.0), "999999999999999");
}

// Surrounding spaces, one leading sign and an exponent are accepted. Empty text, trailing letters
// and doubled signs are refused, and so are NaN and Infinity, although the writing side can
// produce both.
TEST(NumberText, ReadsOnlyFiniteNumbers) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"120", true, 120}, {" -7.5 ", true, -7.5}, {"+3", true, 3},        {"1E+07", true, 1e7}, {"", false, 0},
        {"12a", false, 0},  {"NaN", false, 0},      {"Infinity", false, 0}, {"--1", false, 0},    {"+-1", false, 0},
    };
    for (const Case& c : cases) {
        // -99 is the value of no case, so finding it afterwards proves that a refused read left
        // the caller's variable alone.
        double v = -99;
        EXPECT_EQ(Quarn::NumberText::ReadNumberText(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        } else {
            EXPECT_EQ(v, -99) << c.text;
        }
    }
}

// The shown number is the running value rounded down and padded on the left to three places. Half
// way from 5 to 120 is 62.5, shown as 62; half way from 9 to 10 is still 9; half way from 3 to -4
// is -0.5, shown as -1. Crossing from 99 to 100 or back must not shift the columns.
TEST(JumpNumber, CountsThroughCarriesOnFixedSlots) {
    struct Case {
        float from, to;
        const char* start;
        const char* half;
        const char* end;
    } cases[] = {
        {5, 120, "  5", " 62", "120"},  {9, 10, "  9", "  9", " 10"}, {99, 100, " 99", " 99", "100"},
        {100, 99, "100", " 99", " 99"}, {10, 9, " 10", "  9", "  9"}, {3, -4, "  3", " -1", " -4"},
    };
    for (const Case& c : cases) {
        EffectsWorld w;
        JumpNumber* j = Digits(w, 3);
        j->PlayAnim(c.from, c.to);
        // A frame of no length shows the starting value before any of the count's time has passed.
        w.world.Step(0);
        EXPECT_EQ(Shown(*j), c.start) << c.from << " -> " << c.to;
        w.world.Step(0.25f);
        EXPECT_EQ(Shown(*j), c.half) << c.from << " -> " << c.to;
        // Five frames of 0.05 s add the second 0.25 s, which brings the count to its end value.
        w.world.StepFrames(5, 0.05f);
        EXPECT_EQ(Shown(*j), c.end) << c.from << " -> " << c.to;
    }
}

// A label's delay grows by one `jumpInterval` for each place it stands from the right: 0, 0.2 and
// 0.4 s for labels 2, 1 and 0. Playing 7 to 7 shows that the hops don't depend on a digit
// changing.
TEST(JumpNumber, RightmostDigitHopsFirstEvenForTheSameValue) {
    EffectsWorld w;
    JumpNumber* j = Digits(w, 3);
    j->jumpInterval = 0.2f;
    j->PlayAnim(7, 7);
    w.world.Step(0);  // label 2's delay of 0 ends; its hop moves from the next frame
    w.world.Step(0.1f);
    EXPECT_GT(Height(*j, 2), 0);
    EXPECT_EQ(Height(*j, 1), 0);
    w.world.Step(0.1f);  // 0.2 s: label 1's delay ends
    // At 0.3 s label 1 has been in the air for 0.1 s, while label 0 has another 0.1 s to wait.
    w.world.Step(0.1f);
    EXPECT_GT(Height(*j, 1), 0);
    EXPECT_EQ(Height(*j, 0), 0);
    // Long enough for the last hop to land. The heights are then compared exactly, because a
    // finished hop must put its label back at rest and not merely near it.
    w.world.StepSeconds(1.5f, 0.05f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Height(*j, i), 0);
    EXPECT_EQ(Shown(*j), "  7");
}

// Samples one label's height on short frames and collects the peaks, so the order, the number and
// the heights of the hops are checked without relying on their exact timing.
TEST(JumpNumber, SecondHopFollowsTheFirst) {
    EffectsWorld w;
    JumpNumber* j = Digits(w, 1);
    j->hasSecondJump = true;
    j->jumpInterval = 0;
    j->PlayAnim(1, 1);
    // The highest point of each hop, and the frame it was reached on (0.01 s frames).
    std::vector<float> tops;
    bool rising = false;
    float last = 0;
    for (int frame = 0; frame < 150; ++frame) {
        w.world.Step(0.01f);
        const float h = Height(*j, 0);
        if (h > last) rising = true;
        // A top is known one frame late, when the height first drops. Clearing `rising` records
        // each hop once, and level frames before, between or after the hops add nothing.
        if (h < last && rising) {
            tops.push_back(last);
            rising = false;
        }
        last = h;
    }
    ASSERT_EQ(tops.size(), 2u);
    // A frame rarely falls exactly on the peak, so half a unit is allowed. The first hop is the
    // high one, and the lower second one ends with the label exactly at rest.
    EXPECT_NEAR(tops[0], 50, 0.5f);
    EXPECT_NEAR(tops[1], 20, 0.5f);
    EXPECT_EQ(last, 0);
}

// Starts a second play while the first still has its count and its hops running. Anything left
// over from the first would overwrite the new text or move a label that the new play is still
// holding back.
TEST(JumpNumber, NewPlayStopsTheDelaysHopsAndCountOfTheLastOne) {
    EffectsWorld w;
    JumpNumber* j = Digits(w, 3);
    // A count of 1 s and no interval between labels keep the first play busy on all three digits
    // when it is interrupted 0.1 s in.
    j->numberChangeTime = 1;
    j->jumpInterval = 0;
    j->PlayAnim(0, 999);
    w.world.Step(0);
    w.world.Step(0.1f);
    const float midAir = Height(*j, 0);
    ASSERT_GT(midAir, 0);

    j->jumpInterval = 2;  // label 0 of the new play waits 4 s
    j->numberChangeTime = 0.2f;
    j->PlayAnim(5, 5);
    // One second outlasts the new 0.2 s count and also the point where the old count would have
    // written 999, but is far short of label 0's 4 s delay. A change in that label's height could
    // then come only from the old hop.
    w.world.StepSeconds(1, 0.05f);
    EXPECT_EQ(Shown(*j), "  5");             // the old count no longer writes
    EXPECT_FLOAT_EQ(Height(*j, 0), midAir);  // the old hop never lands
}

// PlayAnim2 takes its width from the value it counts to: 20 needs two slots and 1234 needs four.
// Slots beyond that are switched off, shorter numbers on the way are padded on the right, and the
// hops run from left to right, the reverse of PlayAnim.
TEST(JumpNumber, FittedWidthUsesExactlyTheSlotsOfTheNewValue) {
    EffectsWorld w;
    JumpNumber* j = Digits(w, 6);
    j->PlayAnim2(3, 20);
    ASSERT_EQ(j->textList.size(), 2u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(j->transform()->GetChild(i)->gameObject()->activeSelf(), i < 2) << i;
    w.world.Step(0);
    EXPECT_EQ(Shown(*j), "3 ");  // right-padded
    w.world.Step(0.05f);
    EXPECT_GT(Height(*j, 0), 0);  // leftmost first
    EXPECT_EQ(Height(*j, 1), 0);
    w.world.StepSeconds(1, 0.05f);
    EXPECT_EQ(Shown(*j), "20");

    // The earlier play switched slot 3 off, so a wider value has to switch slots on again as well
    // as lengthen `textList`.
    j->PlayAnim2(20, 1234);
    EXPECT_EQ(j->textList.size(), 4u);
    EXPECT_TRUE(j->transform()->GetChild(3)->gameObject()->activeSelf());
}

// 12345 on three slots shows 123, its leading digits. The count writes on many frames during this
// second, yet exactly one warning is expected, so the message must not repeat with each write.
TEST(JumpNumber, TextWiderThanTheSlotsShowsItsFirstCharacters) {
    EffectsWorld w;
    JumpNumber* j = Digits(w, 3);
    j->PlayAnim(0, 12345);
    w.world.StepSeconds(1, 0.05f);
    EXPECT_EQ(Shown(*j), "123");
    EXPECT_EQ(w.world.Capture().Count(Engine::LogLevel::Warning), 1u);

    j->PlayAnim2(0, 12345);  // five digits on three slots
    w.world.StepSeconds(1, 0.05f);
    EXPECT_EQ(Shown(*j), "123");
}

// JumpNumber reads its start from the label's own text, here 10, and so depends on that text being
// a number.
TEST(NumberJump, CountsTheLabelsNumber) {
    EffectsWorld w;
    auto* n = w.Box("Gold", 0, 0, 100, 30, false)->AddComponent<NumberJump>();
    n->numberText = Engine::Ref<Text>(Label("Value", n->transform(), "10"));
    n->duration = 1;
    n->easeType = kLinear;
    n->JumpNumber(20);
    w.world.Step(0.5f);
    EXPECT_EQ(n->numberText->text(), "15");
    w.world.StepSeconds(1, 0.1f);
    EXPECT_EQ(n->numberText->text(), "20");

    // Unreadable text gives no start to count from. The call logs it, leaves the label as it is
    // and keeps the old score of 20 from the finished count, not the 50 asked for.
    n->numberText->SetText("abc");
    n->JumpNumber(50);
    w.world.StepSeconds(1, 0.1f);
    EXPECT_EQ(n->numberText->text(), "abc");
    EXPECT_TRUE(w.world.Capture().Contains("\"abc\" is not a number"));
    EXPECT_FLOAT_EQ(n->oldScore(), 20);
}

// JumpNumber2 can't read its start back from a label that carries a prefix, so it uses the kept
// score. With 50 kept, half way to 150 is 100, whatever the label said before; counting from 9999
// would give a very different number.
TEST(NumberJump, PrefixedCountRunsFromTheKeptValueNotTheLabel) {
    EffectsWorld w;
    auto* n = w.Box("Gold", 0, 0, 100, 30, false)->AddComponent<NumberJump>();
    n->numberText = Engine::Ref<Text>(Label("Value", n->transform(), "9999"));
    n->duration = 1;
    n->easeType = kLinear;
    n->SetOldScore(50);
    n->JumpNumber2(150, "Gold ");
    w.world.Step(0.5f);
    EXPECT_EQ(n->numberText->text(), "Gold 100");
    w.world.StepSeconds(1, 0.1f);
    EXPECT_EQ(n->numberText->text(), "Gold 150");
    EXPECT_FLOAT_EQ(n->oldScore(), 150);

    // Counting again restarts from what is shown.
    n->JumpNumber2(350, "");
    w.world.Step(0.5f);
    EXPECT_EQ(n->numberText->text(), "250");
    // Interrupts the count from 150 to 350 at its middle. Aiming at the 250 already shown makes a
    // wrong start visible: a count that began from 150 or 350 would show that number on the frame
    // of no length.
    n->JumpNumber2(250, "");
    w.world.Step(0);
    EXPECT_EQ(n->numberText->text(), "250");
}

namespace {

// Plain pointers to objects made in one EffectsWorld. They own nothing and are to be used only
// while that world is alive.
struct BarParts {
    BossBloodstrip* boss = nullptr;
    Engine::UI::Image* bar = nullptr;
    Engine::UI::Image* beneath = nullptr;
    Text* count = nullptr;
};

BarParts MakeBars(EffectsWorld& w) {
    BarParts p;
    GameObject* go = w.Box("Boss", 0, 0, 400, 40, false);
    p.boss = go->AddComponent<BossBloodstrip>();
    // The front bar is the one whose fill is measured, so it is made a filled image. The bar
    // beneath is checked only for being shown or hidden.
    p.bar = w.Box("Bar", 0, 0, 400, 40)->GetComponent<Engine::UI::Image>();
    p.bar->SetType(Engine::UI::Image::Type::Filled);
    p.beneath = w.Box("Bar2", 0, 0, 400, 40)->GetComponent<Engine::UI::Image>();
    p.count = Label("Count", go->transform());
    // The component gets its parts through these references, so they have to be set before
    // InitBlood is called.
    p.boss->currentBar = Engine::Ref<Engine::UI::Image>(p.bar);
    p.boss->currentBar2 = Engine::Ref<Engine::UI::Image>(p.beneath);
    p.boss->countText = Engine::Ref<Text>(p.count);
    return p;
}

struct Bars : BarParts {
    EffectsWorld w;
    // The base part is constructed before the member `w`, so MakeBars can't run in the initialiser
    // list. The parts are assigned here, once the world exists.
    Bars() { static_cast<BarParts&>(*this) = MakeBars(w); }
    // Frames of 0.05 s until the bars stop (at most 20 s).
    int Settle() {
        // The cap of 400 frames makes a bar that never stops end in a failed check instead of a
        // hang. One more frame runs after the loop in either case and isn't included in the
        // returned number.
        int frames = 0;
        while (boss->isHPMove && frames < 400) {
            w.world.Step(0.05f);
            ++frames;
        }
        w.world.Step(0.05f);
        return frames;
    }
};

}  // namespace

// Each bar holds maximum / bars, 100 here. Losing 250 of 300 leaves 50: bar 1, half full. Gaining
// 150 on 300 reaches 450, bar 5 half full, so healing may pass the starting number of bars. At an
// exact border the direction decides: a loss stops on the old bar at 0, a gain on the bar at 1.
// Speed is 1 plus 0.2 for each bar crossed, so two bars give 1.4; 29 would give 6.8 and are held
// at 3.
TEST(BossBloodstrip, ChangeTargetsTheRightBarAndSpeed) {
    struct Case {
        float maxHP;
        int bars;
        float before;  // a first change, settled
        float change;
        int targetCount;
        float finalFill;
        float nowBlood;
        float speed;
    } cases[] = {
        {300, 3, 0, -100, 3, 0, 0, 1},         // a whole bar from full ends on an empty bar
        {300, 3, 0, -50, 3, 0.5f, 50, 1},      // within the bar
        {300, 3, 0, -250, 1, 0.5f, 50, 1.4f},  // two bars down
        {300, 3, 0, -1000, 1, 0, 0, 1.4f},     // past the last bar: one empty bar
        {300, 3, 0, 150, 5, 0.5f, 50, 1.4f},   // healed from full
        {300, 3, -50, 150, 4, 1, 100, 1.2f},   // healed from half
        {3000, 30, 0, -2950, 1, 0.5f, 50, 3},  // far: the speed is clamped to maxSpeed
    };
    for (const Case& c : cases) {
        Bars b;
        b.boss->InitBlood(c.maxHP, c.bars);
        // Zero means no earlier change. Otherwise that change is run to its end first, so that the
        // second one starts from bars at rest.
        if (c.before != 0) {
            b.boss->ChangeHP(c.before);
            b.Settle();
        }
        b.boss->ChangeHP(c.change);
        // No frame is stepped after the change: ChangeHP must have the whole target ready when it
        // returns, and the following frames only move the bars towards it.
        EXPECT_EQ(b.boss->targetCount, c.targetCount) << c.change;
        EXPECT_FLOAT_EQ(b.boss->finalTargetValue, c.finalFill) << c.change;
        EXPECT_FLOAT_EQ(b.boss->nowBlood, c.nowBlood) << c.change;
        EXPECT_FLOAT_EQ(b.boss->curSpeed, c.speed) << c.change;
        EXPECT_TRUE(b.boss->isHPMove);
    }
}

// Follows one bar set through a loss across a border, a loss past zero and a gain across a border,
// each starting where the last one stopped.
TEST(BossBloodstrip, DrainsBarByBarThenFillsAndWraps) {
    Bars b;
    b.boss->InitBlood(300, 3);
    EXPECT_FLOAT_EQ(b.bar->fillAmount(), 1);
    EXPECT_EQ(b.count->text(), "x3");

    b.boss->ChangeHP(-150);  // to half of the second bar, 1.2 bars a second
    // A loss of 150 crosses one bar, so the speed is 1.2 and a frame of 0.05 s takes off 0.06.
    // After four frames the fill is 0.76 and the third bar is still the one draining.
    b.w.world.StepFrames(4, 0.05f);
    EXPECT_NEAR(b.bar->fillAmount(), 1 - 4 * 0.06f, 1e-5f);
    EXPECT_EQ(b.boss->count, 3);
    b.Settle();
    EXPECT_EQ(b.boss->count, 2);
    EXPECT_FLOAT_EQ(b.bar->fillAmount(), 0.5f);
    EXPECT_EQ(b.count->text(), "x2");
    EXPECT_TRUE(b.beneath->gameObject()->activeSelf());

    b.boss->ChangeHP(-500);  // past the last bar
    b.Settle();
    EXPECT_EQ(b.boss->count, 1);
    EXPECT_FLOAT_EQ(b.bar->fillAmount(), 0);
    // On the last bar the multiplier is blank instead of x1, and the bar beneath is hidden because
    // there is no further bar to show.
    EXPECT_EQ(b.count->text(), "");
    EXPECT_FALSE(b.beneath->gameObject()->activeSelf());

    b.boss->ChangeHP(150);  // a bar and a half up: climbs, wraps to 0 and goes on
    // Steps by hand instead of calling Settle, because the wrap can be seen only between frames. A
    // frame adds 0.06, so the first fill on bar 2 is below 0.1 and can't be missed.
    bool wrapped = false;
    for (int i = 0; i < 100 && b.boss->isHPMove; ++i) {
        b.w.world.Step(0.05f);
        if (b.boss->count == 2 && b.bar->fillAmount() < 0.1f) wrapped = true;
    }
    EXPECT_TRUE(wrapped);
    EXPECT_EQ(b.boss->count, 2);
    EXPECT_FLOAT_EQ(b.bar->fillAmount(), 0.5f);
}

// A bar count of 0 would leave nothing to divide the maximum by, so it is refused with a message
// and `isInit` stays false. A maximum of 0 or less is accepted, but shows an empty bar.
TEST(BossBloodstrip, EmptyMaximumShowsEmptyAndBadCountIsRefused) {
    Bars b;
    b.boss->InitBlood(100, 0);
    EXPECT_FALSE(b.boss->isInit);
    EXPECT_TRUE(b.w.world.Capture().Contains("InitBlood with 0 bars"));

    // With a maximum of 0 a bar holds no blood, and dividing 0 by 0 gives NaN, which would then
    // spread into the fill. Neither a loss nor a gain may change the empty bar or the count of 3.
    for (float maxHP : {0.0f, -50.0f}) {
        b.boss->InitBlood(maxHP, 3);
        EXPECT_FLOAT_EQ(b.bar->fillAmount(), 0);
        b.boss->ChangeHP(-10);
        b.boss->ChangeHP(25);
        EXPECT_FALSE(std::isnan(b.boss->finalTargetValue));
        EXPECT_FLOAT_EQ(b.boss->nowBlood, 0);
        b.Settle();
        EXPECT_FLOAT_EQ(b.bar->fillAmount(), 0);
        EXPECT_EQ(b.boss->count, 3);
    }
}

// Runs the counters and bars from Lua, setting fields, calling methods and reading the results
// back, so a field or method that isn't reachable from scripts shows up here.
TEST(NumbersScript, ScriptsDriveTheCountersAndBars) {
    EffectsWorld w;
    JumpNumber* j = Digits(w, 3);
    auto* n = w.Box("Gold", 0, 0, 100, 30, false)->AddComponent<NumberJump>();
    n->numberText = Engine::Ref<Text>(Label("Value", n->transform(), "0"));
    BarParts b = MakeBars(w);
    w.Give("digits", j);
    w.Give("gold", n);
    w.Give("boss", b.boss);
    // The results are read before any frame runs. The boss has 200 in two bars, so losing 50
    // targets bar 2 at 0.5 with 50 left in it. The first fields show the three labels and their
    // three positions, with four tweens.
    EXPECT_EQ(w.Lua(R"(
        f = function(x) return string.format("%g", x) end
        digits.numberChangeTime = 0.2; digits.easeType = 1; digits.jumpInterval = 0.05
        digits.hasSecondJump = true; digits.jumpPower = 30; digits.jumpTime = 0.25
        digits.jumpPower2 = 10; digits.jumpTime2 = 0.125
        digits:PlayAnim(0, 42)
        gold.duration = 0.2; gold.easeType = 1; gold:SetOldScore(10); gold:JumpNumber2(30, "G")
        boss.minSpeed = 1; boss.maxSpeed = 2; boss:InitBlood(200, 2); boss:ChangeHP(-50)
        return table.concat({tostring(digits.isInit), #digits.textList, #digits.posList, #digits.tweenList,
            boss.targetCount, f(boss.finalTargetValue), f(boss.nowBlood), tostring(boss.isHPMove)}, " ")
    )"),
              "true 3 3 4 2 0.5 50 true");
    w.world.StepSeconds(1, 0.05f);
    // Lua lists start at 1, so entries 2 and 3 are the last two digits; the first slot holds the
    // padding. One second is enough for the boss too, which needs 0.5 s for half a bar at speed 1.
    EXPECT_EQ(w.Lua(R"(
        return table.concat({digits.textList[2].text .. digits.textList[3].text, f(digits.posList[1].y),
            gold.numberText.text, boss.count, f(boss.curSpeed), tostring(boss.isInit), f(boss.oneBarBlood),
            f(boss.nowTargetValue), boss.countText.text, f(boss.currentBar.fillAmount),
            tostring(boss.currentBar2 ~= nil)}, " ")
    )"),
              "42 0 G30 2 1 true 100 0.5 x2 0.5 true");
    // Setting the count to 1 and calling Update blanks the multiplier, which is why the expected
    // text begins with a space. PlayAnim2 towards 7 leaves one label in the list. The remaining
    // fields must read back as the first script set them.
    EXPECT_EQ(w.Lua(R"(
        boss.count = 1; boss:Update()
        gold.numberText.text = "30"; gold:JumpNumber(5)
        digits:PlayAnim2(0, 7)
        return table.concat({boss.countText.text, #digits.textList, f(digits.jumpPower2), f(digits.jumpTime2),
            f(digits.jumpPower), f(digits.jumpTime), f(digits.jumpInterval), tostring(digits.hasSecondJump),
            f(digits.numberChangeTime), digits.easeType, gold.easeType, f(gold.duration), f(boss.minSpeed),
            f(boss.maxSpeed), tostring(boss.countText ~= nil)}, " ")
    )"),
              " 1 10 0.125 30 0.25 0.05 true 0.2 1 1 0.2 1 2 true");
    w.world.StepSeconds(1, 0.05f);
    EXPECT_EQ(w.Lua("return digits.textList[1].text .. ' ' .. gold.numberText.text"), "7 5");
}

namespace {

// A label at font size 10 in a 400-wide box, and its quads as built without effects.
struct Lettering {
    EffectsWorld w;
    Text* text = nullptr;
    std::vector<Engine::UI::UIVertex> plain;

    explicit Lettering(const std::string& s, Engine::UI::TextAnchor a = Engine::UI::TextAnchor::UpperLeft) {
        text = w.Box("Label", 0, 0, 400, 100, false)->AddComponent<Text>();
        text->SetFontSize(10);
        text->SetAlignment(a);
        text->SetText(s);
        // Taken before a test adds an effect, so this is the baseline from which the moved
        // vertices are measured.
        plain = Build();
    }
    // Rebuilds at once instead of waiting for a frame, and returns a copy, so the result of an
    // earlier build survives the next one.
    std::vector<Engine::UI::UIVertex> Build() {
        text->Rebuild();
        return text->mesh().vertices;
    }
    // Smallest and largest x of quads [from, to).
    static std::pair<float, float> Span(const std::vector<Engine::UI::UIVertex>& v, int from, int to) {
        float lo = 1e9f, hi = -1e9f;
        for (int i = from * 4; i < to * 4; ++i) {
            lo = std::min(lo, v[static_cast<size_t>(i)].position.x);
            hi = std::max(hi, v[static_cast<size_t>(i)].position.x);
        }
        return {lo, hi};
    }
};

}  // namespace

// A character moves by its place in the line times the spacing: in "a b" the b is at place 2 and
// moves 4, although it is the second quad. Places count characters, not bytes, so the Chinese text
// moves 0, 1 and 2.
TEST(TextSpacing, MovesEachCharacterByItsPlaceInTheLine) {
    struct Case {
        const char* text;
        float spacing;
        std::vector<float> moved;  // per quad
    } cases[] = {
        {"abc", 0, {0, 0, 0}},       {"abc", 2, {0, 2, 4}},
        {"abc", -1, {0, -1, -2}},    {"a b", 2, {0, 4}},  // the space has no quad but takes a place
        {"ab\ncd", 3, {0, 3, 0, 3}},                      // every line starts again
        {"中文字", 1, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        Lettering l(c.text);
        l.text->gameObject()->AddComponent<Quarn::TextSpacing>()->_textSpacing = c.spacing;
        const auto built = l.Build();
        // Stops the case here on a wrong count, since the loop reads one expected move for each
        // four vertices and would run past the list.
        ASSERT_EQ(built.size(), c.moved.size() * 4) << c.text;
        for (size_t i = 0; i < built.size(); ++i) {
            EXPECT_FLOAT_EQ(built[i].position.x - l.plain[i].position.x, c.moved[i / 4]) << c.text << " vertex " << i;
            EXPECT_EQ(built[i].position.y, l.plain[i].position.y);
        }
    }
}

// Spacing makes a line wider by one gap fewer than it has characters: 4 for "ab" and 12 for
// "cdef". The alignment decides which point must stay put while the line grows.
TEST(TextSpacing, CentredAndRightAlignedLinesKeepTheirPlace) {
    using Engine::UI::TextAnchor;
    for (TextAnchor a :
         {TextAnchor::UpperCenter, TextAnchor::MiddleCenter, TextAnchor::LowerCenter, TextAnchor::UpperRight,
          TextAnchor::MiddleRight, TextAnchor::LowerRight, TextAnchor::UpperLeft}) {
        Lettering l("ab\ncdef", a);
        l.text->gameObject()->AddComponent<Quarn::TextSpacing>()->_textSpacing = 4;
        const auto built = l.Build();
        // The anchors run left, centre, right within each row, so the remainder by 3 gives the
        // column whatever the row.
        const int column = static_cast<int>(a) % 3;
        for (auto [from, to, grown] : {std::tuple{0, 2, 4.0f}, std::tuple{2, 6, 12.0f}}) {
            auto [lo0, hi0] = Lettering::Span(l.plain, from, to);
            auto [lo, hi] = Lettering::Span(built, from, to);
            EXPECT_FLOAT_EQ(hi - lo, hi0 - lo0 + grown) << static_cast<int>(a);
            // For a centred line the sums of both ends are compared, which is twice the shift of
            // the middle and so is 0 when the middle stays.
            const float kept = column == 0 ? lo - lo0 : column == 1 ? (lo + hi) - (lo0 + hi0) : hi - hi0;
            EXPECT_NEAR(kept, 0, 1e-4f) << "left keeps its start, centre its middle, right its end";
        }
    }
}

// The effect is put on an image's object. The missing text is reported when the mesh is rebuilt,
// so the rebuild is needed before the log is checked.
TEST(TextSpacing, NeedsATextLabel) {
    EffectsWorld w;
    Engine::GameObject* go = w.Box("Icon", 0, 0, 10, 10);
    go->AddComponent<Quarn::TextSpacing>();
    auto* image = go->GetComponent<Engine::UI::Image>();
    image->Rebuild();
    EXPECT_TRUE(w.world.Capture().Contains("Missing Text component"));
}

// The first two vertices of a quad are its upper corners. They move by `spacing` and the lower two
// stay, which slants the letter without shifting its foot.
TEST(TextPointMove, LeansTheUpperCorners) {
    Lettering l("ab");
    auto* lean = l.text->gameObject()->AddComponent<Quarn::TextPointMove>();
    lean->spacing = 3;
    const auto built = l.Build();
    ASSERT_EQ(built.size(), 8u);
    for (size_t i = 0; i < built.size(); ++i)
        EXPECT_FLOAT_EQ(built[i].position.x - l.plain[i].position.x, i % 4 < 2 ? 3.0f : 0.0f) << i;

    // A disabled effect must leave no trace: the next build starts from the plain quads, not from
    // the ones already leaned.
    lean->SetEnabled(false);
    const auto off = l.Build();
    for (size_t i = 0; i < off.size(); ++i) EXPECT_EQ(off[i].position.x, l.plain[i].position.x);
}

TEST(TextEffectsScript, ScriptsSetTheEffectsAndReadLines) {
    Lettering l("ab");
    auto* spacing = l.text->gameObject()->AddComponent<Quarn::TextSpacing>();
    auto* lean = l.text->gameObject()->AddComponent<Quarn::TextPointMove>();
    l.w.Give("spacing", spacing);
    l.w.Give("lean", lean);
    // A line of three characters starting at vertex 6 covers 18 vertices, six to a character, so
    // it ends at 23.
    EXPECT_EQ(l.w.Lua(R"(
        local line = CS.Quarn.Line(6, 3)
        spacing._textSpacing = 5; lean.spacing = 1; lean._textSpacing = 2
        return table.concat({line.StartVertexIndex, line.EndVertexIndex, line.VertexCount,
            string.format("%g %g %g", spacing._textSpacing, lean.spacing, lean._textSpacing),
            tostring(spacing:IsActive()), tostring(lean.graphic ~= nil)}, " ")
    )"),
              "6 23 18 5 1 2 true true");
    // Both effects add up on b: vertex 4 is an upper corner and moves 5 + 1, vertex 6 a lower one
    // and moves 5.
    const auto built = l.Build();
    EXPECT_FLOAT_EQ(built[4].position.x - l.plain[4].position.x, 6);  // b: spacing 5, leaned by 1
    EXPECT_FLOAT_EQ(built[6].position.x - l.plain[6].position.x, 5);
    // An empty mesh has to pass through both effects and come out empty.
    EXPECT_EQ(l.w.Lua("local vh = CS.Engine.UI.VertexHelper() spacing:ModifyMesh(vh) lean:ModifyMesh(vh) "
                      "return vh.currentVertCount"),
              "0");
}

namespace {

// A wave over "a b" (three characters, the space without a quad) at font size 10.
struct Wave {
    EffectsWorld w;
    Engine::UI::MeshText* text = nullptr;
    Quarn::TmpJump* wave = nullptr;
    std::vector<Engine::UI::UIVertex> rest;

    explicit Wave(const std::string& s = "a b") {
        GameObject* go = w.Box("Title", 0, 0, 400, 100, false);
        text = go->AddComponent<Engine::UI::MeshText>();
        text->SetFontSize(10);
        text->SetText(s);
        // The vertices have to exist before the next line copies them as the rest position. For
        // empty text that copy is empty too, so Lift can't be used there.
        text->ForceMeshUpdate();
        rest = text->meshVertices(0);
        wave = go->AddComponent<Quarn::TmpJump>();
        wave->tmp = Engine::Ref<Engine::UI::MeshText>(text);
        wave->jumpHeight = 40;
        wave->jumpTime = 0.4f;
        wave->jumpInterval = 0.2f;
    }
    // Height of character quad q above its rest (the same for its four corners).
    float Lift(int q) const {
        // `q` counts quads, so in "a b" the b is quad 1 although it is character 2. The other
        // three corners are compared as well, because a hop must move the letter without bending
        // it.
        const auto& v = text->meshVertices(0);
        const float h = v[static_cast<size_t>(q * 4)].position.y - rest[static_cast<size_t>(q * 4)].position.y;
        for (int k = 1; k < 4; ++k)
            EXPECT_FLOAT_EQ(
                v[static_cast<size_t>(q * 4 + k)].position.y - rest[static_cast<size_t>(q * 4 + k)].position.y, h);
        return h;
    }
};

}  // namespace

TEST(TmpJump, CharactersHopInAWaveOnFreshVertices) {
    Wave wv;
    wv.wave->PlayAnim();
    EXPECT_TRUE(wv.wave->isPlay);
    // Frames of 0.1 s: 'a' (quad 0) waits 0, the space 0.2 s, 'b' (quad 1, character 2) 0.4 s.
    struct Frame {
        float a, b;
    } frames[] = {
        {0, 0},   // 'a''s delay ends; its hop moves from the next frame
        {-1, 0},  // rising
        {40, 0},  // at the top (0.2 s up)
        {-1, 0},  // falling; 'b''s delay ends
        {0, -1},  // 'a' back down
        {0, 40}, {0, -1},
    };
    int f = 0;
    for (const Frame& want : frames) {
        wv.w.world.Step(0.1f);
        const float a = wv.Lift(0), b = wv.Lift(1);
        // -1: somewhere between the rest and the top
        EXPECT_TRUE(want.a < 0 ? a > 0 && a < 40 : std::fabs(a - want.a) < 1e-3f) << "frame " << f << " a " << a;
        EXPECT_TRUE(want.b < 0 ? b > 0 && b < 40 : std::fabs(b - want.b) < 1e-3f) << "frame " << f << " b " << b;
        ++f;
    }
    // Runs past the end of the wave, which lasts `jumpTime` plus one interval for each character:
    // 0.4 + 3 * 0.2 = 1 s.
    wv.w.world.StepSeconds(1, 0.1f);
    EXPECT_FALSE(wv.wave->isPlay);
    EXPECT_NEAR(wv.Lift(1), 0, 1e-3f);
}

TEST(TmpJump, NewWaveStopsTheOldAndSpaceStartsOne) {
    Wave wv;
    wv.wave->PlayAnim();
    wv.w.world.StepFrames(3, 0.1f);
    ASSERT_GT(wv.Lift(0), 0);
    wv.wave->jumpInterval = 5;  // the new wave's 'a' hops at once, 'b' only after 10 s
    wv.wave->PlayAnim();
    wv.w.world.StepSeconds(1.5f, 0.1f);
    EXPECT_NEAR(wv.Lift(1), 0, 1e-3f);  // the old wave's hop of 'b' never came

    // The second wave lasts 0.4 + 3 * 5 = 15.4 s. Stepping 20 s finishes it, so `isPlay` can be
    // true afterwards only because Space started another.
    wv.wave->jumpInterval = 0;
    wv.w.world.StepSeconds(20, 0.5f);
    Engine::Input::SetKey(Engine::KeyCode::Space, true);
    wv.w.world.Step(0.1f);
    Engine::Input::SetKey(Engine::KeyCode::Space, false);
    EXPECT_TRUE(wv.wave->isPlay);
    // The first frame with the key ends the delays and this one moves the letters. With no
    // interval b rises at the same time as a.
    wv.w.world.Step(0.1f);
    EXPECT_GT(wv.Lift(1), 0);
}

// With no characters one tween is left, the one that ends the play after `jumpTime`: still playing
// at 0.3 s, over at 0.45 s, past the 0.4 s mark.
TEST(TmpJump, EmptyTextOnlyTogglesPlayAndTheCountShowsTheNumber) {
    Wave wv("");
    wv.wave->PlayAnim();
    EXPECT_EQ(wv.wave->tweenList.size(), 1u);
    wv.w.world.Step(0.3f);
    EXPECT_TRUE(wv.wave->isPlay);
    wv.w.world.Step(0.15f);
    EXPECT_FALSE(wv.wave->isPlay);

    Wave counting("100");
    counting.wave->easeType = kLinear;
    counting.wave->JumpNumber(100, 200);  // over 0.4 + 3 * 0.2 = 1 s
    counting.w.world.Step(0.5f);
    EXPECT_EQ(counting.text->text(), "150");
    counting.wave->PlayAnim();  // a wave does not stop the count
    counting.w.world.StepSeconds(1, 0.1f);
    EXPECT_EQ(counting.text->text(), "200");
}

TEST(TmpJumpScript, ScriptsStartWavesAndCounts) {
    Wave wv("12");
    wv.w.Give("wave", wv.wave);
    // Two characters and the tween that ends the play make three, so the count isn't in
    // `tweenList`; this fits with a new wave leaving a count running. Update without Space adds
    // nothing to the list.
    EXPECT_EQ(wv.w.Lua(R"(
        wave.jumpHeight = 10; wave.jumpTime = 0.2; wave.jumpInterval = 0; wave.easeType = 1
        wave:PlayAnim() wave:Update() wave:JumpNumber(12, 34)
        return table.concat({tostring(wave.isPlay), #wave.tweenList, string.format("%g %g %g", wave.jumpHeight,
            wave.jumpTime, wave.jumpInterval), wave.easeType, tostring(wave.tmp ~= nil)}, " ")
    )"),
              "true 3 10 0.2 0 1 true");
    wv.w.world.StepSeconds(1, 0.05f);
    EXPECT_EQ(wv.text->text(), "34");
}
