// Cameras, world hit tests and the draw order of canvases and world renderers.

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Collider2D.h"
#include "engine/ui/ColliderPress.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/SortingLayer.h"
#include "engine/ui/SpriteRenderer.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float eps, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

Camera* MakeCamera(bool ortho, Vector3 pos, Vector3 euler = {}) {
    auto* go = GameObject::Create(ortho ? "Ortho" : "Persp");
    go->transform()->SetPosition(pos);
    go->transform()->SetLocalEulerAngles(euler);
    auto* cam = go->AddComponent<Camera>();
    cam->orthographic = ortho;
    return cam;
}
}  // namespace

TEST(Camera, ProjectionsRoundTripAndPlaceKnownPoints) {
    TestWorld world;
    Screen::SetResolution(1000, 2000);
    auto* ortho = MakeCamera(true, {0, 0, -10});
    ortho->orthographicSize = 10;  // 20 world units high, 10 wide on a 1:2 screen
    // The centre and the upper-right corner of the view.
    ExpectNear(ortho->WorldToScreenPoint({0, 0, 0}), {500, 1000, 10}, 1e-3f, "centre");
    ExpectNear(ortho->WorldToScreenPoint({5, 10, 0}), {1000, 2000, 10}, 1e-3f, "corner");
    ExpectNear(ortho->WorldToViewportPoint({-5, -10, 3}), {0, 0, 13}, 1e-5f, "viewport corner");

    auto* persp = MakeCamera(false, {1, 2, -5}, {10, 30, 0});
    persp->fieldOfView = 60;
    auto* half = MakeCamera(true, {0, 0, -1});
    half->rect = Rect(0.5f, 0, 0.5f, 1);  // the right half of the screen
    for (Camera* cam : {ortho, persp, half}) {
        for (Vector3 w : {Vector3(0, 0, 0), Vector3(3, -4, 2), Vector3(-1.5f, 7, 20)}) {
            Vector3 s = cam->WorldToScreenPoint(w);
            ExpectNear(cam->ScreenToWorldPoint(s), w, 1e-3f, cam->name() + " screen");
            Vector3 v = cam->WorldToViewportPoint(w);
            ExpectNear(cam->ViewportToWorldPoint(v), w, 1e-3f, cam->name() + " viewport");
            ExpectNear(cam->ViewportToScreenPoint(v), s, 1e-2f, cam->name() + " viewport to screen");
        }
    }
    // The viewport rect moves screen points: the half camera's centre is at x = 750.
    ExpectNear(half->WorldToScreenPoint({0, 0, 0}), {750, 1000, 1}, 1e-3f, "half centre");
    // Perspective: a point twice as far shows half as far from the centre.
    auto* straight = MakeCamera(false, {0, 0, 0});
    Vector3 nearP = straight->WorldToViewportPoint({1, 1, 5});
    Vector3 farP = straight->WorldToViewportPoint({1, 1, 10});
    EXPECT_NEAR(nearP.x - 0.5f, 2 * (farP.x - 0.5f), 1e-5f);
}

TEST(RectHitTest, EdgesAreInsideOnEverySideAndSharedEdgesHitBoth) {
    TestWorld world;
    Screen::SetResolution(1000, 1000);
    auto* root = UiFixture::RootCanvas();
    auto* left = UiFixture::Box("Left", root->transform(), 100, 100, 200, 100);
    auto* right = UiFixture::Box("Right", root->transform(), 300, 100, 200, 100);
    auto* l = static_cast<RectTransform*>(left->transform());
    auto* r = static_cast<RectTransform*>(right->transform());
    struct Case {
        Vector2 p;
        bool inLeft, inRight;
    };
    const Case cases[] = {
        {{100, 100}, true, false},     // lower-left corner
        {{300, 200}, true, true},      // the shared edge's top end
        {{300, 150}, true, true},      // on the shared edge
        {{99.9f, 150}, false, false},  // just outside the left edge
        {{500, 200}, false, true},     // upper-right corner
        {{500.1f, 150}, false, false}, {{200, 200.1f}, false, false},
    };
    std::vector<RaycastResult> hits;
    for (const auto& c : cases) {
        EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(l, c.p, nullptr), c.inLeft)
            << c.p.x << "," << c.p.y;
        EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(r, c.p, nullptr), c.inRight)
            << c.p.x << "," << c.p.y;
        GraphicRaycaster::RaycastAll(c.p, hits);
        EXPECT_EQ(hits.size(), static_cast<size_t>(c.inLeft) + static_cast<size_t>(c.inRight)) << c.p.x << "," << c.p.y;
    }
    // Through a camera on a world-space canvas, the same rule on the rectangle's plane.
    auto* cam = MakeCamera(true, {0, 0, -10});
    cam->orthographicSize = 500;  // one world unit per pixel, centre at (500, 500)
    auto* worldRoot = GameObject::CreateWith<RectTransform>("WorldCanvas");
    worldRoot->AddComponent<Canvas>()->SetRenderMode(RenderMode::WorldSpace);
    auto* wrt = static_cast<RectTransform*>(worldRoot->transform());
    wrt->SetSizeDelta({100, 50});  // centred at the origin: x -50..50, y -25..25
    for (auto [p, in] : std::initializer_list<std::pair<Vector2, bool>>{
             {{450, 475}, true}, {{550, 525}, true}, {{449.5f, 500}, false}, {{500, 525.5f}, false}})
        EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(wrt, p, cam), in) << p.x << "," << p.y;
}

