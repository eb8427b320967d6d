// The guide mask's bands, frame and touch area around targets placed by their screen rectangle.
#include "engine/ui/CanvasGroup.h"
#include "src/widgets/GuideMask.h"
#include "tests/src/widgets/EffectsWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quarn;
using Engine::RectTransform;
using Engine::Vector2;

namespace {

// A rectangle as its size and the position of its centre relative to the root's centre. The
// defaulted comparison is exact on all four floats, so the expected numbers must be values the
// arithmetic yields without rounding.
struct Placed {
    Vector2 size, pos;
    bool operator==(const Placed&) const = default;
};

// The mask stretched over the root with its six rectangles anchored at the root's centre.
struct MaskWorld : EffectsWorld {
    GuideMask* mask = nullptr;
    Engine::CanvasGroup* group = nullptr;
    Engine::GameObject* holder = nullptr;  // the targets' parent

    MaskWorld() {
        Engine::GameObject* go = UiFixture::Form("Guide", root->transform(), 10);
        group = go->AddComponent<Engine::CanvasGroup>();
        mask = go->AddComponent<GuideMask>();
        // The order is the contract: slots 0 to 3 are the left, right, top and bottom bands, 4 is
        // the frame and 5 the touch area. The tests index by these numbers.
        for (int i = 0; i < 6; ++i) {
            auto* r = Engine::GameObject::CreateWith<RectTransform>("M" + std::to_string(i), go->transform());
            auto* rt = static_cast<RectTransform*>(r->transform());
            rt->SetAnchorMin({0.5f, 0.5f});
            rt->SetAnchorMax({0.5f, 0.5f});
            mask->maskRects.emplace_back(rt);
        }
        holder = UiFixture::Form("Panel", root->transform(), 5);
        // With this sibling in slot 0 the target is not the first child, so a frame merely put
        // first under the parent would fail the sibling index check.
        UiFixture::Box("Before", holder->transform(), 0, 0, 1, 1, false);
    }
    Placed At(int i) const {
        auto* rt = mask->maskRects[static_cast<size_t>(i)].Get();
        // Both anchors sit on one point, so sizeDelta is the real size here, not a difference from
        // the parent's size.
        return {rt->sizeDelta(), rt->anchoredPosition()};
    }
    // x and y give the lower-left corner, counted from the root's lower-left corner. The box hangs
    // under "Panel", which makes its path "Panel/Target".
    RectTransform* Target(float x, float y, float w, float h) const {
        return static_cast<RectTransform*>(UiFixture::Box("Target", holder->transform(), x, y, w, h)->transform());
    }
};

}  // namespace

// For the target at (100, 200) sized 200 x 200 in a root of 1080 x 1920, the left band spans x 0
// to 100, centre 50 - 540 = -490. The right one is 1080 - 300 = 780 wide, centre 690 - 540 = 150.
// The top one is 1920 - 400 = 1520 high, centre 1160 - 960 = 200, and the bottom one has its
// centre at 100 - 960 = -860.
TEST(GuideMask, CutsFourBandsAroundItsTargetOrFallsBackToTheWholeScreen) {
    struct Row {
        const char* name;
        Engine::Rect target;
        bool fullBtn;
        bool fallback;
        std::vector<Placed> bands;  // left, right, top, bottom (when no fallback)
        Placed touch;
        const char* log;
    } rows[] = {
        {"inside",
         {100, 200, 200, 200},
         false,
         false,
         {{{100, 1920}, {-490, 0}}, {{780, 1920}, {150, 0}}, {{200, 1520}, {-340, 200}}, {{200, 200}, {-340, -860}}},
         {{200, 200}, {-340, -660}},
         "uiPos:-340:-660"},
        {"inside, full button", {100, 200, 200, 200}, true, false, {}, {{1080, 1920}, {0, 0}}, "width:200  height:200"},
        {"filling the root",
         {0, 0, 1080, 1920},
         false,
         false,
         {{{0, 1920}, {-540, 0}}, {{0, 1920}, {540, 0}}, {{1080, 0}, {0, 960}}, {{1080, 0}, {0, -960}}},
         {{1080, 1920}, {0, 0}},
         "uiPos:0:0"},
        {"past the right edge", {1000, 200, 200, 200}, false, true, {}, {{1080, 1920}, {0, 0}}, "右上角在屏幕之外"},
        {"past the left edge", {-50, 200, 200, 200}, false, true, {}, {{1080, 1920}, {0, 0}}, "左下角在屏幕之外"},
    };
    for (const Row& r : rows) {
        // A new world for each row, so neither the captured log nor a frame already moved under a
        // target carries over to the next row.
        MaskWorld w;
        RectTransform* target = w.Target(r.target.x, r.target.y, r.target.width, r.target.height);
        EXPECT_EQ(w.mask->SetArea("Panel/Target", r.fullBtn), target) << r.name;
        EXPECT_EQ(w.group->alpha(), 1) << r.name;
        EXPECT_TRUE(w.world.Capture().Contains(r.log)) << r.name;
        // Compared in both directions: the message that cutting failed must appear on the fallback
        // rows and must be absent on the others.
        EXPECT_EQ(w.world.Capture().Contains("切割错误，开始补救"), r.fallback) << r.name;
        // Rows with an empty band list skip this loop; the full-button row is then judged by its
        // touch area and frame alone.
        for (size_t i = 0; i < r.bands.size(); ++i) EXPECT_EQ(w.At(static_cast<int>(i)), r.bands[i]) << r.name << i;
        EXPECT_EQ(w.At(5), r.touch) << r.name;
        RectTransform* frame = w.mask->maskRects[4].Get();
        // In the fallback the opening is 1 x 1 at the root's centre, so the left band is 540 - 0.5
        // = 539.5 wide with its centre at 269.75 - 540 = -270.25. The touch area still covers the
        // whole root.
        if (r.fallback) {
            EXPECT_EQ(w.At(4), (Placed{{1, 1}, {0, 0}})) << "the one-unit opening at the centre";
            EXPECT_EQ(w.At(0), (Placed{{539.5f, 1920}, {-270.25f, 0}})) << r.name;
            EXPECT_EQ(frame->parent(), w.mask->transform());
        } else {
            EXPECT_EQ(frame->parent(), target->parent()) << "the frame sits just behind the target";
            EXPECT_EQ(frame->GetSiblingIndex() + 1, target->GetSiblingIndex());
        }
    }
}

