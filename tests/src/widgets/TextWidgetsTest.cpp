// The text widgets: the icon-and-text pair, the marquee and the typewriter, on the frame clock.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "src/widgets/AutoPlayTxt.h"
#include "src/widgets/ImageTextSelfAdaption.h"
#include "src/widgets/JumpNumber.h"
#include "src/widgets/TextScroll.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "tests/src/widgets/EffectsWorld.h"

using Engine::GameObject;
using Engine::RectTransform;
using Engine::UI::Text;
using Quarn::AutoPlayTxt;
using Quarn::ImageTextSelfAdaption;
using Quarn::TextScroll;

namespace {

// The cast is unchecked, so pass only objects whose transform really is a RectTransform, as with
// those made by Box.
RectTransform* RectOf(GameObject* go) {
    return static_cast<RectTransform*>(go->transform());
}

// A pair under "Pair": an icon 40 wide (an image, or a plain object with the given pivot) and a
// text 100 wide, both at y 7.
struct Pair {
    // Has to stay the first member: members are initialised in the order they are declared, and
    // pairObject is made from w.
    EffectsWorld w;
    GameObject* pairObject = w.Box("Pair", 0, 0, 300, 50, false);
    ImageTextSelfAdaption* pair = nullptr;
    RectTransform* icon = nullptr;
    RectTransform* text = nullptr;

    Pair(bool onRight, bool imageIcon, float pivotX = 0.5f) {
        // Icon and text both start at x 3, which none of the placing rules gives, so an untouched
        // pair can be told from a placed one.
        GameObject* iconObject = UiFixture::Box("Icon", pairObject->transform(), 3, 7, 40, 40, imageIcon);
        GameObject* textObject = UiFixture::Box("Text", pairObject->transform(), 3, 7, 100, 40, false);
        icon = RectOf(iconObject);
        text = RectOf(textObject);
        icon->SetPivot({pivotX, 0});
        pair = pairObject->AddComponent<ImageTextSelfAdaption>();
        // Only one of the two references is set, and the choice matters: an image is placed
        // without regard to its pivot, a plain object by its pivot.
        if (imageIcon)
            pair->m_aImage = Engine::Ref<Engine::UI::Image>(iconObject->GetComponent<Engine::UI::Image>());
        else
            pair->m_aGameObject = Engine::Ref<GameObject>(iconObject);
        pair->m_aText = Engine::Ref<Text>(textObject->AddComponent<Text>());
        pair->IsOnRight = onRight;
    }
};

}  // namespace

TEST(ImageTextSelfAdaption, PlacesThePairByItsSideAndPivot) {
    // With an image on the right the icon goes to half the text's width, 100 / 2 = 50, and the
    // text to minus half the icon's, -40 / 2 = -20. The text then spans -70 to 30 and the icon 30
    // to 70, a centred pair with no gap. On the left the signs are swapped. A plain object is
    // placed at 25 or -25 instead.
    struct Case {
        bool onRight, image;
        float pivot;
        float iconX, textX;
    } cases[] = {
        {true, true, 0.5f, 50, -20}, {true, true, 0, 50, -20},  // an image counts as pivot 0.5
        {true, false, 0, 25, -20},   {false, true, 0.5f, -50, 20},
        {false, false, 1, -25, 20},  {true, false, 1, 3, 3},  // no rule: nothing moves
        {false, false, 0, 3, 3},
    };
    for (const Case& c : cases) {
        Pair p(c.onRight, c.image, c.pivot);
        p.w.world.Step(0.05f);
        EXPECT_FLOAT_EQ(p.icon->anchoredPosition().x, c.iconX) << c.onRight << c.image << c.pivot;
        EXPECT_FLOAT_EQ(p.text->anchoredPosition().x, c.textX) << c.onRight << c.image << c.pivot;
        EXPECT_FLOAT_EQ(p.icon->anchoredPosition().y, 7);
        EXPECT_FLOAT_EQ(p.text->anchoredPosition().y, 7);
    }
}

TEST(ImageTextSelfAdaption, AdaptsWhenTheTextWidthChanges) {
    Pair p(true, true);
    p.w.world.Step(0.05f);
    // 999 is a marker: any new placing would put the icon back at 50. Refresh compares the widths
    // with those it last placed and leaves the icon alone if they are equal.
    p.icon->SetAnchoredPosition({999, 7});
    p.pair->Refresh();  // the same widths: nothing moves
    EXPECT_FLOAT_EQ(p.icon->anchoredPosition().x, 999);

    p.pair->SetData(nullptr, 12.5f);
    EXPECT_EQ(p.pair->m_aText->text(), "12.5");
    p.text->SetSizeDelta({60, 40});  // the layout pass resizes the text
    EXPECT_FLOAT_EQ(p.icon->anchoredPosition().x, 999);
    p.w.world.Step(0.05f);  // the refresh comes a frame time later
    // Half of the new text width, 60 / 2 = 30. The text stays at -20, since its place depends on
    // the icon's width.
    EXPECT_FLOAT_EQ(p.icon->anchoredPosition().x, 30);
    EXPECT_FLOAT_EQ(p.text->anchoredPosition().x, -20);

    // A hidden icon counts as width 0, so the text moves to the middle. This is a change of width
    // as well, so Refresh acts at once although the text is still 60 wide.
    p.pair->SetImageState(false);
    p.pair->Refresh();
    EXPECT_FLOAT_EQ(p.text->anchoredPosition().x, 0);
}

