/*
 * Pins the order in which component hooks run when objects are created, activated, reparented,
 * stepped and destroyed. HookTrace components append label and hook name to one list, which the
 * tests compare exactly with the expected one. Awake and OnEnable run inside the call that
 * activates the object, while Start and the update hooks wait for world.Step. Some tests build a
 * detached tree first and attach it afterwards, so that nothing wakes before the whole tree
 * stands.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "tests/engine/core/HookTrace.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Engine;

class HookOrder : public ::testing::Test {
protected:
    void SetUp() override { HookTrace::trace = &trace; }
    // Members are destroyed in reverse order, trace before world, and the end of world still runs
    // hooks on the objects that are left. Without the null pointer those hooks would write to a
    // dead vector.
    void TearDown() override { HookTrace::trace = nullptr; }
    TestWorld world;
    Trace trace;
};

TEST_F(HookOrder, FullLifeOfAComponent) {
    auto* go = GameObject::Create("A");
    AddTrace(go, "a");
    EXPECT_EQ(trace, (Trace{"a.Awake", "a.OnEnable"}));
    trace.clear();
    world.Step(0.01f);  // below the fixed step: no FixedUpdate yet
    EXPECT_EQ(trace, (Trace{"a.Start", "a.Update", "a.LateUpdate"}));
    trace.clear();
    // 0.01 + 0.01 reaches the fixed step of 0.02, so FixedUpdate runs once, ahead of Update.
    world.Step(0.01f);
    EXPECT_EQ(trace, (Trace{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    trace.clear();
    // Destroy only marks the object for the end of the frame, so the component still gets Update
    // and LateUpdate before its closing hooks.
    Object::Destroy(go);
    world.Step(0.001f);
    EXPECT_EQ(trace, (Trace{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(HookOrder, InactiveObjectGetsAwakeAtFirstActivation) {
    auto* parent = GameObject::Create("P");
    parent->SetActive(false);
    auto* child = GameObject::Create("C", parent->transform());
    AddTrace(parent, "p");
    AddTrace(child, "c");
    world.Step(0.01f);
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());

    parent->SetActive(true);
    EXPECT_EQ(trace, (Trace{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
    trace.clear();
    parent->SetActive(false);
    EXPECT_EQ(trace, (Trace{"p.OnDisable", "c.OnDisable"}));
    trace.clear();
    parent->SetActive(true);  // Awake only once
    EXPECT_EQ(trace, (Trace{"p.OnEnable", "c.OnEnable"}));
    trace.clear();
    // With the earlier step this adds up to 0.02, but no FixedUpdate appears because neither
    // component has started yet. Hooks go phase by phase: both Starts, then both Updates, then
    // both LateUpdates.
    world.Step(0.01f);
    EXPECT_EQ(trace, (Trace{"p.Start", "c.Start", "p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate"}));
}

TEST_F(HookOrder, DisabledComponentGetsAwakeButNoEnableOrStartUntilEnabled) {
    auto go = GameObject::CreateDetached("A");
    auto c = std::make_shared<HookTrace>();
    c->label = "a";
    // The component has to be disabled before the object is attached, or OnEnable would run
    // together with Awake. Awake itself depends on the object being active, not on the component
    // being enabled.
    c->SetEnabled(false);
    go->AddComponent(c);
    GameObject::Attach(go, nullptr);
    world.Step(0.01f);
    EXPECT_EQ(trace, (Trace{"a.Awake"}));
    trace.clear();
    c->SetEnabled(true);
    world.Step(0.01f);
    // A fixed step falls in this frame, but FixedUpdate, like Update, waits for Start (step 4).
    EXPECT_EQ(trace, (Trace{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(HookOrder, ComponentAddedDuringUpdateStartsNextFrame) {
    auto* go = GameObject::Create("A");
    auto* spawner = AddTrace(go, "s");
    spawner->onHook = [&](const char* hook) {
        // frameCount is 1 during the first step, so B is spawned just once. Its Awake and OnEnable
        // run nested inside s.Update, while its Start and its first updates come in the second
        // frame, with b.Start ahead of s.Update.
        if (std::string(hook) == "Update" && Time::frameCount() == 1) AddTrace(GameObject::Create("B"), "b");
    };
    world.Step(0.01f);
    world.Step(0.001f);
    EXPECT_EQ(trace, (Trace{"s.Awake", "s.OnEnable", "s.Start", "s.Update", "b.Awake", "b.OnEnable", "s.LateUpdate",
                            "b.Start", "s.Update", "b.Update", "s.LateUpdate", "b.LateUpdate"}));
}

TEST_F(HookOrder, AnExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    GameObject::Create("X")->AddComponent<Thrower>();
    // Created after the thrower, so its Start, Update and LateUpdate show that the exception ended
    // nothing but the one hook call.
    AddTrace(GameObject::Create("After"), "after");
    trace.clear();
    world.Step(0.01f);
    EXPECT_TRUE(world.Capture().Contains("Thrower.Update threw: boom"));
    EXPECT_EQ(trace, (Trace{"after.Start", "after.Update", "after.LateUpdate"}));
}

TEST_F(HookOrder, DestroyingAParentRunsDisableThenDestroyDownTheTree) {
    auto* p = GameObject::Create("P");
    auto* c = GameObject::Create("C", p->transform());
    AddTrace(p, "p");
    AddTrace(c, "c");
    trace.clear();
    // The tree is walked twice, parent before child each time: first for OnDisable, then for
    // OnDestroy. The first OnDestroy therefore runs when the whole tree is already disabled.
    Object::DestroyImmediate(p);
    EXPECT_EQ(trace, (Trace{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
}

TEST_F(HookOrder, NeverAwokenComponentsGetNoOnDestroy) {
    auto* go = GameObject::Create("A");
    // Turning the object off before adding the component means Awake never falls due, and
    // OnDestroy is kept for components that had their Awake.
    go->SetActive(false);
    AddTrace(go, "a");
    Object::DestroyImmediate(go);
    EXPECT_TRUE(trace.empty());
}

TEST_F(HookOrder, ReparentingUnderAnInactiveParentDisables) {
    auto* off = GameObject::Create("Off");
    off->SetActive(false);
    auto* go = GameObject::Create("A");
    AddTrace(go, "a");
    trace.clear();
    // Activity is worked out again inside SetParent, so OnDisable runs without a step and without
    // a SetActive on the object itself.
    go->transform()->SetParent(off->transform());
    EXPECT_EQ(trace, (Trace{"a.OnDisable"}));
    EXPECT_FALSE(go->activeInHierarchy());
}

TEST_F(HookOrder, HooksThatChangeTheTreeWhileItActivates) {
    // c1 deactivates its own object in Awake: c2 gets no Awake, the child stays inactive.
    auto parent = GameObject::CreateDetached("P");
    auto c1 = std::make_shared<HookTrace>();
    c1->label = "c1";
    // The check on the hook name also guards the captured reference. World outlives the locals of
    // the test body, so hooks run at its end must return without touching c1.
    c1->onHook = [&](const char* hook) {
        if (std::string(hook) == "Awake") c1->gameObject()->SetActive(false);
    };
    parent->AddComponent(c1);
    auto c2 = std::make_shared<HookTrace>();
    c2->label = "c2";
    parent->AddComponent(c2);
    auto child = GameObject::CreateDetached("C");
    AddTrace(child.get(), "child");
    child->transform()->SetParent(parent->transform(), false);
    // Attach wakes the detached tree. c1 does not even get its own OnEnable, because its object is
    // already off when Awake returns.
    GameObject::Attach(parent, nullptr);
    EXPECT_EQ(trace, (Trace{"c1.Awake"}));
    EXPECT_FALSE(parent->activeInHierarchy());

    // A component that destroys its object in OnEnable: the rest of the tree gets no hooks.
    trace.clear();
    auto doomed = GameObject::CreateDetached("D");
    auto killer = std::make_shared<HookTrace>();
    killer->label = "k";
    killer->onHook = [&](const char* hook) {
        // k has been awoken and enabled by now, so it still gets the matching OnDisable and
        // OnDestroy, nested inside its OnEnable. The child was not reached yet and gets no hooks.
        if (std::string(hook) == "OnEnable") Object::DestroyImmediate(killer->gameObject());
    };
    doomed->AddComponent(killer);
    auto doomedChild = GameObject::CreateDetached("DC");
    AddTrace(doomedChild.get(), "dc");
    doomedChild->transform()->SetParent(doomed->transform(), false);
    GameObject::Attach(doomed, nullptr);
    EXPECT_EQ(trace, (Trace{"k.Awake", "k.OnEnable", "k.OnDisable", "k.OnDestroy"}));
    // The local shared_ptr still holds the memory, so null here means destroyed, not released.
    EXPECT_TRUE(Ref<GameObject>(doomed).IsNull());
    world.StepFrames(2, 0.01f);  // nothing dangling in the frame lists

    // A component added from another's Awake wakes at once.
    auto* host = GameObject::Create("H");
    trace.clear();
    auto lateAdder = std::make_shared<HookTrace>();
    lateAdder->label = "outer";
    lateAdder->onHook = [&](const char* hook) {
        if (std::string(hook) == "Awake") AddTrace(host, "inner");
    };
    // The host is active, so inner goes through both Awake and OnEnable before outer's Awake
    // returns, and outer's OnEnable comes last.
    host->AddComponent(lateAdder);
    EXPECT_EQ(trace, (Trace{"outer.Awake", "inner.Awake", "inner.OnEnable", "outer.OnEnable"}));
}
