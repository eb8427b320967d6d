// The screen adaptation components on phones and tablets: a launch tree "GameEntry/UI/UIRoot"
// whose root canvas matches the screen width as the UI manager sets it, the ratios measured as
// the entry component does at its start, and components made inactive, filled as a template
// would fill them, then activated (creation) and stepped (start, every frame).
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/script/LuaEnv.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "src/core/CustomParameters.h"
#include "src/script/ScriptBindings.h"
#include "src/ui/CameraSize.h"
#include "src/ui/GridAdaptation.h"
#include "src/ui/GridColumns.h"
#include "src/ui/ScaleByWidth.h"
#include "src/ui/ScreenAdaptation.h"
#include "src/ui/SizeFixed.h"
#include "src/ui/UIFit.h"
#include "src/ui/UISlots.h"
#include "src/ui/UiAdaptScreenSafeArea.h"
#include "src/ui/UiAreaBorder.h"
#include "src/ui/Width.h"
#include "tests/support/LuaRun.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <string>

using namespace Quarn;
using Engine::GameObject;
using Engine::Rect;
using Engine::RectTransform;
using Engine::Screen;
using Engine::Vector2;
using Engine::Vector3;

namespace {

struct Device {
    const char* name;
    int w, h;
    std::optional<Rect> safe;
};

// The launch tree on a device, with the ratios of the entry component's start.
struct AdaptWorld {
    TestWorld world;
    GameObject* root = nullptr;

    explicit AdaptWorld(const Device& d, bool measure = true) {
        Screen::SetResolution(d.w, d.h);
        if (d.safe) Screen::SetSafeArea(*d.safe);
        auto* entry = GameObject::Create("GameEntry");
        auto* ui = GameObject::Create("UI", entry->transform());
        root = GameObject::CreateWith<RectTransform>("UIRoot", ui->transform());
        root->AddComponent<Engine::Canvas>();
        auto* scaler = root->AddComponent<Engine::CanvasScaler>();
        scaler->SetUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({static_cast<float>(d.w), static_cast<float>(d.h)});
        Rt(root)->SetAnchoredPosition({d.w / 2.0f, d.h / 2.0f});  // world units are screen pixels
        UserInterface = {};
        if (measure) Measure();
    }
    ~AdaptWorld() { UserInterface = {}; }

    void Measure() const {
        const Rect r = Rt(root)->rect();
        UserInterface.UIWidthScaleRatio = r.width / 1080;
        UserInterface.UIHeightScaleRatio = r.height / 1920;
        UserInterface.MinScaleRatio = std::min(UserInterface.UIWidthScaleRatio, UserInterface.UIHeightScaleRatio);
        UserInterface.MaxScaleRatio = std::max(UserInterface.UIWidthScaleRatio, UserInterface.UIHeightScaleRatio);
    }

    static RectTransform* Rt(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

    // A node under the root: lower-left at (x, y), size (w, h).
    GameObject* Node(const std::string& name, float x = 0, float y = 0, float w = 100, float h = 100) const {
        auto* go = GameObject::CreateWith<RectTransform>(name, root->transform());
        auto* rt = Rt(go);
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition({x, y});
        rt->SetSizeDelta({w, h});
        return go;
    }

    // Adds T to an inactive go, lets fill set its fields, then activates it (its creation).
    template <class T>
    T* Make(GameObject* go, const std::function<void(T&)>& fill = {}) const {
        go->SetActive(false);
        T* c = go->AddComponent<T>();
        if (fill) fill(*c);
        go->SetActive(true);
        return c;
    }
};

// The rectangle of rt in screen pixels (the root canvas's scale factor is 1 on every device).
Rect OnScreen(RectTransform* rt) {
    Vector3 c[4];
    rt->GetWorldCorners(c);
    return Rect(c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y);
}

void ExpectRect(Rect got, Rect want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.01) << what;
    EXPECT_NEAR(got.y, want.y, 0.01) << what;
    EXPECT_NEAR(got.width, want.width, 0.01) << what;
    EXPECT_NEAR(got.height, want.height, 0.01) << what;
}

const Device kPhone{"reference phone", 1080, 1920, std::nullopt};
const Device kNotchTop{"notch at the top", 1080, 2340, Rect(0, 96, 1080, 2148)};
const Device kNotchSide{"notch at the side (landscape)", 2340, 1080, Rect(132, 63, 2076, 1017)};
const Device kTablet{"tablet", 1440, 3120, std::nullopt};

}  // namespace

