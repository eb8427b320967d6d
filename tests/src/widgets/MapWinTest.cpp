// The map panned by a finger and zoomed, on the frame clock.
#include "engine/ui/RectTransform.h"
#include "src/widgets/MapWin.h"
#include "tests/src/widgets/TouchWorld.h"

#include <gtest/gtest.h>

#include <string>

using namespace Quarn;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;

namespace {

Engine::Transform* Marker(const char* name, Engine::Transform* parent, Vector2 anchor) {
    auto* rt = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
    rt->SetAnchorMin(anchor);
    rt->SetAnchorMax(anchor);
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    return rt;
}

// A mask of 1000x1000 centred on the world origin (the screen's centre) and a map of 2000x2000
// centred in it, each with markers at its corners (and the mask's centre); zoom limits 0.5..2,
// rates 0.5, 1 and 1.5, event 2001. The script's `map` and its events in `log`.
struct MapWorld : TouchWorld {
    MapWin* win = nullptr;
    RectTransform* map = nullptr;

    MapWorld() {
        GameObject* mask = UiFixture::Box("Mask", root->transform(), 40, 460, 1000, 1000, false);
        GameObject* mapGo = GameObject::CreateWith<RectTransform>("Map", mask->transform());
        map = static_cast<RectTransform*>(mapGo->transform());
        map->SetAnchorMin({0.5f, 0.5f});
        map->SetAnchorMax({0.5f, 0.5f});
        map->SetSizeDelta({2000, 2000});
        mapGo->AddComponent<Engine::UI::Image>();
        win = mask->AddComponent<MapWin>();
        win->map = Engine::Ref<RectTransform>(map);
        auto ref = [](Engine::Transform* t) { return Engine::Ref<Engine::Transform>(t); };
        win->maskCenter = ref(Marker("MaskCenter", mask->transform(), {0.5f, 0.5f}));
        win->maskLeftTop = ref(Marker("MaskLT", mask->transform(), {0, 1}));
        win->maskRightTop = ref(Marker("MaskRT", mask->transform(), {1, 1}));
        win->maskLeftBottom = ref(Marker("MaskLB", mask->transform(), {0, 0}));
        win->maskRightBottom = ref(Marker("MaskRB", mask->transform(), {1, 0}));
        win->mapLegtTop = ref(Marker("MapLT", map, {0, 1}));
        win->mapRightTop = ref(Marker("MapRT", map, {1, 1}));
        win->mapLeftBottom = ref(Marker("MapLB", map, {0, 0}));
        win->mapRightBottom = ref(Marker("MapRB", map, {1, 0}));
        win->SclaeMin = 0.5f;
        win->SclaeMax = 2;
        win->ScaleRateMin = 0.5f;
        win->ScaleRateMid = 1;
        win->ScaleRateMax = 1.5f;
        win->DispatchID = 2001;
        win->ScaleSpeed = 10;
        env->Globals().RawSet("map", Engine::Ref<MapWin>(win));
        Run("events.CommonEvent:AddEventListener(2001, function(s) note(string.format('%.2f', s)) end)");
        Step();
    }
    Vector3 Pos() const { return map->position(); }
    Vector3 LeftBottom() const { return win->mapLeftBottom->position(); }
};

void ExpectNear(Vector3 a, Vector3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}

// The drag starts past the event system's threshold, at the first move: the map follows the
// finger from there.
TEST(MapWin, ADragPansTheMapUntilItsBorderMeetsTheMasks) {
    struct Case {
        Vector2 drag;
        Vector3 expected;
    } cases[] = {
        {{2000, 0}, {500, 0, 0}},   {{-2000, 0}, {-500, 0, 0}},   {{0, 2000}, {0, 500, 0}},
        {{0, -2000}, {0, -500, 0}}, {{200, -100}, {150, -75, 0}},
    };
    for (const Case& c : cases) {
        MapWorld w;
        const Vector2 start{540, 960};
        w.Begin(start);
        for (int i = 1; i <= 4; ++i) w.Move(start + c.drag * (i / 4.0f));
        const std::string what = std::to_string(c.drag.x) + "," + std::to_string(c.drag.y);
        ExpectNear(w.Pos(), c.expected, what);
        const Vector3 lb = w.LeftBottom();
        w.End(start + c.drag);  // off the screen for the far ones
        // The pivot is now under the mask's centre and the picture did not move.
        ExpectNear(w.LeftBottom(), lb, what + " end");
        ExpectNear(w.Pos(), {0, 0, 0}, what + " end");
        const PositionArear a = w.win->GetPositionArear();
        EXPECT_LE(a.minX, 0) << what;
        EXPECT_GE(a.maxX, 0) << what;
    }
}

TEST(MapWin, ZoomClampsToItsLimitsAndRaisesEachNewTenthWithinTheRates) {
    MapWorld w;
    for (int i = 0; i < 30; ++i) w.win->OnZoom(0.04f);
    EXPECT_FLOAT_EQ(w.win->scale, 2);
    EXPECT_FLOAT_EQ(w.map->localScale().x, 2);
    EXPECT_EQ(w.Log(), "1.08 1.16 1.28 1.36 1.48") << "1.0 is where it started; above 1.5 nothing fires";
    EXPECT_TRUE(w.world.Capture().Contains("scale==1.04"));

    w.ClearLog();
    w.Run("map:OnZoom(-10)");
    EXPECT_FLOAT_EQ(w.win->scale, 0.5f);
    EXPECT_EQ(w.Log(), "0.50");
    ExpectNear(w.Pos(), {0, 0, 0}, "a map as large as the mask sits on it");

    // The wheel zooms by ScaleSpeed a unit, on the next frame.
    w.ClearLog();
    Engine::Input::AddMouseScroll({0, 0.05f});
    w.Step();
    EXPECT_FLOAT_EQ(w.win->scale, 1);
    EXPECT_EQ(w.Log(), "1.00");
}

TEST(MapWin, AfterADragTheNextZoomKeepsThePointUnderTheMaskCentre) {
    MapWorld w;
    w.Swipe({540, 960}, {840, 760}, 3);
    const Vector3 under = w.map->InverseTransformPoint({0, 0, 0});
    const Vector3 lb = w.LeftBottom();
    ASSERT_GT(lb.x, -1000);
    w.win->OnZoom(0.5f);
    ExpectNear(w.map->TransformPoint(under), {0, 0, 0}, "the point under the centre stays");
    ExpectNear(w.LeftBottom(), lb * 1.5f, "scaled about the centre");
}

TEST(MapWin, OnlyTheFingerThatBeganTheDragMovesTheMapAndACancelEndsIt) {
    MapWorld w;
    w.Begin({540, 960});
    w.Move({640, 960});
    w.Begin({300, 700}, 1);
    w.Move({200, 700}, 1);  // the second finger drags nothing
    w.Move({740, 960});
    ExpectNear(w.Pos(), {100, 0, 0}, "followed the first finger from the start of its drag");
    Engine::Input::CancelTouch(0);
    w.Step();
    ExpectNear(w.Pos(), {0, 0, 0}, "the drag ended: pivot under the centre");
    ExpectNear(w.LeftBottom(), {-900, -1000, 0}, "the picture stays");
    w.Move({100, 700}, 1);
    ExpectNear(w.LeftBottom(), {-900, -1000, 0}, "the second finger still drags nothing");
    w.End({100, 700}, 1);
}

}  // namespace