TEST(Collider2D, PointsAndScreenPointsHitBoxesAndCirclesOutlinesIncluded) {
    TestWorld world;
    Screen::SetResolution(1000, 1000);
    auto* boxGo = GameObject::Create("Box");
    boxGo->transform()->SetPosition({10, 0, 0});
    boxGo->transform()->SetLocalScale({0.5f, 2, 1});  // 2 wide, 4 high in the world
    auto* box = boxGo->AddComponent<BoxCollider2D>();
    box->size = {4, 2};
    auto* turnedGo = GameObject::Create("Turned");
    turnedGo->transform()->SetPosition({20, 0, 0});
    turnedGo->transform()->SetLocalEulerAngles({0, 0, 90});  // 4 by 2 turned: 2 wide, 4 high
    auto* turned = turnedGo->AddComponent<BoxCollider2D>();
    turned->size = {4, 2};
    auto* circleGo = GameObject::Create("Circle");
    circleGo->transform()->SetPosition({0, 0, 5});
    circleGo->transform()->SetLocalScale({2, 0.5f, 1});  // the larger scale: radius 2
    auto* circle = circleGo->AddComponent<CircleCollider2D>();
    circle->radius = 1;
    circle->offset = {1, 0};  // centre at (2, 0) after the scale
    struct Case {
        Vector2 p;
        Collider2D* hit;
    };
    const Case cases[] = {
        {{10, 2}, box},   {{11, -2}, box},  {{11.01f, 0}, nullptr}, {{10, 2.01f}, nullptr},  {{4, 0}, circle},
        {{2, 2}, circle}, {{0, 0}, circle}, {{4.01f, 0}, nullptr},  {{20.9f, 1.9f}, turned}, {{21.2f, 0}, nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(Collider2D::OverlapPointAt(c.p), c.hit) << c.p.x << "," << c.p.y;

    // Layers filter; a disabled collider or an inactive object is not hit.
    boxGo->SetLayer(8);
    EXPECT_EQ(Collider2D::OverlapPointAt({10, 0}, ~(1u << 8)), nullptr);
    EXPECT_EQ(Collider2D::OverlapPointAt({10, 0}, 1u << 8), box);
    circle->SetEnabled(false);
    EXPECT_EQ(Collider2D::OverlapPointAt({0, 0}), nullptr);
    circle->SetEnabled(true);

    // From the screen: an orthographic camera sees both planes alike; nearest first.
    auto* cam = MakeCamera(true, {0, 0, -10});
    cam->orthographicSize = 10;  // 20 units over 1000 pixels: 50 px per unit, origin at the centre
    auto* front = GameObject::Create("Front");
    front->transform()->SetPosition({2, 0, -1});
    front->AddComponent<BoxCollider2D>();
    std::vector<Collider2D*> hits;
    Collider2D::ScreenPointHits(*cam, {600, 500}, hits);  // world (2, 0)
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0]->gameObject(), front);
    EXPECT_EQ(hits[1], circle);
    Collider2D::ScreenPointHits(*cam, {1000, 550}, hits);  // world (10, 1)
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], box);
    // A perspective camera meets each collider on its own plane.
    auto* persp = MakeCamera(false, {0, 0, -10});
    Vector3 s = persp->WorldToScreenPoint({2, 1.9f, 5});  // in front of Front's plane: (1.2, 1.14)
    Collider2D::ScreenPointHits(*persp, {s.x, s.y}, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], circle);
    front->SetActive(false);
    Collider2D::ScreenPointHits(*cam, {600, 500}, hits);
    EXPECT_EQ(hits.size(), 1u);
}