TEST(GuideMask, TheHoleFollowsItsTargetThroughAResizeAndTheFrameComesBack) {
    MaskWorld w;
    RectTransform* target = w.Target(100, 200, 200, 200);
    w.mask->SetArea("Panel/Target", false);
    // The lower-left corner stays at (100, 200), so the target now spans x 100 to 500 and y 200 to
    // 300. Its centre (300, 250) gives (-240, -710), the left band keeps its place, and the right
    // one shrinks to 1080 - 500 = 580.
    target->SetSizeDelta({400, 100});
    w.world.Step();
    w.mask->SetArea("Panel/Target", false);
    EXPECT_EQ(w.At(5), (Placed{{400, 100}, {-240, -710}}));
    EXPECT_EQ(w.At(0), (Placed{{100, 1920}, {-490, 0}}));
    EXPECT_EQ(w.At(1), (Placed{{580, 1920}, {250, 0}}));

    // By now the frame is a child of the target's parent, so this call has to bring it back as
    // well as close the hole to one unit. The bottom band then is 960 - 0.5 = 959.5 high.
    RectTransform* frame = w.mask->SetArea2("0");
    EXPECT_EQ(frame, w.mask->maskRects[4].Get());
    EXPECT_EQ(frame->parent(), w.mask->transform()) << "taken back under the mask";
    EXPECT_EQ(w.group->alpha(), 0) << "SetArea2 with anything but \"1\" is transparent";
    EXPECT_EQ(w.At(5), (Placed{{1, 1}, {0, 0}}));
    EXPECT_EQ(w.At(3), (Placed{{1, 959.5f}, {0, -480.25f}}));
}

TEST(GuideMask, AMissingTargetOrAShortTemplateIsLoggedAndNeverReadOutOfBounds) {
    MaskWorld w;
    EXPECT_EQ(w.mask->SetArea("Panel/Nothing", false), nullptr);
    EXPECT_TRUE(w.world.Capture().Contains("no UI element at \"Panel/Nothing\""));
    EXPECT_EQ(w.At(5), (Placed{{1080, 1920}, {0, 0}})) << "the tap still goes through";
    EXPECT_EQ(w.group->alpha(), 1);

    // The frame and the touch area would be slots 4 and 5, past the end of a list of four. The
    // call must return null before it indexes them.
    w.mask->maskRects.resize(4);
    EXPECT_EQ(w.mask->SetArea2("1"), nullptr);
    EXPECT_TRUE(w.world.Capture().Contains("has 4 mask rectangles, not 6"));
}

TEST(GuideMaskFromScripts, ScriptsPlaceTheMaskAndReadItsRoot) {
    MaskWorld w;
    w.Target(100, 200, 200, 200);
    w.Give("mask", w.mask);
    EXPECT_EQ(w.Lua("local t = mask:SetArea('Panel/Target', true) return t.name"), "Target");
    // The root's sides and size are floats, which Lua prints with a trailing ".0"; the length of
    // maskRects is an integer and prints as plain 6.
    EXPECT_EQ(w.Lua("return tostring(mask.isInit) .. mask.rootWidth .. 'x' .. mask.rootHeight .. ' ' .. mask.size"),
              "true1080.0x1920.0 1.0");
    EXPECT_EQ(w.Lua("return mask.rootRect.name .. #mask.maskRects"), "UIRoot6");
    EXPECT_EQ(w.Lua("return mask:SetArea2('1').sizeDelta.x"), "1.0");
}
