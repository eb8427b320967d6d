/*
 * Feeds clicks, moves, drags, wheel turns and touches into an EventSystem and compares the exact
 * order of the strings that the hit objects write to a log. The test components reach that log
 * through one shared pointer, which EventWorld sets for its own lifetime, while buttons write to
 * it through a click listener. Some tests inject pointer events directly and see the result at
 * once. Others feed Input or move the UI, and then step the world so that the event system's
 * update picks the change up. Expected lists are compared whole, so an extra event fails a test
 * just as a lost one does.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;
using Engine::UI::Button;
using UiFixture::Box;
using UiFixture::Form;
using UiFixture::RootCanvas;

namespace {
// Points at the log of the live EventWorld and is null when there is none. It holds one log only,
// so two EventWorlds must not overlap.
std::vector<std::string>* g_Log = nullptr;

// Logs every pointer event it gets as "<object>:<event>".
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IScrollHandler {
public:
    void Log(const char* what) {
        // The check drops an event that arrives after ~EventWorld has cleared the pointer, for
        // example while the world is being torn down.
        if (g_Log) g_Log->push_back(name() + ":" + what);
    }
    void OnPointerEnter(PointerEventData&) override { Log("enter"); }
    void OnPointerExit(PointerEventData&) override { Log("exit"); }
    void OnPointerDown(PointerEventData&) override { Log("down"); }
    void OnPointerUp(PointerEventData&) override { Log("up"); }
    void OnPointerClick(PointerEventData&) override { Log("click"); }
    void OnBeginDrag(PointerEventData&) override { Log("begin"); }
    void OnDrag(PointerEventData&) override { Log("drag"); }
    void OnEndDrag(PointerEventData&) override { Log("end"); }
    void OnScroll(PointerEventData&) override { Log("scroll"); }
};

// Only drags (a scroll view's role): it takes the drag away from a button below it.
class DragOnly : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    void OnBeginDrag(PointerEventData&) override { g_Log->push_back(name() + ":begin"); }
    void OnDrag(PointerEventData&) override { g_Log->push_back(name() + ":drag"); }
    void OnEndDrag(PointerEventData&) override { g_Log->push_back(name() + ":end"); }
};

// Member order matters: world is built before the objects are created in it and, as members die in
// reverse, it outlives log.
struct EventWorld {
    TestWorld world;
    std::vector<std::string> log;
    EventSystem* events = nullptr;
    GameObject* root = nullptr;
    EventWorld() {
        g_Log = &log;
        events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        root = RootCanvas();
    }
    // Runs before the members are destroyed. The log dies before the world does, so the pointer
    // has to be cleared first or a late event would write into a dead vector.
    ~EventWorld() { g_Log = nullptr; }
};

Button* AddButton(GameObject* go, std::vector<std::string>& log) {
    auto* b = go->AddComponent<Button>();
    // Holds a reference to the log and the object's pointer, so both must be alive whenever the
    // button is clicked. The name is read at the click, not here.
    b->onClick.AddListener([&log, go] { log.push_back(go->name() + ":onClick"); });
    return b;
}
}  // namespace

TEST(EventSystem, ClickOnOverlappingFormsReachesTheTopOne) {
    EventWorld w;
    auto* low = Form("Low", w.root->transform(), 105);
    auto* high = Form("High", w.root->transform(), 110);
    // LowButton covers 100 to 500 on both axes and HighButton 300 to 700, so they share the square
    // from 300 to 500.
    AddButton(Box("LowButton", low->transform(), 100, 100, 400, 400), w.log);
    AddButton(Box("HighButton", high->transform(), 300, 300, 400, 400), w.log);

    w.events->InjectClick({350, 350});  // both cover it
    w.events->InjectClick({150, 150});  // only the low one
    EXPECT_EQ(w.log, (std::vector<std::string>{"HighButton:onClick", "LowButton:onClick"}));

    // Reordering the canvases changes who is on top; hierarchy order does not count across them.
    w.log.clear();
    // 115 now beats High's 110, so the same point goes to the other button.
    low->GetComponent<Canvas>()->SetSortingOrder(115);
    w.events->InjectClick({350, 350});
    EXPECT_EQ(w.log, (std::vector<std::string>{"LowButton:onClick"}));

    // A hidden form takes no clicks: disabled canvas, then inactive object.
    w.log.clear();
    low->GetComponent<Canvas>()->SetEnabled(false);
    w.events->InjectClick({350, 350});
    // Enabled again so that the next click tests the inactive object alone. Low still sorts above
    // High here, so it is only the hiding that lets High take the click.
    low->GetComponent<Canvas>()->SetEnabled(true);
    low->SetActive(false);
    w.events->InjectClick({350, 350});
    EXPECT_EQ(w.log, (std::vector<std::string>{"HighButton:onClick", "HighButton:onClick"}));
}

TEST(EventSystem, WithinACanvasTheLaterSiblingIsOnTopAndRaysPassWhatDoesNotTakeThem) {
    EventWorld w;
    auto* form = Form("Form", w.root->transform(), 0);
    AddButton(Box("Under", form->transform(), 0, 0, 500, 500), w.log);
    auto* over = Box("Over", form->transform(), 0, 0, 500, 500);
    AddButton(over, w.log);

    std::vector<RaycastResult> hits;
    // Hits come topmost first, and the covered button is listed too.
    w.events->RaycastAll({10, 10}, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject->name(), "Over");
    EXPECT_EQ(hits[1].gameObject->name(), "Under");

    struct Case {
        const char* what;
        void (*apply)(GameObject*);
        void (*undo)(GameObject*);
    };
    // The lambdas capture nothing, so they convert to plain function pointers. Each undo reverses
    // its apply, which leaves one obstacle under test at a time.
    const Case cases[] = {
        {"raycastTarget off", [](GameObject* g) { g->GetComponent<UI::Image>()->SetRaycastTarget(false); },
         [](GameObject* g) { g->GetComponent<UI::Image>()->SetRaycastTarget(true); }},
        {"image disabled", [](GameObject* g) { g->GetComponent<UI::Image>()->SetEnabled(false); },
         [](GameObject* g) { g->GetComponent<UI::Image>()->SetEnabled(true); }},
        {"group lets rays through", [](GameObject* g) { g->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
         [](GameObject* g) { Object::DestroyImmediate(g->GetComponent<CanvasGroup>()); }},
    };
    for (const auto& c : cases) {
        w.log.clear();
        c.apply(over);
        w.events->InjectClick({10, 10});
        EXPECT_EQ(w.log, (std::vector<std::string>{"Under:onClick"})) << c.what;
        // The group case destroys its CanvasGroup immediately, so the group added after the loop
        // is the only one on Over.
        c.undo(over);
    }
    // A group that stops interaction keeps the ray: the click lands on Over, which does nothing.
    w.log.clear();
    over->AddComponent<CanvasGroup>()->interactable = false;
    w.events->InjectClick({10, 10});
    EXPECT_TRUE(w.log.empty());
}

TEST(EventSystem, EventsBubbleToTheNearestHandlerInOrder) {
    EventWorld w;
    auto* form = Form("Form", w.root->transform(), 0);
    // The press at (150, 150) hits Icon, which covers 100 to 200. Whatever Panel logs has
    // therefore come up from its child.
    auto* panel = Box("Panel", form->transform(), 0, 0, 600, 600);
    panel->AddComponent<Recorder>();
    auto* icon = Box("Icon", panel->transform(), 100, 100, 100, 100);  // an image with no handler

    // A press enters the object before the down, and the release exits it after the click, because
    // this pointer does not go on hovering once it is lifted.
    w.events->InjectPointerDown({150, 150});
    w.events->InjectPointerUp({150, 150});
    // Icon gets the enter too (enter goes to every object from the hit up), but has no handler.
    EXPECT_EQ(w.log, (std::vector<std::string>{"Panel:enter", "Panel:down", "Panel:up", "Panel:click", "Panel:exit"}));

    // Released somewhere else: up but no click.
    w.log.clear();
    w.events->InjectPointerDown({150, 150});
    // (900, 1500) is outside Panel's 600 by 600. The up still goes to the object that took the
    // press, but the click needs the release to land on it as well.
    w.events->InjectPointerUp({900, 1500});
    EXPECT_EQ(w.log, (std::vector<std::string>{"Panel:enter", "Panel:down", "Panel:up", "Panel:exit"}));

    // The wheel goes to the nearest scroll handler.
    w.log.clear();
    // No exit is expected: the pointer is left hovering over Panel after the wheel event.
    w.events->InjectScroll({150, 150}, {0, -1});
    EXPECT_EQ(w.log, (std::vector<std::string>{"Panel:enter", "Panel:scroll"}));
    (void)icon;
}

TEST(EventSystem, DragStartsPastTheThresholdAndTakesTheClickFromAnotherPressTarget) {
    EventWorld w;
    auto* form = Form("Form", w.root->transform(), 0);
    auto* list = Box("List", form->transform(), 0, 0, 800, 800);
    // The cell's button takes the press and the list above it in the hierarchy takes the drag.
    // Because those are two different objects, starting the drag costs the button its click.
    list->AddComponent<DragOnly>();
    auto* cell = Box("Cell", list->transform(), 0, 0, 200, 200);
    AddButton(cell, w.log);

    // Under the threshold (10 px): no drag, the button still clicks.
    w.events->InjectPointerDown({50, 50});
    // Six pixels on each axis is about 8.5 in a straight line, still below 10.
    w.events->InjectPointerMove({56, 56});
    w.events->InjectPointerUp({56, 56});
    EXPECT_EQ(w.log, (std::vector<std::string>{"Cell:onClick"}));

    // Past it: the list drags and the button loses its click.
    w.log.clear();
    w.events->InjectPointerDown({50, 50});
    // 8 px from the press logs nothing. The move to y = 70 is 20 px away and gives both begin and
    // the first drag, and y = 90 gives the second drag.
    w.events->InjectPointerMove({50, 58});
    w.events->InjectPointerMove({50, 70});
    w.events->InjectPointerMove({50, 90});
    w.events->InjectPointerUp({50, 90});
    EXPECT_EQ(w.log, (std::vector<std::string>{"List:begin", "List:drag", "List:drag", "List:end"}));
    EXPECT_FALSE(w.events->GetPointerData(0)->dragging);

    // The threshold is a setting.
    w.log.clear();
    w.events->pixelDragThreshold = 40;
    // The whole path is 30 px, under the new 40, and it ends inside Cell, so it counts as a click.
    w.events->InjectDrag({50, 50}, {50, 80}, 3);
    EXPECT_EQ(w.log, (std::vector<std::string>{"Cell:onClick"}));
}

TEST(EventSystem, AHandlerDestroyedBetweenPressAndReleaseHearsNothingMore) {
    EventWorld w;
    auto* form = Form("Form", w.root->transform(), 0);
    auto* panel = Box("Panel", form->transform(), 0, 0, 300, 300);
    panel->AddComponent<Recorder>();
    w.events->InjectPointerDown({10, 10});
    // Destroyed at once, while it is still the pressed and entered object. The move and release
    // that follow stay inside the area it covered, and the move is far past the drag threshold, so
    // a stale target would show up as begin, drag, up or exit.
    Object::DestroyImmediate(panel);
    w.events->InjectPointerMove({200, 200});
    w.events->InjectPointerUp({200, 200});
    // The update also has to cope with the destroyed target.
    w.world.Step();
    EXPECT_EQ(w.log, (std::vector<std::string>{"Panel:enter", "Panel:down"}));
    EXPECT_FALSE(w.events->IsPointerOverGameObject(0));
}

TEST(EventSystem, TheMouseHoversAndFollowsTheUiMovingUnderIt) {
    EventWorld w;
    auto* form = Form("Form", w.root->transform(), 0);
    auto* a = Box("A", form->transform(), 0, 0, 100, 100);
    a->AddComponent<Recorder>();
    auto* b = Box("B", a->transform(), 50, 50, 20, 20);  // inside A
    b->AddComponent<Recorder>();

    // Pointer -1 is the mouse. It enters and exits on moves alone, with no press.
    w.events->InjectPointerMove({10, 10}, -1);
    w.events->InjectPointerMove({60, 60}, -1);    // into B: A stays entered
    w.events->InjectPointerMove({500, 500}, -1);  // out of both: B exits first
    EXPECT_EQ(w.log, (std::vector<std::string>{"A:enter", "B:enter", "B:exit", "A:exit"}));

    w.log.clear();
    // The mouse still rests at (500, 500). A now covers 460 to 560 and is under it, while B moves
    // along to 510 to 530 and is not, so A alone is entered.
    static_cast<RectTransform*>(a->transform())->SetAnchoredPosition({460, 460});
    w.world.Step();  // the event system's update re-checks the still mouse
    EXPECT_EQ(w.log, (std::vector<std::string>{"A:enter"}));
    EXPECT_TRUE(w.events->IsPointerOverGameObject(-1));
}

TEST(EventSystem, PixelsMapThroughTheScaleFactorAndWorldCanvasesThroughTheCamera) {
    EventWorld w;
    // 2160 / 1080 and 3840 / 1920 are both 2, so a pixel position is halved to get the canvas
    // position.
    Screen::SetResolution(2160, 3840);
    auto* scaler = w.root->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});  // factor 2
    auto* form = Form("Form", w.root->transform(), 0);
    AddButton(Box("B", form->transform(), 100, 100, 100, 100), w.log);
    w.events->InjectClick({190, 190});  // canvas (95, 95): outside
    w.events->InjectClick({210, 390});  // canvas (105, 195): inside
    EXPECT_EQ(w.log, (std::vector<std::string>{"B:onClick"}));

    // A world canvas 10 units wide at the origin, seen by an orthographic camera of size 10.
    w.log.clear();
    auto* camGo = GameObject::Create("Camera");
    // Set back from the canvas plane at z = 0, so that the canvas lies in front of the camera.
    camGo->transform()->SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographicSize = 10;
    auto* worldGo = GameObject::CreateWith<RectTransform>("World");
    auto* wc = worldGo->AddComponent<Canvas>();
    wc->SetRenderMode(RenderMode::WorldSpace);
    wc->SetWorldCamera(cam);
    // This canvas is made by hand outside the root canvas, so it gets a raycaster of its own to be
    // clickable.
    worldGo->AddComponent<GraphicRaycaster>();
    static_cast<RectTransform*>(worldGo->transform())->SetSizeDelta({10, 10});
    auto* target = Box("Target", worldGo->transform(), 0, 0, 10, 10);  // covers -5..5 in x and y
    AddButton(target, w.log);
    // Height 20 units over 3840 px: 192 px a unit; the centre is (1080, 1920).
    w.events->InjectClick({1080 + 4 * 192, 1920});
    w.events->InjectClick({1080 + 6 * 192, 1920});
    EXPECT_EQ(w.log, (std::vector<std::string>{"Target:onClick"}));
}

// Each case plays one frame per feed. An empty feed is a finger that rests, which must log
// nothing.
TEST(EventSystem, TouchesOfTheFrameDriveThePointerEvents) {
    using Feed = void (*)();
    struct Case {
        const char* what;
        std::vector<Feed> frames;  // what the input layer feeds before each frame
        std::vector<std::string> expected;
    };
    // In the drag case Panel handles both press and drag, so it keeps its click, unlike a button
    // inside a dragging list. A cancelled touch still gets up and end, so that handlers can
    // finish, but no click. The tap slips by 2 px, which is under the drag threshold. The second
    // finger lands outside Panel, so it logs nothing and leaves the first finger's press and click
    // intact.
    const Case cases[] = {
        {"tap",
         {[] {
              Input::BeginTouch(0, {150, 150});
          },
          [] {},
          [] {
              Input::EndTouch(0, {152, 150});
          }},
         {"Panel:enter", "Panel:down", "Panel:up", "Panel:click", "Panel:exit"}},
        {"drag past the threshold, held still, released",
         {[] {
              Input::BeginTouch(0, {150, 150});
          },
          [] {
              Input::MoveTouch(0, {150, 200});
          },
          [] {},
          [] {
              Input::MoveTouch(0, {150, 250});
          },
          [] {
              Input::EndTouch(0, {150, 250});
          }},
         {"Panel:enter", "Panel:down", "Panel:begin", "Panel:drag", "Panel:drag", "Panel:up", "Panel:click",
          "Panel:end", "Panel:exit"}},
        {"cancelled while dragging: no click",
         {[] {
              Input::BeginTouch(0, {150, 150});
          },
          [] {
              Input::MoveTouch(0, {150, 200});
          },
          [] { Input::CancelTouch(0); }},
         {"Panel:enter", "Panel:down", "Panel:begin", "Panel:drag", "Panel:up", "Panel:end", "Panel:exit"}},
        {"lifted off the screen",
         {[] {
              Input::BeginTouch(0, {150, 150});
          },
          [] {
              Input::EndTouch(0, {-40, 3000});
          }},
         {"Panel:enter", "Panel:down", "Panel:up", "Panel:exit"}},
        {"a second finger is a pointer of its own",
         {[] {
              Input::BeginTouch(0, {150, 150});
          },
          [] {
              Input::BeginTouch(1, {900, 1500});
          },
          [] {
              Input::EndTouch(1, {900, 1500});
          },
          [] {
              Input::EndTouch(0, {150, 150});
          }},
         {"Panel:enter", "Panel:down", "Panel:up", "Panel:click", "Panel:exit"}},
    };
    for (const Case& c : cases) {
        // A new world for each case, so no pointer state or log entry carries over from the one
        // before.
        EventWorld w;
        auto* form = Form("Form", w.root->transform(), 0);
        Box("Panel", form->transform(), 0, 0, 600, 600)->AddComponent<Recorder>();
        for (Feed f : c.frames) {
            // Fed before the step, because the event system reads the frame's touches during its
            // update.
            f();
            w.world.Step();
        }
        EXPECT_EQ(w.log, c.expected) << c.what;
    }
}

TEST(EventSystem, DirectInjectionAndTouchesShareThePipeline) {
    EventWorld w;
    auto* form = Form("Form", w.root->transform(), 0);
    Box("Panel", form->transform(), 0, 0, 600, 600)->AddComponent<Recorder>();
    // Pointer 3 is pressed without any touch behind it, and its cancel gives the same up and exit
    // without a click that a cancelled touch gives.
    w.events->InjectPointerDown({150, 150}, 3);
    w.events->InjectPointerCancel(3);
    EXPECT_EQ(w.log, (std::vector<std::string>{"Panel:enter", "Panel:down", "Panel:up", "Panel:exit"}));
}
