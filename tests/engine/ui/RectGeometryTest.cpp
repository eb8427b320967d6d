/*
 * Checks the rectangle arithmetic of the UI: how a CanvasScaler turns the screen size into a
 * canvas size, and how anchors, pivot, sizeDelta and offsets turn a parent's rectangle into a
 * child's. Rectangles are read straight after a setter, with no step of the world between, so they
 * must be current at once. The last two tests reach the same state in other ways, by loading a
 * scene file and by swapping a plain Transform for a RectTransform.
 */
#include "engine/content/SceneFile.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {
// Plain pointers into the scene; the struct owns none of them, so it is of use only while the
// test's world lives.
struct UiTree {
    GameObject* canvasGo;
    Canvas* canvas;
    CanvasScaler* scaler;
    RectTransform* root;  // full-stretch child of the canvas
};

UiTree MakeCanvas() {
    UiTree t{};
    t.canvasGo = GameObject::CreateWith<RectTransform>("UI");
    t.canvas = t.canvasGo->AddComponent<Canvas>();
    t.scaler = t.canvasGo->AddComponent<CanvasScaler>();
    t.scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    auto* rootGo = GameObject::CreateWith<RectTransform>("UIRoot", t.canvasGo->transform());
    t.root = static_cast<RectTransform*>(rootGo->transform());
    // Anchors on the parent's corners plus a sizeDelta of 0 make this rectangle equal to the
    // canvas, so the tests read the canvas size from it.
    t.root->SetAnchorMin({0, 0});
    t.root->SetAnchorMax({1, 1});
    t.root->SetSizeDelta({0, 0});
    return t;
}
}  // namespace

TEST(RectGeometry, CanvasScalerSizesTheRootCanvas) {
    TestWorld world;
    auto ui = MakeCanvas();
    using M = CanvasScaler::ScreenMatchMode;
    // A canvas side is the screen side divided by the scale. In the first row the ratios are 1 for
    // the width and 2340 / 1920 = 1.21875 for the height; a match of 0.5 takes their geometric
    // mean, 1.104, and 1080 / 1.104 is about 978.3. Expand uses the smaller ratio, Shrink the
    // larger, so neither depends on match.
    struct Case {
        int w, h;
        Vector2 ref;
        M mode;
        float match;
        float expectW, expectH;
    } cases[] = {
        {1080, 2340, {1080, 1920}, M::MatchWidthOrHeight, 0.5f, 978.29f, 2119.62f},
        {1080, 1920, {1080, 1920}, M::MatchWidthOrHeight, 0.5f, 1080, 1920},
        {1920, 1080, {1080, 1920}, M::MatchWidthOrHeight, 0.0f, 1080, 607.5f},
        {1920, 1080, {1080, 1920}, M::MatchWidthOrHeight, 1.0f, 3413.33f, 1920},
        {1920, 1080, {1080, 1920}, M::Expand, 0.5f, 3413.33f, 1920},
        {1920, 1080, {1080, 1920}, M::Shrink, 0.5f, 1080, 607.5f},
        {1080, 2340, {1080, 2340}, M::MatchWidthOrHeight, 0.0f, 1080, 2340},  // reference = screen
    };
    for (auto& c : cases) {
        Screen::SetResolution(c.w, c.h);
        ui.scaler->SetReferenceResolution(c.ref);
        ui.scaler->SetScreenMatchMode(c.mode);
        ui.scaler->SetMatchWidthOrHeight(c.match);
        Rect r = ui.root->rect();
        EXPECT_NEAR(r.width, c.expectW, 0.02f) << c.w << "x" << c.h << " match " << c.match;
        EXPECT_NEAR(r.height, c.expectH, 0.02f) << c.w << "x" << c.h << " match " << c.match;
        // The pivot is in the centre, so the left edge lies half a width below zero.
        EXPECT_NEAR(r.x, -c.expectW / 2, 0.02f);
    }
    // Values outside 0 to 1 are clamped when they are set.
    ui.scaler->SetMatchWidthOrHeight(3);
    EXPECT_EQ(ui.scaler->matchWidthOrHeight(), 1);
    ui.scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    ui.scaler->SetScaleFactor(2);
    Screen::SetResolution(1000, 800);
    // The factor applies directly: 1000 / 2 by 800 / 2. The reference resolution no longer counts.
    EXPECT_EQ(ui.root->rect().size(), Vector2(500, 400));
}