// Taller screens grow the AddHeight nodes by (h - 1920) * 0.5 / (w / 1080) and size the
// full-screen nodes to the screen; nodeList scales by the smaller ratio.
TEST(ScreenAdaptation, ScaleByWidthGrowsAndSizesNodesPerDevice) {
    const struct {
        Device device;
        float grow, minRatio;
    } cases[] = {{kPhone, 0, 1},
                 {kNotchTop, 210, 1},
                 {kTablet, 450, 1440 / 1080.f},
                 {{"short", 1080, 1600, {}}, 0, 1600 / 1920.f}};
    for (const auto& c : cases) {
        AdaptWorld a(c.device);
        auto* grow = a.Node("Grow", 0, 0, 300, 400);
        auto* full = a.Node("Full");
        auto* scaled = a.Node("Scaled");
        auto* sbw = a.Make<ScaleByWidth>(a.Node("Adapter"), [&](ScaleByWidth& s) {
            s.AddHeight = {grow->transform()};
            s.fullScreenList = {full->transform()};
            s.nodeList = {scaled->transform()};
        });
        EXPECT_EQ(AdaptWorld::Rt(grow)->sizeDelta(), Vector2(300, 400 + c.grow)) << c.device.name;
        EXPECT_EQ(AdaptWorld::Rt(full)->sizeDelta(), Vector2(c.device.w, c.device.h)) << c.device.name;
        EXPECT_FLOAT_EQ(scaled->transform()->localScale().y, c.minRatio) << c.device.name;
        EXPECT_FLOAT_EQ(sbw->uiScaleZ, c.minRatio) << c.device.name;
    }
}

// The first flag that applies chooses the axes; the move flags scale the top or bottom offset or
// the anchored position by the ratio whatever the scale row.
TEST(ScreenAdaptation, ScaleByWidthFlagsChooseTheAxes) {
    AdaptWorld a(kPhone, false);
    UserInterface.MinScaleRatio = 0.5f;
    UserInterface.MaxScaleRatio = 2;
    const struct {
        std::function<void(CustomParameters&)> flags;
        Vector3 scale;
    } cases[] = {
        {[](CustomParameters&) {}, {1, 1, 1}},
        {[](CustomParameters& p) { p.DoNotScale = p.OnlyScaleX = true; }, {2, 2, 2}},
        {[](CustomParameters& p) { p.OnlyScaleX = p.OnlyScaleY = true; }, {1, 2, 2}},
        {[](CustomParameters& p) { p.OnlyScaleY = true; }, {2, 1, 2}},
        {[](CustomParameters& p) { p.ScaleExceptX = true; }, {4, 2, 2}},
        {[](CustomParameters& p) { p.ScaleExceptX = p.ScaleExceptY = p.ScaleMaxMin = true; }, {4, 4, 2}},
        {[](CustomParameters& p) { p.ScaleMaxMin = true; }, {4, 1, 2}},
        {[](CustomParameters& p) { p.ScaleMinMax = true; }, {1, 4, 2}},
    };
    std::vector<Engine::Ref<Engine::Transform>> nodes;
    for (const auto& c : cases) {
        auto* node = a.Node("N");
        node->transform()->SetLocalScale({2, 2, 2});
        c.flags(*node->AddComponent<CustomParameters>());
        nodes.push_back(node->transform());
    }
    auto* bare = a.Node("Bare");
    auto* mover = a.Node("Mover", 10, 100, 100, 100);
    auto* p = mover->AddComponent<CustomParameters>();
    p->MoveTopByScale = p->MoveTop = p->DoNotScale = true;
    a.Make<ScaleByWidth>(a.Node("Adapter"), [&](ScaleByWidth& s) {
        s.nodeList = nodes;
        s.nodeList.push_back(bare->transform());
        s.HeightScale = {mover->transform()};
    });
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(nodes[i]->localScale(), cases[i].scale) << "row " << i;
    EXPECT_EQ(bare->transform()->localScale(), Vector3(0.5f, 0.5f, 0.5f)) << "no CustomParameters: all axes";
    // HeightScale uses the larger ratio: the top offset (200) doubles, which leaves the pivot at
    // the bottom where it was, then the anchored y doubles too; x and the scale stay.
    auto* rt = AdaptWorld::Rt(mover);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(10, 200));
    EXPECT_EQ(rt->sizeDelta(), Vector2(100, 300));
    EXPECT_EQ(mover->transform()->localScale(), Vector3(1, 1, 1));
}

