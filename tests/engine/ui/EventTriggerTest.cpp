/*
 * Hooks callbacks to an EventTrigger, runs one injected drag over its object and checks which
 * callbacks ran, in what order and at which pointer position.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

TEST(EventTrigger, EntriesHearTheirEventTypeInOrderAndARaisingOneIsLogged) {
    TestWorld world;
    auto* events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    auto* root = UiFixture::RootCanvas();
    auto* box = UiFixture::Box("Box", root->transform(), 0, 0, 300, 300);
    auto* trigger = box->AddComponent<EventTrigger>();
    std::vector<std::string> log;
    auto note = [&log](std::string s) {
        return [&log, s](PointerEventData& d) { log.push_back(s + ":" + std::to_string(int(d.position.y))); };
    };
    trigger->triggers.push_back({EventTriggerType::BeginDrag, note("begin")});
    // Placed before the logging Drag entry, so "drag" in the log proves that an exception in one
    // entry does not stop the next.
    trigger->triggers.push_back(
        {EventTriggerType::Drag, [](PointerEventData&) { throw std::runtime_error("bad drag"); }});
    trigger->triggers.push_back({EventTriggerType::Drag, note("drag")});
    trigger->triggers.push_back({EventTriggerType::EndDrag, note("end")});

    // Two steps put the pointer at y = 150 and then 200. The first already passes the drag
    // threshold, so begin and drag both report 150.
    events->InjectDrag({100, 100}, {100, 200}, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"begin:150", "drag:150", "drag:200", "end:200"}));
    EXPECT_TRUE(world.Capture().Contains("EventTrigger on \"Box\": its Drag callback raised: bad drag"));
}
