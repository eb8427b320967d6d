/*
 * Checks in which order the roots of a scene are created when some component types carry a
 * creation order. The components append their type and object name to a global list in Awake, and
 * the test compares both that list and the scene's roots after loading an inline scene. The list
 * outlives a test, so it is cleared before the load.
 */
#include "engine/content/CreationOrder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/SceneFile.h"
#include "engine/core/SceneManager.h"
#include "tests/support/TestWorld.h"

namespace OrderTest {

std::vector<std::string> g_Awakes;

struct Settles : Engine::Component {  // no order of its own
    void Awake() override { g_Awakes.push_back("Settles@" + name()); }
};
struct ComesLate : Engine::Component {
    void Awake() override { g_Awakes.push_back("ComesLate@" + name()); }
};
struct ComesFirst : Engine::Component {
    void Awake() override { g_Awakes.push_back("ComesFirst@" + name()); }
};
ENGINE_COMPONENT(Settles);
ENGINE_COMPONENT(ComesLate);
ENGINE_COMPONENT(ComesFirst);
// Initialising a constant makes the order known before a test runs.
const bool g_Late = Engine::CreationOrder::Set<ComesLate>(100);
const bool g_First = Engine::CreationOrder::Set<ComesFirst>(-10);

}  // namespace OrderTest

TEST(CreationOrder, RootsAreCreatedByTheLowestOrderInTheirTreeThenInFileOrder) {
    TestWorld world;
    OrderTest::g_Awakes.clear();
    const char* scene = R"({ "name": "S", "roots": [
        { "name": "Late", "components": [ { "type": "ComesLate" } ] },
        { "name": "Entry", "components": [ { "type": "Settles" } ] },
        { "name": "Nested", "children": [ { "name": "Deep", "components": [ { "type": "ComesLate" } ] } ] },
        { "name": "Plain" },
        { "name": "Mixed", "components": [ { "type": "ComesLate" } ],
          "children": [ { "name": "Lead", "components": [ { "type": "ComesFirst" } ] } ] }
    ] })";
    // Mixed comes first because its child Lead brings -10, below its own 100. Entry and Plain have
    // no order and land between. Late and Nested both count as 100, Nested through Deep, and keep
    // file order.
    Engine::Scene* s = Engine::SceneFile::Load(scene, "S", Engine::LoadSceneMode::Single);
    ASSERT_NE(s, nullptr);
    std::vector<std::string> roots;
    for (auto* r : s->GetRootGameObjects()) roots.push_back(r->name());
    EXPECT_EQ(roots, (std::vector<std::string>{"Mixed", "Entry", "Plain", "Late", "Nested"}));
    // The order sorts only whole root trees. Inside Mixed the parent wakes before its child,
    // although the child's type has the lower order.
    EXPECT_EQ(OrderTest::g_Awakes, (std::vector<std::string>{"ComesLate@Mixed", "ComesFirst@Lead", "Settles@Entry",
                                                             "ComesLate@Late", "ComesLate@Deep"}));
    EXPECT_EQ(world.Capture().Count(Engine::LogLevel::Error), 0u);
}
