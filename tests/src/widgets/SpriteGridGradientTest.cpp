// Sprite-frame animation on the frame clock, the grid fit to the screen's shape and the two-colour
// text gradient.
#include "engine/core/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "src/widgets/FontGradient.h"
#include "src/widgets/UGUISpriteAnimation.h"
#include "src/widgets/UIGrid.h"
#include "tests/src/widgets/EffectsWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Quarn;

namespace {

// Three frames of sizes 10, 20 and 30; each step of 0.25 s passes 1 / FPS (5 a second).
struct FramesWorld : EffectsWorld {
    UGUISpriteAnimation* anim = nullptr;
    Engine::UI::Image* image = nullptr;

    // With 0 frames the animation keeps an empty SpriteFrames. Box is called without its last
    // argument, so the object already has the Image that is fetched here.
    explicit FramesWorld(int frames = 3) {
        Engine::GameObject* go = Box("Flip", 0, 0, 1, 1);
        image = go->GetComponent<Engine::UI::Image>();
        anim = go->AddComponent<UGUISpriteAnimation>();
        for (int i = 0; i < frames; ++i) {
            // Sprite i is called "f" plus i and is 10 * (i + 1) a side: the name tells which frame
            // is up, the size whether the image took it over.
            const float s = 10.0f * static_cast<float>(i + 1);
            anim->SpriteFrames.push_back(
                std::make_shared<Engine::Sprite>("f" + std::to_string(i), Engine::Rect(0, 0, s, s)));
        }
        world.Step();  // start: not playing without AutoPlay
    }
    // An image without a sprite reads as "-", which tells "nothing was ever set" apart from "frame
    // 0 is shown".
    std::string Shown() const { return image->sprite() ? image->sprite()->name() : "-"; }
    // The frame shown after each of n steps, then whether it still plays.
    std::string Run(int n) {
        std::string out;
        for (int i = 0; i < n; ++i) {
            world.Step(0.25f);
            out += Shown() + " ";
        }
        return out + (anim->IsPlaying ? "playing" : "stopped");
    }
};

}  // namespace

TEST(UGUISpriteAnimation, FramesAdvanceOnTheFrameClockAndStopOrWrapAtTheEnds) {
    // Rewind starts at frame 0, so the first step gives f1. The end is noticed one step after the
    // last frame: two steps leave f2 still playing, and the third either stops with f2 kept or,
    // when looping, wraps to f0. In reverse from 0 the first step already leaves the range, so it
    // stops with no sprite set or wraps to f2.
    struct Row {
        const char* name;
        bool loop;
        void (UGUISpriteAnimation::*start)();
        int steps;
        std::string expect;
    } rows[] = {
        {"rewind, once", false, &UGUISpriteAnimation::Rewind, 3, "f1 f2 f2 stopped"},
        {"rewind, two steps", false, &UGUISpriteAnimation::Rewind, 2, "f1 f2 playing"},
        {"looping past the end", true, &UGUISpriteAnimation::Rewind, 4, "f1 f2 f0 f1 playing"},
        {"reverse from 0", false, &UGUISpriteAnimation::PlayReverse, 1, "- stopped"},
        {"reverse from 0, looping", true, &UGUISpriteAnimation::PlayReverse, 2, "f2 f1 playing"},
    };
    for (const Row& r : rows) {
        // A new world for each row, because the current frame and the shown sprite carry over
        // between starts; the reverse rows need frame 0 and an empty image.
        FramesWorld w;
        w.anim->Loop = r.loop;
        (w.anim->*r.start)();
        EXPECT_EQ(w.Run(r.steps), r.expect) << r.name;
    }

    FramesWorld w;
    w.anim->Rewind();
    // Read before any step: Rewind itself puts up frame 0 and resizes the 1 by 1 box to its 10 by
    // 10.
    EXPECT_EQ(w.image->rectTransform()->sizeDelta(), Engine::Vector2(10, 10)) << "sized to the frame";
    EXPECT_EQ(w.Run(3), "f1 f2 f2 stopped");
    // The index went 0, 1, 2, 3 and stays equal to the frame count once stopped, so currentFrame
    // must be checked before it is used to index SpriteFrames. Resume continues from there and
    // does not go back to 0.
    EXPECT_EQ(w.anim->currentFrame(), 3) << "left past the end";
    w.anim->Resume();
    EXPECT_EQ(w.Run(2), "f2 f2 stopped") << "resumed past the end, it stops at the next step";

    w.anim->Stop();
    EXPECT_EQ(w.Shown(), "f0");
    // An index out of range is logged and the image keeps the frame that Stop put back.
    w.anim->SetSprite(7);
    EXPECT_TRUE(w.world.Capture().Contains("frame 7 is not one of its 3"));
    EXPECT_EQ(w.Shown(), "f0");
}

