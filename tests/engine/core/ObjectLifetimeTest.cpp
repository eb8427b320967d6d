/*
 * Checks when objects die and what can still be reached afterwards, through Destroy,
 * DestroyImmediate, scene loads and unloads, and the end of the world. Refs are taken beforehand
 * and read later, because a Ref reads null as soon as its object is destroyed, even while a
 * shared_ptr still holds the memory. The later tests let hooks change the tree or load another
 * scene halfway through a load or unload, and check that the outer call still ends in a valid
 * state.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/core/HookTrace.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {
struct Base : Component {};
struct Derived : Base {};
struct Other : Component {};
}  // namespace

TEST(ObjectLifetime, GameObjectAndTransformShareOneIdAndIdsAreNeverReused) {
    TestWorld world;
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B");
    EXPECT_EQ(a->GetInstanceID(), a->transform()->GetInstanceID());
    EXPECT_NE(a->GetInstanceID(), b->GetInstanceID());
    // Copied while the object lives, since the raw pointer must not be read after
    // DestroyImmediate.
    int id = a->GetInstanceID();
    Ref<GameObject> ra = a;
    Object::DestroyImmediate(a);
    EXPECT_TRUE(ra.IsNull());
    auto* c = GameObject::Create("C");
    // Greater, not merely different: an id handed out later is higher even though the lower one
    // has become free.
    EXPECT_GT(c->GetInstanceID(), id);
}

TEST(ObjectLifetime, DeferredDestroyTakesEffectAtEndOfFrameWithChildren) {
    TestWorld world;
    auto* parent = GameObject::Create("P");
    auto* child = GameObject::Create("C", parent->transform());
    auto* comp = child->AddComponent<Other>();
    // Only the parent is passed to Destroy. The Refs to the child, its component and its transform
    // prove that the whole subtree goes with it.
    Ref<GameObject> rp = parent, rc = child;
    Ref<Other> rcomp = comp;
    Ref<Transform> rt = child->transform();

    Object::Destroy(parent);
    EXPECT_FALSE(rp.IsNull()) << "still alive until the end of the frame";
    // The scene goes on listing the parent until the frame ends; the child is not a root and is
    // not counted.
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 1);
    world.Step(0.1f);
    EXPECT_TRUE(rp.IsNull());
    EXPECT_TRUE(rc.IsNull());
    EXPECT_TRUE(rcomp.IsNull());
    EXPECT_TRUE(rt.IsNull());
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0);
}

TEST(ObjectLifetime, PlainObjectsReadNullAfterADeferredDestroy) {
    TestWorld world;
    struct Asset : Object {};
    auto asset = std::make_shared<Asset>();
    Ref<Asset> r = asset;
    Object::Destroy(asset.get());
    EXPECT_FALSE(r.IsNull());
    // The shared_ptr keeps the asset allocated throughout, so the Ref turns null because of the
    // destroyed mark and not because memory was released.
    world.Step(0.1f);
    EXPECT_TRUE(r.IsNull());
    EXPECT_TRUE(asset->IsDestroyed()) << "its owner still holds it";
}

TEST(ObjectLifetime, DestroyImmediateOfAChildLeavesTheParentAndSiblings) {
    TestWorld world;
    auto* parent = GameObject::Create("P");
    auto* a = GameObject::Create("A", parent->transform());
    auto* b = GameObject::Create("B", parent->transform());
    Object::DestroyImmediate(a);
    ASSERT_EQ(parent->transform()->childCount(), 1);
    EXPECT_EQ(parent->transform()->GetChild(0), b->transform());
    // b was at index 1 and moves up to 0, so sibling indices stay without gaps.
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 0);
}

TEST(ObjectLifetime, DestroyingAComponentLeavesItsObject) {
    TestWorld world;
    Trace trace;
    HookTrace::trace = &trace;
    auto* go = GameObject::Create("A");
    auto* t = AddTrace(go, "t");
    Ref<HookTrace> rt = t;
    // Given a component, Destroy takes just that component at the end of the frame; its object
    // lives on and no longer finds it.
    Object::Destroy(t);
    world.Step(0.1f);
    EXPECT_TRUE(rt.IsNull());
    EXPECT_FALSE(Ref<GameObject>(go).IsNull());
    EXPECT_EQ(go->GetComponent<HookTrace>(), nullptr);
    EXPECT_EQ(trace.back(), "t.OnDestroy");
    HookTrace::trace = nullptr;
}

TEST(ObjectLifetime, AChildMovedOutByAnOnDestroyHookSurvives) {
    TestWorld world;
    struct Rescuer : Component {
        Transform* child = nullptr;
        Transform* shelter = nullptr;
        // The parent's OnDestroy runs before its children are destroyed, which is the last moment
        // at which a hook can move a child out of the dying tree.
        void OnDestroy() override { child->SetParent(shelter); }
    };
    auto* parent = GameObject::Create("P");
    auto* child = GameObject::Create("C", parent->transform());
    auto* shelter = GameObject::Create("S");
    auto* r = parent->AddComponent<Rescuer>();
    r->child = child->transform();
    r->shelter = shelter->transform();
    Ref<GameObject> rc = child;
    Object::DestroyImmediate(parent);
    ASSERT_FALSE(rc.IsNull());
    EXPECT_EQ(child->transform()->parent(), shelter->transform());
    // The child went through the disabling of the old tree, and must be active again under the
    // shelter, which is itself active.
    EXPECT_TRUE(child->activeInHierarchy());
    // Two more frames make sure that no late part of the destroy catches up with the rescued
    // child.
    world.StepFrames(2, 0.1f);
    EXPECT_FALSE(rc.IsNull());
}

TEST(ObjectLifetime, ATransformCannotBeDestroyedAlone) {
    TestWorld world;
    auto* go = GameObject::Create("A");
    // An object cannot do without its transform, so the call is refused with one error and both
    // stay alive.
    Object::DestroyImmediate(go->transform());
    EXPECT_FALSE(Ref<GameObject>(go).IsNull());
    EXPECT_FALSE(Ref<Transform>(go->transform()).IsNull());
    EXPECT_EQ(world.Capture().Count(LogLevel::Error), 1u);
}

TEST(ObjectLifetime, AHookThatDestroysItsOwnObjectMayUseThisUntilItReturns) {
    TestWorld world;
    struct SelfDestroy : Component {
        std::string seen;
        void Update() override {
            // The object counts as dead as soon as this returns, but its memory must last until
            // Update is done, since name() and the write to seen both go through this.
            Object::DestroyImmediate(gameObject());
            seen = name();  // the object is dead but not released
        }
    };
    auto* go = GameObject::Create("Doomed");
    auto* s = go->AddComponent<SelfDestroy>();
    Ref<SelfDestroy> rs = s;
    world.Step(0.1f);
    EXPECT_TRUE(rs.IsNull());
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0);
    world.Step(0.1f);  // nothing left to update; no crash under the sanitizers
}

TEST(ObjectLifetime, GetComponentMatchesDerivedTypesFirstInOrder) {
    TestWorld world;
    auto* go = GameObject::Create("A");
    auto* other = go->AddComponent<Other>();
    auto* d = go->AddComponent<Derived>();
    auto* b = go->AddComponent<Base>();
    // A Derived is also a Base and was added first, so d wins over the exact type b. The order of
    // adding decides.
    EXPECT_EQ(go->GetComponent<Base>(), d);
    EXPECT_EQ(go->GetComponent<Derived>(), d);
    // Asking through a component searches the object it sits on, so other finds its neighbour d.
    EXPECT_EQ(other->GetComponent<Base>(), d);
    EXPECT_EQ(go->GetComponents<Base>(), (std::vector<Base*>{d, b}));
    EXPECT_EQ(go->GetComponent<Transform>(), go->transform());

    auto* child = GameObject::Create("C", go->transform());
    auto* inChild = child->AddComponent<Other>();
    auto* parentOnly = GameObject::Create("Solo");
    EXPECT_EQ(parentOnly->GetComponentInChildren<Other>(), nullptr);
    // The object itself is searched before its children, so the result is other and not inChild.
    EXPECT_EQ(go->GetComponentInChildren<Other>(), other);
    EXPECT_EQ(child->GetComponentInParent<Derived>(), d);
    child->SetActive(false);
    auto* root2 = GameObject::Create("R2");
    // The child takes its own inactive flag along to R2, so the plain search passes it by and only
    // the one called with true finds it.
    child->transform()->SetParent(root2->transform());
    EXPECT_EQ(root2->GetComponentInChildren<Other>(), nullptr) << "inactive children are skipped";
    EXPECT_EQ(root2->GetComponentInChildren<Other>(true), inChild);
}

TEST(ObjectLifetime, DontDestroyOnLoadKeepsRootsAcrossAReplacingLoad) {
    TestWorld world;
    auto* keep = GameObject::Create("Keep");
    auto* child = GameObject::Create("Child", keep->transform());
    auto* drop = GameObject::Create("Drop");
    Object::DontDestroyOnLoad(child);  // refused: not a root
    EXPECT_TRUE(world.Capture().Contains("not a root"));
    // The object moves at once, with its child below it, so the load that follows no longer finds
    // it in the scene being replaced.
    Object::DontDestroyOnLoad(keep->transform());  // a component on a root counts
    Ref<GameObject> rk = keep, rd = drop;

    auto fresh = GameObject::CreateDetached("Fresh");
    Scene& s = SceneManager::LoadScene("Next", LoadSceneMode::Single, {fresh});
    EXPECT_FALSE(rk.IsNull());
    EXPECT_TRUE(rd.IsNull());
    EXPECT_EQ(&SceneManager::GetActiveScene(), &s);
    // Only Fresh is counted, as Keep belongs to the DontDestroyOnLoad scene.
    EXPECT_EQ(s.rootCount(), 1);
    EXPECT_TRUE(fresh->activeInHierarchy());
    EXPECT_EQ(keep->scene(), &SceneManager::DontDestroyOnLoadScene());
    // The path lookup also reaches objects in the DontDestroyOnLoad scene.
    EXPECT_EQ(GameObject::Find("Keep/Child"), child);
}

TEST(ObjectLifetime, AdditiveLoadKeepsTheActiveSceneAndUnloadDestroys) {
    TestWorld world;
    auto* first = GameObject::Create("First");
    Scene& active = SceneManager::GetActiveScene();
    Scene& extra = SceneManager::LoadScene("Extra", LoadSceneMode::Additive, {GameObject::CreateDetached("E")});
    EXPECT_EQ(&SceneManager::GetActiveScene(), &active);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    Ref<GameObject> re = extra.roots()[0];
    EXPECT_TRUE(SceneManager::UnloadScene(extra));
    EXPECT_TRUE(re.IsNull());
    EXPECT_FALSE(Ref<GameObject>(first).IsNull());
    // With Extra gone one scene is left, and unloading it is refused with false.
    EXPECT_FALSE(SceneManager::UnloadScene(SceneManager::GetActiveScene())) << "the only scene stays";
}

TEST(ObjectLifetime, UnloadHooksSeeTheRootsNotYetDestroyedInOrder) {
    TestWorld world;
    SceneManager::GetActiveScene();  // the scene that stays
    std::vector<std::shared_ptr<GameObject>> roots;
    for (const char* n : {"A", "B", "C"}) roots.push_back(GameObject::CreateDetached(n));
    Scene& extra = SceneManager::LoadScene("Extra", LoadSceneMode::Additive, roots);
    // D begins as a child of C, and only b's hook below turns it into a root.
    GameObject* late = GameObject::Create("D", roots[2]->transform());
    Ref<GameObject> lateRef = late;
    std::vector<std::string> seen;
    // Gives the root names and the count, such as BC/2, to check that list and count agree in the
    // middle of the unload.
    auto names = [&extra] {
        std::string out;
        for (auto& r : extra.roots()) out += r->name();
        return out + "/" + std::to_string(extra.rootCount());
    };
    // No trace is set in this test, so nothing is recorded and only onHook acts.
    AddTrace(roots[1].get(), "b")->onHook = [&](const char* hook) {
        if (std::string(hook) != "OnDestroy") return;
        seen.push_back(names());
        late->transform()->SetParent(nullptr, false);  // a new root of the scene being unloaded
    };
    AddTrace(roots[2].get(), "c")->onHook = [&](const char* hook) {
        if (std::string(hook) == "OnDestroy") seen.push_back(names());
    };
    EXPECT_TRUE(SceneManager::UnloadScene(extra));
    // When b's OnDestroy runs, A has left the list and B is still in it, which gives BC/2. The
    // hook then adds D, so c sees CD/2. D must die in the same unload although it was no root when
    // the unload began.
    EXPECT_EQ(seen, (std::vector<std::string>{"BC/2", "CD/2"}));
    EXPECT_EQ(extra.rootCount(), 0);
    EXPECT_TRUE(lateRef.IsNull());
}

TEST(ObjectLifetime, AHookThatLoadsASceneLeavesTheOuterLoadOrUnloadAValidScene) {
    TestWorld world;
    // An Awake of the scene being loaded replaces it at once.
    auto boot = GameObject::CreateDetached("Boot");
    AddTrace(boot.get(), "boot")->onHook = [](const char* hook) {
        if (std::string(hook) == "Awake") SceneManager::LoadScene("Next", LoadSceneMode::Single);
    };
    // Next replaces Boot before this call returns, so the reference must stay readable: the name
    // is kept, but the scene is not loaded and has no roots.
    Scene& replaced = SceneManager::LoadScene("Boot", LoadSceneMode::Single, {boot});
    EXPECT_EQ(replaced.name(), "Boot");
    EXPECT_FALSE(replaced.isLoaded());
    EXPECT_EQ(replaced.rootCount(), 0);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Next");
    world.Step();

    // An OnDestroy run by an unload replaces every loaded scene.
    auto extraRoot = GameObject::CreateDetached("E");
    AddTrace(extraRoot.get(), "e")->onHook = [](const char* hook) {
        if (std::string(hook) == "OnDestroy") SceneManager::LoadScene("Other", LoadSceneMode::Single);
    };
    Scene& extra = SceneManager::LoadScene("Extra", LoadSceneMode::Additive, {extraRoot});
    // The nested load removes every scene, Extra included, while the unload is still running. The
    // outer call must still return true and leave Other as the one scene.
    EXPECT_TRUE(SceneManager::UnloadScene(extra));
    EXPECT_FALSE(extra.isLoaded());
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Other");
    world.Step();
}

TEST(ObjectLifetime, ResetDestroysEverythingWithHooks) {
    Trace trace;
    HookTrace::trace = &trace;
    Ref<GameObject> r;
    {
        // World ends with this block while trace lives outside it, so the closing hooks can still
        // be recorded. No frame is stepped, which is why no Start appears.
        TestWorld world;
        auto* go = GameObject::Create("A");
        AddTrace(go, "a");
        r = go;
    }
    EXPECT_TRUE(r.IsNull());
    EXPECT_EQ(trace, (Trace{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
    HookTrace::trace = nullptr;
}