TEST(ImageTextSelfAdaption, FittedRollingNumberRebuildsTheIconOfItsPair) {
    Pair p(true, false, 0);
    // The pair has to be started before the number plays, because the number reaches it through
    // the parent object.
    p.w.world.Step(0.05f);
    GameObject* digits = UiFixture::Box("Digits", p.pairObject->transform(), 0, 0, 60, 30, false);
    // Four slots for a number of two digits: after playing to 77, textList holds one entry for
    // each digit, not one for each slot.
    for (int i = 0; i < 4; ++i) {
        auto* slot = GameObject::CreateWith<RectTransform>("Slot", digits->transform());
        GameObject::CreateWith<RectTransform>("Digit", slot->transform())->AddComponent<Text>();
    }
    auto* number = digits->AddComponent<Quarn::JumpNumber>();
    number->PlayAnim2(0, 77);  // with the pair started, the icon's layout is rebuilt at once
    EXPECT_EQ(number->textList.size(), 2u);
}

namespace {

// A typewriter on a label with an audio source, and a scrollbar.
struct Typing {
    // Declared first, as the constructor builds every other part inside this world.
    EffectsWorld w;
    AutoPlayTxt* typer = nullptr;
    Text* label = nullptr;
    Engine::AudioSource* source = nullptr;
    Engine::UI::Scrollbar* bar = nullptr;

    Typing() {
        GameObject* go = w.Box("Story", 0, 0, 400, 100, false);
        label = go->AddComponent<Text>();
        source = go->AddComponent<Engine::AudioSource>();
        bar = w.Box("Bar", 0, 0, 20, 100)->AddComponent<Engine::UI::Scrollbar>();
        typer = go->AddComponent<AutoPlayTxt>();
        typer->m_tweenText = Engine::Ref<Text>(label);
        // 0.125 is exact in binary, so adding up frame times brings no rounding error and each
        // Frame passes exactly one character's time.
        typer->m_speed = 8;  // a character every 0.125 s
        typer->m_audio = std::make_shared<Engine::AudioClip>("type", 44100, 1, 44100);
        typer->verticalScrollbar = Engine::Ref<Engine::UI::Scrollbar>(bar);
    }
    void Frame() { w.world.Step(0.125f); }
};

}  // namespace

TEST(AutoPlayTxt, ReplaceModeShowsTheTextThenTypesItByCharacters) {
    Typing t;
    // Replace mode puts up the whole text before playing; StartPlay then clears it and starts the
    // sound.
    t.typer->SetText("你好世界", false);
    EXPECT_EQ(t.label->text(), "你好世界");
    t.typer->StartPlay();
    EXPECT_EQ(t.label->text(), "");
    EXPECT_TRUE(t.source->isPlaying());
    EXPECT_TRUE(t.source->loop());
    EXPECT_FLOAT_EQ(t.source->volume(), 0.4f);
    // The first frame types nothing yet. These characters take three bytes each in UTF-8, so the
    // text has to be cut between characters; a cut by bytes would show broken ones.
    const char* frames[] = {"", "你", "你好", "你好世", "你好世界"};
    for (const char* shown : frames) {
        t.Frame();
        EXPECT_EQ(t.label->text(), shown);
        // Fails if the end is reported while part of the text is still missing.
        EXPECT_FALSE(t.typer->GetEndState() && std::string(shown) != "你好世界");
    }
    EXPECT_FALSE(t.w.world.Capture().Contains("打字机结束"));
    // The end takes a frame of its own after the last character: that frame logs the event with
    // the full text and stops the looping sound.
    t.Frame();
    EXPECT_TRUE(t.w.world.Capture().Contains("触发“打字机结束！”事件你好世界"));
    EXPECT_FALSE(t.source->isPlaying());
    EXPECT_TRUE(t.typer->GetEndState());
}

TEST(AutoPlayTxt, AppendModeTypesOnlyTheNewPartAfterTheOld) {
    Typing t;
    // The label's text before SetText is the part to keep. It stays up during play, and the final
    // event carries old and new text together.
    t.label->SetText("A:");
    t.typer->SetText("bc", true);
    EXPECT_EQ(t.label->text(), "A:");
    t.typer->StartPlay();
    const char* frames[] = {"A:", "A:b", "A:bc"};
    for (const char* shown : frames) {
        t.Frame();
        EXPECT_EQ(t.label->text(), shown);
    }
    t.Frame();
    EXPECT_TRUE(t.w.world.Capture().Contains("事件A:bc"));
}

