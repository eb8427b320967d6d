/*
 * Checks messages sent down a tree by BroadcastMessage, and a root that changes scene while the
 * load that brought it is still waking its neighbours. Receivers write into one global list, which
 * is cleared before each broadcast.
 */
#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "tests/support/TestWorld.h"

namespace {

std::vector<std::string> g_Received;

struct Receiver : Engine::Component {
    void OnMessage(const std::string& name, const std::any& arg) override {
        if (name == "Boom") throw std::runtime_error("boom");
        // The pointer form of any_cast gives null instead of throwing when the argument is empty
        // or not an int, so a broadcast without a number is recorded with a dash.
        const int* n = std::any_cast<int>(&arg);
        g_Received.push_back(gameObject()->name() + ":" + name + ":" + (n ? std::to_string(*n) : "-"));
    }
};

}  // namespace

TEST(BroadcastMessage, ReachesEveryComponentOfTheTreeDepthFirstActiveOrNot) {
    TestWorld world;
    g_Received.clear();
    auto* root = Engine::GameObject::Create("Root");
    auto* a = Engine::GameObject::Create("A", root->transform());
    auto* a1 = Engine::GameObject::Create("A1", a->transform());
    auto* b = Engine::GameObject::Create("B", root->transform());
    root->AddComponent<Receiver>();
    a1->AddComponent<Receiver>();
    b->AddComponent<Receiver>();
    b->AddComponent<Receiver>();
    // This makes A1 inactive too, yet A1 still shows up between Root and B.
    a->SetActive(false);
    Engine::GameObject::Create("Outside")->AddComponent<Receiver>();

    root->BroadcastMessage("OnDespawned", 7);
    EXPECT_EQ(g_Received, (std::vector<std::string>{"Root:OnDespawned:7", "A1:OnDespawned:7", "B:OnDespawned:7",
                                                    "B:OnDespawned:7"}));
    g_Received.clear();
    a->BroadcastMessage("Ping");  // no receiver on A itself is fine
    EXPECT_EQ(g_Received, (std::vector<std::string>{"A1:Ping:-"}));

    // A receiver that throws is logged; the others still get the message.
    g_Received.clear();
    b->BroadcastMessage("Boom");
    // B holds two receivers and both throw, so a count of two proves that the first exception did
    // not stop the second call.
    EXPECT_EQ(world.Capture().Count(Engine::LogLevel::Error), 2u);
}

namespace {
Engine::GameObject* g_Other = nullptr;
struct KeepsOther : Engine::Component {
    // First wakes before Late, so Late leaves scene S while the load has yet to activate it.
    void Awake() override { Engine::Object::DontDestroyOnLoad(g_Other); }
};
}  // namespace

TEST(DontDestroyOnLoad, ARootMovedByAnEarlierRootsAwakeStillComesToLife) {
    TestWorld world;
    auto first = Engine::GameObject::CreateDetached("First");
    first->AddComponent<KeepsOther>();
    auto late = Engine::GameObject::CreateDetached("Late");
    g_Other = late.get();
    Engine::SceneManager::LoadScene("S", Engine::LoadSceneMode::Single, {first, late});
    EXPECT_TRUE(late->activeInHierarchy());
    EXPECT_EQ(late->scene(), &Engine::SceneManager::DontDestroyOnLoadScene());
}
