/*
 * Runs component hooks as objects are activated, updated and destroyed. RefreshActive carries the
 * active state down a tree and calls Enable and Disable, which keep the two frame lists in step
 * with the slot numbers stored in each component. Hooks may change those lists during a walk, so
 * walks go by index and removed entries stay as nulls. Destruction runs in order: the tree is
 * disabled, DestroyHooks calls OnDestroy, MarkDead marks it, and ReleaseLinks later drops the back
 * pointers.
 */
#include "engine/core/ComponentLife.h"

#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/ScriptErrorLog.h"
#include "engine/script/ScriptError.h"  // header only

#include <algorithm>
#include <deque>
#include <memory>

namespace Engine {
namespace {

// Live components in the order they were enabled. Removal leaves a null hole that Compact
// closes between walks, so a walk never skips or repeats an entry and never allocates.
std::vector<Component*> g_Live;
// Live components still waiting for Start. Like g_Live it holds plain pointers and owns nothing,
// so Disable must null an entry before its component goes away.
std::vector<Component*> g_PendingStart;
// The number of nulls in g_Live; LiveCount subtracts it and Compact resets it.
size_t g_Holes = 0;
// Above zero while any walk runs. Compact then does nothing, because moving entries under a
// running index would skip some.
int g_WalkDepth = 0;

// The copies RefreshActive walks, one pair per nesting level (hooks may activate objects, and
// children recurse), kept with their capacity so that activating objects allocates nothing once
// warm. A deque: a deeper level added never moves the lists of the levels above it.
struct RefreshLevel {
    // Shared pointers, so a component or child that a hook removes stays alive until the level is
    // cleared.
    std::vector<std::shared_ptr<Component>> components;
    std::vector<std::shared_ptr<GameObject>> children;
};
std::deque<RefreshLevel> g_RefreshLevels;
size_t g_RefreshDepth = 0;

// Lends the next level's lists for one RefreshActive call; they are emptied (releasing what they
// held) when it returns.
class RefreshScratch {
public:
    // A level is added only when nesting goes deeper than before; otherwise an earlier one is
    // reused with its capacity.
    RefreshScratch() {
        if (g_RefreshDepth == g_RefreshLevels.size()) g_RefreshLevels.emplace_back();
        m_Level = &g_RefreshLevels[g_RefreshDepth++];
    }
    ~RefreshScratch() {
        m_Level->components.clear();
        m_Level->children.clear();
        --g_RefreshDepth;
    }
    RefreshScratch(const RefreshScratch&) = delete;
    RefreshScratch& operator=(const RefreshScratch&) = delete;
    RefreshLevel& operator*() const { return *m_Level; }

private:
    RefreshLevel* m_Level;
};

const char* HookName(Hook h) {
    switch (h) {
        case Hook::Awake:
            return "Awake";
        case Hook::OnEnable:
            return "OnEnable";
        case Hook::Start:
            return "Start";
        case Hook::Update:
            return "Update";
        case Hook::FixedUpdate:
            return "FixedUpdate";
        case Hook::LateUpdate:
            return "LateUpdate";
        case Hook::OnDisable:
            return "OnDisable";
        case Hook::OnDestroy:
            return "OnDestroy";
    }
    return "?";
}

struct WalkScope {
    WalkScope() { ++g_WalkDepth; }
    ~WalkScope() { --g_WalkDepth; }
};

// The size is read again at each step and entries are reached by index, since a hook may append
// and reallocate the list. Components without their Start are passed over; a started one that a
// hook enables is appended and visited in the same walk.
template <class F>
void WalkLive(F&& f) {
    WalkScope scope;
    for (size_t i = 0; i < g_Live.size(); ++i) {
        Component* c = g_Live[i];
        if (c && c->started()) f(*c);
    }
}

}  // namespace

void ComponentLife::Call(Component& c, Hook hook) {
    try {
        switch (hook) {
            case Hook::Awake:
                c.Awake();
                break;
            case Hook::OnEnable:
                c.OnEnable();
                break;
            case Hook::Start:
                c.Start();
                break;
            case Hook::Update:
                c.Update();
                break;
            case Hook::FixedUpdate:
                c.FixedUpdate();
                break;
            case Hook::LateUpdate:
                c.LateUpdate();
                break;
            case Hook::OnDisable:
                c.OnDisable();
                break;
            case Hook::OnDestroy:
                c.OnDestroy();
                break;
        }
    } catch (...) {
        LogThrown(fmt::format("{}.{}", c.TypeName(), HookName(hook)));
    }
}

// Rethrows the current exception to sort it by type, so it must be called inside a catch handler:
// a bare throw with nothing in flight ends the program. ScriptError comes first because handlers
// are tried in order.
void LogThrown(std::string_view label) {
    try {
        throw;
    } catch (const ScriptError&) {
        ScriptErrorLog::ReportCurrent(label);  // with its traceback, and counted
    } catch (const std::exception& e) {
        Console::Error("{} threw: {}", label, e.what());
    } catch (...) {
        Console::Error("{} threw an unknown exception", label);
    }
}

// Sets the scene pointers only. Activity does not change until RefreshActive runs, which reads the
// scene of a root object.
void ComponentLife::SetSceneRecursive(GameObject& go, Scene* scene) {
    go.m_Scene = scene;
    for (auto& child : go.m_Transform->m_Children) SetSceneRecursive(*child, scene);
}

// Flags and slots are set before OnEnable runs, so a hook that disables the component again finds
// entries to remove. Transforms get the hook but no slot, so they never receive Start or the
// update hooks.
void ComponentLife::Enable(Component& c) {
    if (c.m_Live || c.IsDestroyed()) return;
    c.m_Live = true;
    if (!dynamic_cast<Transform*>(&c)) {
        c.m_Slot = static_cast<int>(g_Live.size());
        g_Live.push_back(&c);
        if (!c.m_Started) {
            c.m_PendingSlot = static_cast<int>(g_PendingStart.size());
            g_PendingStart.push_back(&c);
        }
    }
    Call(c, Hook::OnEnable);
}

// State is cleared before OnDisable, so a nested Disable returns at once. Entries are nulled
// rather than erased, which keeps the slots of the other components valid.
void ComponentLife::Disable(Component& c) {
    if (!c.m_Live) return;
    c.m_Live = false;
    if (c.m_Slot >= 0) {
        g_Live[static_cast<size_t>(c.m_Slot)] = nullptr;
        c.m_Slot = -1;
        ++g_Holes;
    }
    if (c.m_PendingSlot >= 0) {
        g_PendingStart[static_cast<size_t>(c.m_PendingSlot)] = nullptr;
        c.m_PendingSlot = -1;
    }
    Call(c, Hook::OnDisable);
}

// A root is active only within a scene; a child follows its parent's activeInHierarchy, so parents
// must be settled first. When the result has not changed, the walk stops here and the subtree is
// left alone.
void ComponentLife::RefreshActive(GameObject& go) {
    const Transform* parent = go.m_Transform->m_Parent;
    bool should = go.m_ActiveSelf && !go.m_BeingDestroyed && !go.IsDestroyed() &&
                  (parent ? parent->gameObject()->m_ActiveInHierarchy : go.m_Scene != nullptr);
    if (should == go.m_ActiveInHierarchy) return;
    go.m_ActiveInHierarchy = should;
    // Holds the object until the call ends, as a hook may drop the last other reference to it.
    auto keep = std::static_pointer_cast<GameObject>(go.shared_from_this());
    // Hooks may add or remove components and children: walk copies, re-checking the state.
    RefreshScratch scratch;
    auto& components = (*scratch).components;
    components.assign(go.m_Components.begin(), go.m_Components.end());
    if (should) {
        for (auto& c : components) {
            // An earlier hook deactivated the object; the nested call has already disabled what
            // was live.
            if (!go.m_ActiveInHierarchy) return;
            if (c->IsDestroyed() || c->m_GameObject != &go) continue;
            if (!c->m_Awoken) {
                // Set before the hook, so an Awake that switches the object off and on does not
                // run a second time.
                c->m_Awoken = true;
                Call(*c, Hook::Awake);
            }
            // Awake itself may have deactivated, disabled, destroyed or detached the component, so
            // everything is checked again.
            if (go.m_ActiveInHierarchy && c->m_Enabled && !c->IsDestroyed() && c->m_GameObject == &go) Enable(*c);
        }
    } else {
        for (auto& c : components)
            if (c->m_GameObject == &go) Disable(*c);
    }
    auto& children = (*scratch).children;
    children.assign(go.m_Transform->m_Children.begin(), go.m_Transform->m_Children.end());
    for (auto& child : children) {
        if (go.m_ActiveInHierarchy != should) return;  // a hook flipped us; that call handled the rest
        // A child that a hook moved to another parent is skipped.
        if (child->m_Transform->m_Parent == go.m_Transform.get()) RefreshActive(*child);
    }
}

// A component enabled by another's Start is appended and started in this same pass. One disabled
// before its turn leaves a null and, with m_Started still false, is queued again by its next
// Enable.
void ComponentLife::RunPendingStarts() {
    WalkScope scope;
    for (size_t i = 0; i < g_PendingStart.size(); ++i) {
        Component* c = g_PendingStart[i];
        if (!c) continue;
        // The list is emptied below, so a slot number left behind would make a later Disable write
        // to a wrong entry.
        c->m_PendingSlot = -1;
        if (c->m_Started || !c->m_Live) continue;
        // Set before the call, so disabling and enabling inside Start does not queue it again.
        c->m_Started = true;
        Call(*c, Hook::Start);
    }
    g_PendingStart.clear();
}

void ComponentLife::WalkUpdate() {
    WalkLive([](Component& c) { Call(c, Hook::Update); });
}
void ComponentLife::WalkFixedUpdate() {
    WalkLive([](Component& c) { Call(c, Hook::FixedUpdate); });
}
void ComponentLife::WalkLateUpdate() {
    WalkLive([](Component& c) { Call(c, Hook::LateUpdate); });
}

int ComponentLife::LiveCount() {
    return static_cast<int>(g_Live.size() - g_Holes);
}

// Slides entries down in order and renumbers them: [A, null, B] becomes [A, B] and B's slot goes
// from 2 to 1. With its old slot, B's Disable would miss its own entry.
void ComponentLife::Compact() {
    if (g_WalkDepth > 0 || g_Holes == 0) return;
    size_t out = 0;
    for (size_t i = 0; i < g_Live.size(); ++i) {
        Component* c = g_Live[i];
        if (!c) continue;
        c->m_Slot = static_cast<int>(out);
        g_Live[out++] = c;
    }
    g_Live.resize(out);
    g_Holes = 0;
}

// Calls OnDestroy on an object's components before those of its children, skipping components that
// never had Awake. The lists are copied because the hooks may change them.
void ComponentLife::DestroyHooks(GameObject& go) {
    auto components = go.m_Components;
    for (auto& c : components)
        if (c->m_Awoken && !c->IsDestroyed() && c->m_GameObject == &go) Call(*c, Hook::OnDestroy);
    auto children = go.m_Transform->m_Children;
    for (auto& child : children)
        if (!child->IsDestroyed() && child->m_Transform->m_Parent == go.m_Transform.get()) DestroyHooks(*child);
}

void ComponentLife::MarkDead(GameObject& go) {
    // Stopping a routine runs its locals' destructors, which may touch this tree: walk copies.
    auto components = go.m_Components;
    for (auto& c : components) {
        if (c->IsDestroyed()) continue;
        Disable(*c);  // silent by now: it was disabled before the hooks ran
        c->MarkDestroyed();
        StopAllRoutines(c.get());
    }
    go.MarkDestroyed();
    StopAllRoutines(&go);
    go.m_Scene = nullptr;
    go.m_ActiveInHierarchy = false;
    auto children = go.m_Transform->m_Children;
    for (auto& child : children)
        if (!child->IsDestroyed() && child->m_Transform->m_Parent == go.m_Transform.get()) MarkDead(*child);
}

// Children and components may be held elsewhere and outlive this object, so their plain back
// pointers are nulled rather than left dangling.
void ComponentLife::ReleaseLinks(Object& obj) {
    if (auto* go = dynamic_cast<GameObject*>(&obj)) {
        for (auto& child : go->m_Transform->m_Children) {
            ReleaseLinks(*child);
            child->m_Transform->m_Parent = nullptr;
        }
        for (auto& c : go->m_Components) c->m_GameObject = nullptr;
    } else if (auto* c = dynamic_cast<Component*>(&obj)) {
        c->m_GameObject = nullptr;
    }
}

// Runs no hooks. Slots are reset so that a component that outlives the lists does not write into
// them when it is disabled later.
void ComponentLife::Clear() {
    for (Component* c : g_Live)
        if (c) c->m_Slot = -1;
    g_Live.clear();
    for (Component* c : g_PendingStart)
        if (c) c->m_PendingSlot = -1;
    g_PendingStart.clear();
    g_Holes = 0;
}

}  // namespace Engine
