#pragma once
// Instantiate: deep copy of an object tree (a live object or a template's root). The copy gets
// new instance ids, the original's active flags, layers and local placement, and the registered
// fields of every component; references that point inside the copied tree are remapped to the
// copy, references outside it are kept. Components of unregistered types are skipped with a
// console error. The root copy is named as the original with "(Clone)" appended. Hooks run when
// the copy lands in a scene (under parent, or as a root of the active scene).

#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"

#include <memory>

namespace Engine {

class CopyContext;

// Keeps the original's local placement relative to the new parent unless worldPositionStays.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
// The component of the copy that matches component (same position in the tree).
Component* InstantiateComponent(const Component& component, Transform* parent = nullptr);
template <class T>
requires std::is_base_of_v<Component, T> &&
    (!std::is_same_v<T, GameObject>)T* Instantiate(const T& component, Transform* parent = nullptr) {
    return static_cast<T*>(InstantiateComponent(component, parent));
}

// The copy alone, detached (no hooks, no scene), root named as the original.
std::shared_ptr<GameObject> CloneDetached(const GameObject& original, CopyContext* map = nullptr);

}  // namespace Engine