TEST(DrawOrder, NestedCanvasesAndWorldRenderersSortByLayerThenOrderThenHierarchy) {
    TestWorld world;
    SortingLayer::Reset();
    SortingLayer::Define("Character");
    SortingLayer::Define("Top");
    auto* cam = MakeCamera(true, {0, 0, -10});

    // A camera canvas (order 5) with a nested canvas that sorts with it, one that overrides
    // (order 1) and one on the "Top" layer; world sprites around them; an overlay canvas.
    auto* camCanvasGo = GameObject::CreateWith<RectTransform>("CamCanvas");
    auto* camCanvas = camCanvasGo->AddComponent<Canvas>();
    camCanvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    camCanvas->SetWorldCamera(cam);
    camCanvas->SetSortingOrder(5);
    UiFixture::Box("A", camCanvasGo->transform(), 0, 0, 10, 10);
    auto* inherit = UiFixture::Box("Inherit", camCanvasGo->transform(), 0, 0, 10, 10, false);
    inherit->AddComponent<Canvas>()->SetSortingOrder(100);  // ignored: no override
    UiFixture::Box("B", inherit->transform(), 0, 0, 10, 10);
    auto* low = UiFixture::Box("Low", camCanvasGo->transform(), 0, 0, 10, 10, false);
    auto* lowCanvas = low->AddComponent<Canvas>();
    lowCanvas->SetOverrideSorting(true);
    lowCanvas->SetSortingOrder(1);
    UiFixture::Box("C", low->transform(), 0, 0, 10, 10);
    auto* top = UiFixture::Box("TopCanvas", camCanvasGo->transform(), 0, 0, 10, 10, false);
    auto* topCanvas = top->AddComponent<Canvas>();
    topCanvas->SetOverrideSorting(true);
    topCanvas->SetSortingLayerName("Top");
    topCanvas->SetSortingOrder(-50);
    UiFixture::Box("D", top->transform(), 0, 0, 10, 10);

    auto sprite = [](const char* name, const char* layer, int order, Transform* parent = nullptr) {
        auto* go = GameObject::Create(name, parent);
        auto* r = go->AddComponent<SpriteRenderer>();
        r->SetSortingLayerName(layer);
        r->SetSortingOrder(order);
        return go;
    };
    sprite("S3", "Default", 3);
    sprite("S5", "Default", 5);  // ties with the canvas: hierarchy order, after it
    sprite("Char0", "Character", 0);
    sprite("Under", "Default", 2, camCanvasGo->transform());  // a renderer keeps its own sort
    auto* overlayGo = UiFixture::RootCanvas("Overlay");
    overlayGo->GetComponent<Canvas>()->SetSortingOrder(-100);  // overlays draw last whatever their order
    UiFixture::Box("O", overlayGo->transform(), 0, 0, 10, 10);
    auto* hidden = UiFixture::Box("Hidden", camCanvasGo->transform(), 0, 0, 10, 10, false);
    hidden->AddComponent<Canvas>()->SetEnabled(false);
    UiFixture::Box("H", hidden->transform(), 0, 0, 10, 10);
    sprite("UnderHidden", "Character", 1, hidden->transform());  // a renderer: drawn all the same
    sprite("Off", "Default", 0)->SetActive(false);

    auto names = [] {
        std::vector<DrawEntry> entries;
        DrawOrder::Collect(entries);
        std::vector<std::string> out;
        for (auto& e : entries) out.push_back(e.component->gameObject()->name());
        return out;
    };
    EXPECT_EQ(names(),
              (std::vector<std::string>{"C", "Under", "S3", "A", "B", "S5", "Char0", "UnderHidden", "D", "O"}));

    // Moving the nested canvas onto override re-sorts it at once; a camera canvas that loses its
    // camera becomes an overlay.
    inherit->GetComponent<Canvas>()->SetOverrideSorting(true);
    camCanvas->SetWorldCamera(nullptr);
    EXPECT_EQ(names(),
              (std::vector<std::string>{"Under", "S3", "S5", "Char0", "UnderHidden", "O", "C", "A", "B", "D"}));
    SortingLayer::Reset();
}

TEST(Collider2D, APressOfFingerZeroReachesTheNearestColliderUnderIt) {
    TestWorld world;
    Screen::SetResolution(1000, 1000);
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    auto* cam = MakeCamera(true, {0, 0, -10});
    cam->orthographicSize = 10;  // 50 px per unit, origin at the centre
    struct Pressed : Component, IColliderPressHandler {
        int presses = 0;
        void OnColliderPress() override { ++presses; }
    };
    auto* nearGo = GameObject::Create("Near");
    nearGo->transform()->SetPosition({2, 0, -1});
    nearGo->AddComponent<BoxCollider2D>();
    auto* nearer = nearGo->AddComponent<Pressed>();
    auto* farGo = GameObject::Create("Far");
    farGo->transform()->SetPosition({2, 0, 3});
    farGo->AddComponent<BoxCollider2D>();
    auto* farther = farGo->AddComponent<Pressed>();
    world.Step();

    Input::BeginTouch(0, {600, 500});  // world (2, 0)
    world.Step();
    Input::MoveTouch(0, {610, 500});
    world.Step();  // held: no second press
    Input::EndTouch(0, {610, 500});
    Input::BeginTouch(0, {100, 100});  // nothing there
    world.StepFrames(3);
    EXPECT_EQ(nearer->presses, 1);
    EXPECT_EQ(farther->presses, 0);
}