// Created before the entry component's start (ratios 0), it works with all four ratios 1.
TEST(ScreenAdaptation, ScaleByWidthBeforeTheEntryStartsUsesRatiosOfOne) {
    AdaptWorld a(kTablet, false);
    auto* node = a.Node("N");
    a.Make<ScaleByWidth>(a.Node("Adapter"), [&](ScaleByWidth& s) { s.fullScreenNodeList = {node->transform()}; });
    EXPECT_EQ(node->transform()->localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(UserInterface.UIHeightScaleRatio, 1);
    EXPECT_EQ(UserInterface.MinScaleRatio, 1);
    EXPECT_EQ(UserInterface.MaxScaleRatio, 1);
}

TEST(ScreenAdaptation, AFormShrinksItsImageOnTallScreensAtStart) {
    for (const auto& [device, scale] : {std::pair{kPhone, 1.5f}, std::pair{Device{"2400", 1080, 2400, {}}, 1.2f}}) {
        AdaptWorld a(device);
        auto* image = a.Node("Image");
        image->transform()->SetLocalScale({1.5f, 1.5f, 3});
        auto* form = a.Make<ScreenAdaptation>(a.Node("Form"), [&](ScreenAdaptation& f) { f.ScaleImage = image; });
        EXPECT_EQ(image->transform()->localScale().x, 1.5f) << "not before its start";
        a.world.Step();
        EXPECT_TRUE(form->started());
        const Vector3 s = image->transform()->localScale();
        EXPECT_FLOAT_EQ(s.x, scale) << device.name;
        EXPECT_FLOAT_EQ(s.y, scale) << device.name;
        EXPECT_EQ(s.z, device.h > 1920 ? 1 : 3) << device.name;
    }
}

// The safe-area rectangle and the border's bands on each device, and after a resize: an adapted
// rectangle keeps its anchors (it acts once), one made after the resize reads the new safe area.
TEST(ScreenAdaptation, SafeAreaAndBorderFollowTheDevice) {
    const struct {
        Device device;
        Rect safe, border;  // on screen, in pixels
    } cases[] = {
        {kPhone, {0, 0, 1080, 1920}, {0, 228, 1080, 1920 - 228 - 98}},
        {kNotchTop, {0, 96, 1080, 2148}, {0, 96 + 228, 1080, 2148 - 228 - 98}},
        // Landscape: the root is 2340 wide, the ratios 2.1667 and 0.5625; the bands use the smaller.
        {kNotchSide, {132, 63, 2076, 1017}, {132, 63 + 228 * 0.5625f, 2076, 1017 - 326 * 0.5625f}},
    };
    for (const auto& c : cases) {
        AdaptWorld a(c.device);
        auto* safe = a.Make<UiAdaptScreenSafeArea>(a.Node("Safe", 5, 5, 10, 10));
        ASSERT_NE(safe->_rectTrans.Get(), nullptr);
        auto* border = a.Make<UiAreaBorder>(a.Node("Border"));
        a.world.Step();
        ExpectRect(OnScreen(safe->_rectTrans.Get()), c.safe, std::string(c.device.name) + ": safe area");
        ExpectRect(OnScreen(border->_rectTrans.Get()), c.border, std::string(c.device.name) + ": border");
        EXPECT_FLOAT_EQ(border->bottomHeight, 228 * UserInterface.MinScaleRatio);
        EXPECT_EQ(border->UIRootRect.Get(), AdaptWorld::Rt(a.root));
    }

    AdaptWorld a(kNotchTop);
    auto* before = a.Make<UiAdaptScreenSafeArea>(a.Node("Before"));
    a.world.Step();
    Screen::SetResolution(1080, 1920);
    Screen::SetSafeArea({0, 0, 1080, 1800});
    AdaptWorld::Rt(a.root)->SetAnchoredPosition({540, 960});
    a.world.Step();
    ExpectRect(OnScreen(before->_rectTrans.Get()), {0, 96 * 1920 / 2340.f, 1080, 2148 * 1920 / 2340.f},
               "adapted before the resize: the same fractions of the new screen");
    auto* after = a.Make<UiAdaptScreenSafeArea>(a.Node("After"));
    a.world.Step();
    ExpectRect(OnScreen(after->_rectTrans.Get()), {0, 0, 1080, 1800}, "adapted after the resize");
}

TEST(ScreenAdaptation, BorderBandsScaleWithTheChosenRatio) {
    AdaptWorld a(kPhone, false);
    UserInterface.MinScaleRatio = 0.5f;
    UserInterface.MaxScaleRatio = 2;
    auto* min = a.Make<UiAreaBorder>(a.Node("Min"));
    EXPECT_FLOAT_EQ(min->bottomHeight, 114);
    auto* max = a.Make<UiAreaBorder>(a.Node("Max"), [](UiAreaBorder& b) {
        b.scaleUseMax = true;
        b.ExHeight = 100;
        b.ExTopToHeight = 50;
    });
    EXPECT_FLOAT_EQ(max->bottomHeight, 200);
    EXPECT_FLOAT_EQ(max->_rectTrans->anchorMin().y, 200 / 1920.f);
    EXPECT_FLOAT_EQ(max->_rectTrans->anchorMax().y, (1920 - 100) / 1920.f);
}

// Fit stretches the top panel down to the bottom bar, found through "GameEntry/UI/UIRoot" (the
// same object as "UI/UIRoot"); on a taller screen the root and the distance grow with it.
TEST(ScreenAdaptation, FitStretchesTheUpperRectangleDownToTheLowerOne) {
    for (const Device& device : {kPhone, kNotchTop}) {
        AdaptWorld a(device);
        ASSERT_EQ(GameObject::Find("GameEntry/UI/UIRoot"), GameObject::Find("UI/UIRoot"));
        auto* cam = GameObject::Create("Camera")->AddComponent<Engine::Camera>();
        cam->orthographicSize = device.h / 2.0f;
        cam->transform()->SetPosition({device.w / 2.0f, device.h / 2.0f, -10});
        auto* top = a.Node("Top", 0, device.h - 300.0f, 1080, 300);
        auto* bottom = a.Node("Bottom", 0, 0, 1080, 200);
        auto* fit = a.Make<UIFit>(a.Node("Fit"), [&](UIFit& f) {
            f.uiRect = AdaptWorld::Rt(top);
            f.downRect = AdaptWorld::Rt(bottom);
        });
        a.world.Step();
        fit->Fit();
        EXPECT_EQ(fit->rootRect.Get(), AdaptWorld::Rt(a.root));
        EXPECT_EQ(fit->rootHeight, device.h);
        EXPECT_EQ(AdaptWorld::Rt(top)->sizeDelta(), Vector2(1080, device.h - 200.0f)) << device.name;
        EXPECT_TRUE(a.world.Capture().Contains("width:1080  height:300"));
        EXPECT_TRUE(a.world.Capture().Contains("width2:1080  height2:"));
    }
}

TEST(ScreenAdaptation, FitWithoutItsRectanglesOrCameraChangesNothing) {
    AdaptWorld a(kPhone);
    auto* top = a.Node("Top", 0, 1620, 1080, 300);
    auto* fit = a.Make<UIFit>(a.Node("Fit"), [&](UIFit& f) { f.uiRect = AdaptWorld::Rt(top); });
    fit->Fit();
    EXPECT_TRUE(a.world.Capture().Contains("no main camera"));
    GameObject::Create("Camera")->AddComponent<Engine::Camera>();
    fit->Fit();
    EXPECT_TRUE(a.world.Capture().Contains("downRect is not set"));
    EXPECT_EQ(AdaptWorld::Rt(top)->sizeDelta(), Vector2(1080, 300));
}

// SizeFixed picks the first band holding the root's height; Width follows the root's width;
// CameraSize copies the orthographic size every frame.
TEST(ScreenAdaptation, BandsWidthAndCameraSizeReadTheRoot) {
    const struct {
        Device device;
        float scale;
    } cases[] = {{kPhone, 1.2f}, {{"short", 1080, 1600, {}}, 1}, {kTablet, 1.5f}};
    for (const auto& c : cases) {
        AdaptWorld a(c.device);
        auto* banded = a.Make<SizeFixed>(a.Node("Banded"), [](SizeFixed& s) {
            s.SizeInfos = {{1900, 1700, 0.5f}, {1920, 0, 1}, {3000, 1920, 1.2f}, {4000, 1920, 1.5f}};
        });
        EXPECT_FLOAT_EQ(banded->transform()->localScale().z, c.scale) << c.device.name;
        auto* width = a.Make<Width>(a.Node("W", 0, 0, 50, 70), [](Width& w) { w.ReduceWidth = 80; });
        EXPECT_EQ(width->CurrWidth, c.device.w) << c.device.name;
        EXPECT_EQ(AdaptWorld::Rt(width->gameObject())->sizeDelta(), Vector2(c.device.w - 80.f, 70)) << c.device.name;
    }
    // 1600 lies in [0, 1920) only; 3120 skips the band that ends below it.

    AdaptWorld a(kPhone);
    auto* parent = GameObject::Create("P")->AddComponent<Engine::Camera>();
    auto* current = GameObject::Create("C")->AddComponent<Engine::Camera>();
    auto* sizer = a.Make<CameraSize>(a.Node("S"), [&](CameraSize& s) {
        s.currentCamera = current;
        s.parentCamera = parent;
    });
    (void)sizer;
    parent->orthographicSize = 7;
    a.world.Step();
    EXPECT_EQ(current->orthographicSize, 7);
    parent->orthographicSize = 9;
    a.world.Step();
    EXPECT_EQ(current->orthographicSize, 9);
}

// Scripts reach the components as their own classes with their bases' members, and call Fit.
TEST(ScreenAdaptation, ScriptsReachTheComponents) {
    AdaptWorld a(kNotchTop);
    auto* cam = GameObject::Create("Camera")->AddComponent<Engine::Camera>();
    cam->orthographicSize = 1170;
    cam->transform()->SetPosition({540, 1170, -10});
    auto* top = a.Node("Top", 0, 2040, 1080, 300);
    auto* bottom = a.Node("Bottom", 0, 0, 1080, 200);
    auto* fit = a.Make<UIFit>(a.Node("Fit"));
    auto* form = a.Make<ScreenAdaptation>(a.Node("Form"));
    auto* border = a.Make<UiAreaBorder>(a.Node("Border"));
    Engine::LuaEnv env(&HostScriptRegistry());
    env.Globals().RawSet("fit", Engine::Ref<UIFit>(fit));
    env.Globals().RawSet("top", Engine::Ref<RectTransform>(AdaptWorld::Rt(top)));
    env.Globals().RawSet("bottom", Engine::Ref<RectTransform>(AdaptWorld::Rt(bottom)));
    env.Globals().RawSet("form", Engine::Ref<Engine::Component>(form));
    env.Globals().RawSet("border", Engine::Ref<Engine::Component>(border));
    EXPECT_EQ(LuaRun(env,
                     "fit.uiRect = top fit.downRect = bottom fit:Fit() "
                     "return fit.rootHeight .. ' ' .. top.sizeDelta.y"),
              "2340.0 2140.0");
    EXPECT_EQ(LuaRun(env, "return tostring(form.ScaleImage) .. ' ' .. form.UIFormId .. ' ' .. border.bottomHeight"),
              "nil 0 228.0");
}

// Columns and spacing for a grid: one column fewer when the spacing would fall below the
// minimum; fewer than three columns, or sizes that are not positive, leave the grid alone.
TEST(ScreenAdaptation, GridColumnsFitTheWidthOrLeaveTheGridAlone) {
    const struct {
        float width, cell, minSpace;
        int count;  // 0: left alone
        float spacing;
    } cases[] = {
        {1000, 200, 5, 4, 200 / 3.f},  // five would touch: four spaced (1000 - 800) / 3
        {1000, 190, 5, 5, 12.5f},      // (1000 - 950) / 4
        {1000, 190, 20, 4, 80},        // 12.5 is below 20: (1000 - 760) / 3
        {700, 200, 5, 3, 50},          // (700 - 600) / 2
        {600, 200, 5, 2, 200},         // three touch: two, spaced (600 - 400) / 1
        {599, 200, 5, 0, 0},           // two fit: left alone, a reduction would divide by zero
        {250, 200, 5, 0, 0},
        {100, 200, 5, 0, 0},
        {1000, 0, 5, 0, 0},
        {1000, -50, 5, 0, 0},
        {0, 200, 5, 0, 0},
        {std::numeric_limits<float>::infinity(), 200, 5, 0, 0},
        {1000, std::numeric_limits<float>::quiet_NaN(), 5, 0, 0},
    };
    for (const auto& c : cases) {
        const auto fit = FitGridColumns(c.width, c.cell, c.minSpace);
        const std::string line = std::to_string(c.width) + " / " + std::to_string(c.cell);
        ASSERT_EQ(fit.has_value(), c.count > 0) << line;
        if (!fit) continue;
        EXPECT_EQ(fit->count, c.count) << line;
        EXPECT_FLOAT_EQ(fit->spacing, c.spacing) << line;
    }
}

// The component over the column maths: the width node's width less the padding, divided by the
// smaller ratio when it scales; too narrow a node leaves the grid alone; the callback runs once,
// from a script too, and one that raises is logged with the component.
TEST(ScreenAdaptation, GridAdaptationSetsTheGridOnceAtStart) {
    const struct {
        const char* name;
        float nodeWidth;
        int padLeft;
        bool useScale;
        float minRatio;  // 0: the entry component has not started
        int count;
        float spacing;
    } cases[] = {
        {"plain", 1000, 0, false, 1, 4, 200 / 3.f},    {"padding", 1000, 50, false, 1, 4, 100 / 3.f},  // 900 wide
        {"scaled", 500, 0, true, 0.5f, 4, 200 / 3.f},                                                  // 500 / 0.5
        {"before the entry", 1100, 0, true, 0, 5, 25},  // a ratio of 0 counts as 1
        {"too narrow", 500, 0, false, 1, 2, 7},         // two fit: left as it was
    };
    for (const auto& c : cases) {
        AdaptWorld a(kPhone);
        UserInterface.MinScaleRatio = c.minRatio;
        auto* widthNode = a.Node("Width", 0, 0, c.nodeWidth, 100);
        auto* gridGo = a.Node("Grid");
        auto* grid = gridGo->AddComponent<Engine::UI::GridLayoutGroup>();
        grid->cellSize = {200, 150};
        grid->padding.left = c.padLeft;
        grid->spacing = {7, 9};
        grid->constraintCount = 2;
        Engine::LuaEnv env(&HostScriptRegistry());
        auto* adapt = a.Make<GridAdaptation>(gridGo, [&](GridAdaptation& g) {
            g.WidthNode = Engine::Ref<GameObject>(widthNode);
            g.useScale = c.useScale;
        });
        env.Globals().RawSet("adapt", Engine::Ref<GridAdaptation>(adapt));
        LuaRun(env, "calls = 0 adapt:AddCompleteFunc(function() calls = calls + 1 end)");
        a.world.StepFrames(3);
        EXPECT_EQ(grid->constraintCount, c.count) << c.name;
        EXPECT_NEAR(grid->spacing.x, c.spacing, 1e-3f) << c.name;
        EXPECT_EQ(grid->spacing.y, 9) << c.name;
        EXPECT_EQ(LuaRun(env, "return calls .. ' ' .. tostring(adapt.hasPlayOnce)"), "1 true") << c.name;
        EXPECT_EQ(a.world.Capture().Contains("fewer than three times"), c.count == 2) << c.name;
        // Added after the start: never called.
        LuaRun(env, "adapt:AddCompleteFunc(function() calls = calls + 10 end)");
        a.world.StepFrames(2);
        EXPECT_EQ(LuaRun(env, "return calls"), "1") << c.name;
    }

    AdaptWorld a(kPhone);
    auto* gridGo = a.Node("Grid");
    gridGo->AddComponent<Engine::UI::GridLayoutGroup>();
    Engine::LuaEnv env(&HostScriptRegistry());
    auto* adapt = a.Make<GridAdaptation>(
        gridGo, [&](GridAdaptation& g) { g.WidthNode = Engine::Ref<GameObject>(a.Node("W", 0, 0, 1000)); });
    env.Globals().RawSet("adapt", Engine::Ref<GridAdaptation>(adapt));
    LuaRun(env, "adapt:AddCompleteFunc(function() error('grid callback fails') end)");
    a.world.StepFrames(2);
    EXPECT_TRUE(a.world.Capture().Contains("GridAdaptation on \"Grid\": its complete callback raised"));
    EXPECT_TRUE(a.world.Capture().Contains("grid callback fails"));
}
