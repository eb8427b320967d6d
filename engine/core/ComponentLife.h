#pragma once
// Internal to the engine core: the lifecycle driver behind GameObject, Component, Transform and
// Player. Runs hooks under the exception guard, keeps the frame list of live components and the
// components waiting for Start, and propagates activation through a tree.

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"

#include <exception>
#include <string_view>
#include <vector>

namespace Engine {

// Runs f; an exception escaping it becomes one console error "<what>: <message>".
template <class F>
void GuardedCall(std::string_view what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Console::Error("{} threw: {}", what, e.what());
    } catch (...) {
        Console::Error("{} threw an unknown exception", what);
    }
}

enum class Hook { Awake, OnEnable, Start, Update, FixedUpdate, LateUpdate, OnDisable, OnDestroy };

class ComponentLife {
public:
    static void Call(Component& c, Hook hook);

    // Recomputes activeInHierarchy of go and below; runs Awake/OnEnable/OnDisable as it changes.
    static void RefreshActive(GameObject& go);
    static void SetSceneRecursive(GameObject& go, Scene* scene);
    static void Enable(Component& c);
    static void Disable(Component& c);

    // Frame walks (Player).
    static void RunPendingStarts();
    static void WalkUpdate();
    static void WalkFixedUpdate();
    static void WalkLateUpdate();
    static int LiveCount();

    // Destruction: hooks of a subtree, then marking it dead.
    static void DestroyHooks(GameObject& go);
    static void MarkDead(GameObject& go);
    // Drops the links of an object released at the end of the frame.
    static void ReleaseLinks(Object& obj);

    static void Clear();  // forgets every list (reset)
    static void Compact();

    static bool IsBeingDestroyed(const GameObject& go) { return go.m_BeingDestroyed; }
    static void SetBeingDestroyed(GameObject& go) { go.m_BeingDestroyed = true; }
};

}  // namespace Engine