TEST(RectGeometry, ChildRectsFollowAnchorsPivotAndOffsets) {
    TestWorld world;
    auto ui = MakeCanvas();
    Screen::SetResolution(1000, 1000);
    // The reference equals the screen, so the scale is 1 and the parent runs from -500 to 500 on
    // both axes.
    ui.scaler->SetReferenceResolution({1000, 1000});
    auto* go = GameObject::CreateWith<RectTransform>("Child", ui.root);
    auto* rt = static_cast<RectTransform*>(go->transform());
    struct Case {
        Vector2 amin, amax, pivot, sizeDelta;
        Rect expect;
    } cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {-50, -25, 100, 50}},
        {{0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {-20, 0}, {-490, -250, 980, 500}},
        {{0, 0}, {1, 1}, {0, 1}, {0, 0}, {0, -1000, 1000, 1000}},
    };
    // The size is the anchor span plus sizeDelta, and the corner is minus pivot times size, as the
    // rect is relative to the object's own pivot. Second row: 1000 - 20 = 980 wide and 500 + 0
    // high, with its corner at (-490, -250).
    for (auto& c : cases) {
        rt->SetAnchorMin(c.amin);
        rt->SetAnchorMax(c.amax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        EXPECT_EQ(rt->rect(), c.expect);
    }
    // Offsets move the edges and rewrite sizeDelta and anchoredPosition.
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetAnchoredPosition({0, 0});
    rt->SetSizeDelta({0, 0});
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    // The insets take 10 + 30 from the width and 20 + 40 from the height. The centre moves by half
    // the sum of the offsets: (10 - 30) / 2 and (20 - 40) / 2, both -10.
    EXPECT_EQ(rt->rect().size(), Vector2(960, 940));
    EXPECT_EQ(rt->offsetMin(), Vector2(10, 20));
    EXPECT_EQ(rt->anchoredPosition(), Vector2(-10, -10));
    // The local position is the anchor reference point plus anchoredPosition.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetAnchoredPosition({50, 50});
    // The anchor is the parent's corner at (-500, -500), and 50 is added on both axes.
    EXPECT_EQ(rt->localPosition(), Vector3(-450, -450, 0));
    // The reverse direction: local 0 lies 500 from that corner. The z of 5 has no part in the
    // anchored position.
    rt->SetLocalPosition({0, 0, 5});
    EXPECT_EQ(rt->anchoredPosition(), Vector2(500, 500));

    // Stretching over the parent the way forms are placed: inset 0 size 0 from left and top,
    // then anchors (0,0)-(1,1).
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 0, 0);
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 0, 0);
    // The insets leave a sizeDelta of 0, so widening the anchors afterwards makes the rectangle
    // exactly as large as the parent.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    EXPECT_EQ(rt->rect().size(), Vector2(1000, 1000));
    // The anchors keep their span of 1000, so the width of 400 has to come from a sizeDelta of
    // -600.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 400);
    EXPECT_EQ(rt->rect().width, 400);
}

TEST(RectGeometry, SceneFileUiRootReadsTheCanvasSize) {
    TestWorld world;
    Screen::SetResolution(1080, 2340);
    const char* scene = R"({"roots": [{"name": "GameEntry", "children": [
        {"name": "UI", "components": [
            {"type": "RectTransform"},
            {"type": "Canvas", "fields": {"sortingOrder": 3, "renderMode": 0}},
            {"type": "CanvasScaler", "fields": {"uiScaleMode": 1, "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5}}],
         "children": [{"name": "UIRoot", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}]}]}]}]})";
    ASSERT_NE(SceneFile::Load(scene, "Launch", LoadSceneMode::Single), nullptr);
    // The path may begin below a root: UI is a child of GameEntry.
    GameObject* uiRoot = GameObject::Find("UI/UIRoot");
    ASSERT_NE(uiRoot, nullptr);
    // The cast gives null if the loader left a plain Transform on the object.
    auto* rt = dynamic_cast<RectTransform*>(uiRoot->transform());
    ASSERT_NE(rt, nullptr);
    // The same screen and scaler settings as in the first row of the scaler test, so the same size
    // is expected.
    EXPECT_NEAR(rt->rect().width, 978.29f, 0.02f);
    EXPECT_NEAR(rt->rect().height, 2119.62f, 0.02f);
    auto* canvas = GameObject::Find("GameEntry/UI")->GetComponent<Canvas>();
    EXPECT_EQ(canvas->sortingOrder(), 3);
    EXPECT_TRUE(canvas->isRootCanvas());
    EXPECT_EQ(world.Capture().Count(LogLevel::Error), 0u);
}

TEST(RectGeometry, AddingARectTransformReplacesTheTransformInPlace) {
    TestWorld world;
    auto* parent = GameObject::Create("P");
    auto* go = GameObject::Create("A", parent->transform());
    auto* child = GameObject::Create("C", go->transform());
    GameObject::Create("Sibling", parent->transform());
    go->transform()->SetLocalPosition({3, 4, 5});
    // Moves A behind Sibling, to index 1. Left at index 0, it could not show that the new
    // transform keeps its place.
    go->transform()->SetAsLastSibling();
    // A Ref reports the end of its object, where a plain pointer would be left dangling.
    Ref<Transform> oldTransform = go->transform();
    int id = go->GetInstanceID();

    auto* rt = go->AddComponent<RectTransform>();
    EXPECT_EQ(go->transform(), rt);
    EXPECT_TRUE(oldTransform.IsNull());
    // The id was read from the object before the swap, and the new component answers with the same
    // one.
    EXPECT_EQ(rt->GetInstanceID(), id);
    EXPECT_EQ(rt->parent(), parent->transform());
    EXPECT_EQ(rt->GetSiblingIndex(), 1);
    ASSERT_EQ(rt->childCount(), 1);
    // The child's link back to its parent has to be moved to the new transform too, as the old one
    // is gone.
    EXPECT_EQ(child->transform()->parent(), rt);
    EXPECT_EQ(rt->localPosition(), Vector3(3, 4, 5)) << "with a plain parent the anchored position is the local one";
    // Asking for the base type would also find an old Transform left beside the new one.
    EXPECT_EQ(go->GetComponents<Transform>().size(), 1u);
}