TEST(AutoPlayTxt, ClickToEndFinishesOnTheNextFrameAndTheBarFollowsAFrameLater) {
    Typing t;
    t.typer->SetText("abcdef", false);
    t.typer->StartPlay();
    // Moved to 1 by hand so that the return to 0 can be seen.
    t.bar->SetValue(1);
    t.Frame();
    EXPECT_FLOAT_EQ(t.bar->value(), 1);  // a frame later
    t.Frame();
    EXPECT_FLOAT_EQ(t.bar->value(), 0);
    // Fills the label and sets the end state at once, but leaves stopping the sound and logging
    // the event to the next frame.
    t.typer->ClickToEnd();
    EXPECT_EQ(t.label->text(), "abcdef");
    EXPECT_TRUE(t.typer->GetEndState());
    EXPECT_TRUE(t.source->isPlaying());
    t.Frame();
    EXPECT_FALSE(t.source->isPlaying());
    EXPECT_TRUE(t.w.world.Capture().Contains("事件abcdef"));
}

TEST(TextScroll, RunsPastTheEndByLenThenRestarts) {
    EffectsWorld w;
    GameObject* view = w.Box("Marquee", 0, 0, 100, 30, false);
    auto* scroll = view->AddComponent<Engine::UI::ScrollRect>();
    GameObject* c = UiFixture::Box("Content", view->transform(), 0, 0, 200, 30, false);
    auto* label = c->AddComponent<Text>();
    label->SetFontSize(10);
    label->SetText("0123456789");
    scroll->content = Engine::Ref<RectTransform>(RectOf(c));
    auto* marquee = view->AddComponent<TextScroll>();
    // Measured from the text itself, so the speed fits whatever width the font gives. The position
    // then moves by 0.1 a frame, and 20 frames are enough to run past the end and start again.
    marquee->Speed = 10 * label->PreferredWidthOf("0123456789") / 100;  // a tenth of the range a frame
    // Starting at -1 keeps the first position, which may be 0, from being taken for a restart.
    float last = -1, highest = 0;
    bool restarted = false;
    for (int i = 0; i < 20; ++i) {
        w.world.Step(0.05f);
        const float pos = scroll->horizontalNormalizedPosition();
        highest = std::max(highest, pos);
        // The position otherwise only grows, so any fall means that the marquee began again.
        if (pos < last) restarted = true;
        last = pos;
    }
    EXPECT_TRUE(restarted);
    // Positions come in steps of 0.1 and 1 is the end of the content. The highest must be beyond
    // 1.2 and no more than 1.3, with 0.01 left for rounding.
    EXPECT_GT(highest, 1.2f);
    EXPECT_LT(highest, 1.31f);
}

TEST(TextWidgetsScript, ScriptsDriveThePairTheMarqueeAndTheTypewriter) {
    Typing t;
    GameObject* pairObject = t.w.Box("Pair", 0, 0, 300, 50, false);
    GameObject* icon = UiFixture::Box("Icon", pairObject->transform(), 0, 0, 40, 40);
    GameObject* text = UiFixture::Box("Text", pairObject->transform(), 0, 0, 100, 40, false);
    text->AddComponent<Text>();
    auto* pair = pairObject->AddComponent<ImageTextSelfAdaption>();
    auto* marquee = t.w.Box("Marquee", 0, 0, 100, 30, false)->AddComponent<TextScroll>();
    t.w.Give("pair", pair);
    t.w.Give("iconImage", icon->GetComponent<Engine::UI::Image>());
    t.w.Give("label", text->GetComponent<Text>());
    t.w.Give("typer", t.typer);
    t.w.Give("marquee", marquee);
    t.w.Lua(R"(
        pair.m_aImage = iconImage
        pair.m_aText = label
        pair.IsOnRight = true
        marquee.Speed = 2; marquee.Len = 1.5
        typer.m_speed = 100
        typer:SetText("hi", false) typer:StartPlay()
    )");
    // Two steps, because the pair is placed a frame time after it starts and the typewriter types
    // nothing in its first frame.
    t.w.world.Step(0.05f);
    t.w.world.Step(0.05f);
    // A number set as text has no needless decimals, so 3 shows as "3", while m_speed is a real
    // and prints as 100.0. m_aGameObject was not assigned and compares equal to nil.
    EXPECT_EQ(t.w.Lua(R"(
        pair:SetData(nil, 3) pair:Refresh() pair:SetImageState(true) pair:RefreshRect() marquee:Update()
        typer:ClickToEnd()
        return table.concat({pair.m_aText.text, tostring(pair.IsOnRight), tostring(pair.m_aGameObject == nil),
            string.format("%g %g", marquee.Speed, marquee.Len), tostring(typer:GetEndState()), typer.m_speed,
            tostring(typer.m_tweenText ~= nil), tostring(typer.m_audio ~= nil),
            tostring(typer.verticalScrollbar ~= nil)}, " ")
    )"),
              "3 true true 2 1.5 true 100.0 true true true");
    EXPECT_FLOAT_EQ(RectOf(icon)->anchoredPosition().x, 50);
    // Update called from the script takes the place of the frame that ClickToEnd leaves the end
    // event to.
    t.w.Lua("typer:Update()");
    EXPECT_TRUE(t.w.world.Capture().Contains("事件hi"));
}
