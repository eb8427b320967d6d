#pragma once
// Internal to the engine core: the lifecycle driver behind GameObject, Component, Transform and
// Player. Runs hooks under the exception guard, keeps the frame list of live components and the
// components waiting for Start, and propagates activation through a tree.

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"

#include <exception>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

// Inside a catch handler: the exception in flight as one console error "<label> threw: <message>"
// ("<label> threw an unknown exception" for one that is no std::exception). Every guard of the
// engine core logs through it.
void LogThrown(std::string_view label);

// Runs f; an exception escaping it is logged by LogThrown. label is the text, or a function that
// builds it, called only when f throws.
template <class Label, class F>
void GuardedCall(const Label& label, F&& f) {
    try {
        f();
    } catch (...) {
        if constexpr (std::is_invocable_v<const Label&>)
            LogThrown(label());
        else
            LogThrown(std::string_view(label));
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