TEST(UGUISpriteAnimation, AutoPlayStartsForwardAndNoFramesNeverAdvance) {
    // Without frames there is no end to run past: playing goes on, the index stays at 0 and the
    // image stays empty.
    FramesWorld none(0);
    none.anim->Play();
    EXPECT_EQ(none.Run(3), "- - - playing");
    EXPECT_EQ(none.anim->currentFrame(), 0);

    // FramesWorld can't be used here, as its constructor has already made the first step, and
    // AutoPlay has to be set before that. Foward is set to false to show that the automatic start
    // turns it to true.
    EffectsWorld w;
    Engine::GameObject* go = w.Box("Flip", 0, 0, 1, 1);
    auto* anim = go->AddComponent<UGUISpriteAnimation>();
    anim->AutoPlay = true;
    anim->Foward = false;
    anim->SpriteFrames = {std::make_shared<Engine::Sprite>("a", Engine::Rect(0, 0, 1, 1)),
                          std::make_shared<Engine::Sprite>("b", Engine::Rect(0, 0, 1, 1))};
    w.world.Step(0.1f);
    EXPECT_TRUE(anim->IsPlaying);
    EXPECT_TRUE(anim->Foward);
    // 0.15 s alone is less than the 0.2 s of a frame. Only together with the 0.1 s of the first
    // step, 0.25 s in all, does it reach "b", so the time of the starting step must count.
    w.world.Step(0.15f);
    EXPECT_EQ(go->GetComponent<Engine::UI::Image>()->sprite()->name(), "b");
}

TEST(UIGrid, SpacingFollowsTheScreenAgainstTheReferenceInFloatingPoint) {
    // The expected values follow 1080/1920 - w/h. For 1080x2340 that is 0.5625 - 0.461538 =
    // 0.100962, giving x at 300 times and y at 1000 times that. For 1440x1920 it is -0.1875,
    // giving y at 100 times that, while x stays at -0.78. In whole numbers these quotients would
    // all be 0.
    struct Row {
        int w, h;
        float sx, sy;
        int count;
    } rows[] = {{1080, 2340, 30.288462f, 100.961538f, 4}, {1440, 1920, -0.78f, -18.75f, 2}, {1080, 1920, -0.78f, 0, 2}};
    for (const Row& r : rows) {
        EffectsWorld w;
        // The resolution is static state of Screen, so it is set for each row and before the step
        // that lets UIGrid work out the spacing.
        Engine::Screen::SetResolution(r.w, r.h);
        Engine::GameObject* go = w.Box("Grid", 0, 0, 100, 100, false);
        auto* grid = go->AddComponent<Engine::UI::GridLayoutGroup>();
        go->AddComponent<UIGrid>();
        w.world.Step();
        EXPECT_NEAR(grid->spacing.x, r.sx, 1e-3) << r.w << "x" << r.h;
        EXPECT_NEAR(grid->spacing.y, r.sy, 1e-3) << r.w << "x" << r.h;
        EXPECT_EQ(grid->constraintCount, r.count) << r.w << "x" << r.h;
    }
}

