// The drag, click and copy bridges as scripts use them.
#include "engine/core/Clipboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColliderPress.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Text.h"
#include "src/widgets/ColliderClickEvent.h"
#include "src/widgets/CopyText.h"
#include "src/widgets/DragEvent.h"
#include "tests/src/widgets/TouchWorld.h"

#include <gtest/gtest.h>

using namespace Quarn;
using Engine::GameObject;

// Sends touches and presses to the drag, copy and click bridges and reads what the script
// callbacks noted, in order. Drag registrations add up, each with its own trigger, whereas a
// collider keeps just its latest callback. Errors raised by callbacks are expected in the captured
// log with the object's name.
TEST(DragEvent, EachRegistrationHearsEveryDragEventOnceAndAddsATriggerOfItsOwn) {
    TouchWorld w;
    GameObject* box = UiFixture::Box("Box", w.root->transform(), 100, 100, 300, 300);
    w.env->Globals().RawSet("box", Engine::Ref<GameObject>(box));
    w.Run(R"(
        local D = CS.Quarn.DragEvent
        D.AddDragListener(box, function(e) note('a-begin@' .. e.position.y) end,
                               function(e) note('a-drag@' .. e.position.y) end,
                               function(e) note('a-end:' .. e.pointerCurrentRaycast.gameObject.name) end)
        D.AddDragListener(box, nil, function(e) note('b-drag') end, nil))");
    EXPECT_EQ(box->GetComponents<Engine::EventTrigger>().size(), 2u);
    w.Swipe({200, 200}, {200, 300}, 2);
    EXPECT_EQ(w.Log(), "a-begin@250.0 a-drag@250.0 b-drag a-drag@300.0 b-drag a-end:Box");

    w.ClearLog();
    w.Run("CS.Quarn.DragEvent.AddDragListener(box, nil, function() error('bad drag') end, nil)");
    // With a single move the begin and the drag both report the end position, 300. The failing
    // third registration leaves the callbacks of the first two running.
    w.Swipe({200, 200}, {200, 300}, 1);
    EXPECT_TRUE(w.world.Capture().Contains("EventTrigger on \"Box\": its Drag callback raised:"));
    EXPECT_EQ(w.Log(), "a-begin@300.0 a-drag@300.0 b-drag a-end:Box");
}

TEST(CopyText, TheClickCopiesTheTextShownThenAndOnlyAsText) {
    TouchWorld w;
    // The clipboard is shared state, so text from an earlier test is cleared first.
    Engine::Clipboard::Reset();
    GameObject* go = UiFixture::Box("Copy", w.root->transform(), 100, 100, 200, 100);
    auto* button = go->AddComponent<Engine::UI::Button>();
    auto* label = GameObject::Create("Label", go->transform())->AddComponent<Engine::UI::Text>();
    label->SetText("at start");
    auto* copy = go->AddComponent<CopyText>();
    w.env->Globals().RawSet("copy", Engine::Ref<CopyText>(copy));
    w.Run("copy.copyText = CS.Engine.GameObject.Find('Label'):GetComponentAt(1)");
    copy->copyBtn = Engine::Ref<Engine::UI::Button>(button);
    w.Step();
    // The label changes after the first frame, so a text cached at the start would show up as "at
    // start". The new text looks like Lua code and must arrive on the clipboard unchanged, without
    // being run.
    label->SetText("os.exit(1) -- shown at the click");
    w.Begin({150, 150});
    w.End({150, 150});
    EXPECT_EQ(Engine::Clipboard::text(), "os.exit(1) -- shown at the click");
    EXPECT_EQ(w.Run("return copy.copyText.text"), "os.exit(1) -- shown at the click");
}

TEST(ColliderClickEvent, APressRunsTheLastCallbackAndNoneIgnoresIt) {
    TouchWorld w;
    GameObject* go = GameObject::Create("Stone");
    auto* click = go->AddComponent<ColliderClickEvent>();
    // Send reports whether the object takes presses, not whether a callback ran: true here without
    // one, and false for the plain object at the end.
    EXPECT_TRUE(Engine::ColliderPress::Send(go));  // no callback yet: nothing happens
    w.env->Globals().RawSet("click", Engine::Ref<ColliderClickEvent>(click));
    w.Run("click:AddEvent(function() note('first') end) click:AddEvent(function() note('pressed') end)");
    Engine::ColliderPress::Send(go);
    // Calling the handler directly runs the same callback as a sent press, hence "pressed" twice.
    // "first" is missing because the second AddEvent replaced it.
    w.Run("click:OnColliderPress()");
    EXPECT_EQ(w.Log(), "pressed pressed");
    w.Run("click:AddEvent(function() error('bad press') end)");
    Engine::ColliderPress::Send(go);
    EXPECT_TRUE(w.world.Capture().Contains("ColliderClickEvent on \"Stone\": its click callback raised:"));
    EXPECT_FALSE(Engine::ColliderPress::Send(GameObject::Create("Plain")));
}