TEST(FontGradient, ColoursEachVertexByItsHeightWithTruncatedChannels) {
    EffectsWorld w;
    Engine::GameObject* go = w.Box("Title", 0, 0, 100, 20, false);
    auto* text = go->AddComponent<Engine::UI::Text>();
    text->SetFontSize(20);
    text->SetText("a\nb");  // two lines: tops at 20 and -3, bottoms at 0 and -23
    text->SetVerticalOverflow(Engine::UI::VerticalWrapMode::Overflow);
    auto* gradient = go->AddComponent<FontGradient>();
    gradient->topColor = {255, 255, 255, 255};
    gradient->bottomColor = {0, 0, 0, 0};
    w.world.Step();
    const auto& v = text->mesh().vertices;
    // Four vertices for each letter and none for the line break: 0 to 3 belong to "a", 4 to 7 to
    // "b", each running top-left, top-right, bottom-right, bottom-left.
    ASSERT_EQ(v.size(), 8u);
    EXPECT_EQ(v[0].color, Engine::Color32(255, 255, 255, 255)) << "the top edge";
    EXPECT_EQ(v[6].color, Engine::Color32(0, 0, 0, 0)) << "the bottom edge";
    // The bottom-left of "a" is at height 0 in a span from -23 to 20: (0 + 23) / 43 of the way up,
    // so 5865 / 43 = 136 after whole-number division.
    EXPECT_EQ(v[3].color, Engine::Color32(255 * 23 / 43, 255 * 23 / 43, 255 * 23 / 43, 255 * 23 / 43));

    gradient->SetEnabled(false);
    w.world.Step();
    EXPECT_EQ(text->mesh().vertices[6].color, Engine::Color32(255, 255, 255, 255)) << "inactive: the text's own";

    gradient->SetEnabled(true);
    text->SetText("ab");  // one line: every vertex at two heights
    w.world.Step();
    EXPECT_EQ(text->mesh().vertices[0].color, Engine::Color32(255, 255, 255, 255));
    // With no vertices there is no lowest or highest to take a span from, and the mesh has to stay
    // empty.
    text->SetText("");
    w.world.Step();
    EXPECT_TRUE(text->mesh().vertices.empty());
}

TEST(SpriteGridGradientFromScripts, ScriptsPlayFramesAndSetGradientColours) {
    FramesWorld w;
    w.Give("anim", w.anim);
    auto* text = w.Box("Title", 0, 0, 100, 20, false)->AddComponent<Engine::UI::Text>();
    w.Give("fg", text->gameObject()->AddComponent<FontGradient>());
    w.Give("grid", text->gameObject()->AddComponent<UIGrid>());
    // The result is the values joined without separators: 3 frames, playing, forward, no AutoPlay,
    // 3 sprites, then the name of the object that holds the image.
    EXPECT_EQ(
        w.Lua("anim.FPS = 4 anim.Loop = true anim:Rewind() return anim.FrameCount .. tostring(anim.IsPlaying) "
              ".. tostring(anim.Foward) .. tostring(anim.AutoPlay) .. #anim.SpriteFrames .. anim.ImageSource.name"),
        "3truetruefalse3Flip");
    // At 4 frames a second a frame lasts 0.25 s, so 0.3 s passes one frame and not a second one.
    w.world.Step(0.3f);
    EXPECT_EQ(w.Shown(), "f1");
    // No step follows, so f2 comes from SetSprite alone: Play starts the clock without changing
    // the sprite that is up.
    w.Lua("anim:Pause() anim:Resume() anim:PlayReverse() anim:Stop() anim:SetSprite(2) anim:Play()");
    EXPECT_EQ(w.Shown(), "f2");
    EXPECT_EQ(w.Lua("fg.topColor = CS.Engine.Color32(1, 2, 3, 4) fg.useGraphicAlpha = false "
                    "return fg.topColor.g .. fg.bottomColor.a .. tostring(fg.useGraphicAlpha) .. grid.name"),
              "2255falseTitle");
    EXPECT_EQ(w.Lua("local vh = CS.Engine.UI.VertexHelper() fg:ModifyMesh(vh) return vh.currentVertCount"), "0");
}
