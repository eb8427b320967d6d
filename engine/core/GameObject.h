#pragma once
// GameObject: a named node of a scene with components. Owns its components (the first is its
// Transform) and, through the Transform, its children, all by std::shared_ptr. A scene owns its
// root objects. Pointers returned here are valid during the call; keep a Ref<T> beyond it.
//
//   auto* go = Engine::GameObject::Create("Panel", canvas->transform());
//   auto* sp = go->AddComponent<Spinner>();       // Awake + OnEnable now: go is active
//   Engine::Object::Destroy(go);                  // at the end of the frame
//
// A detached object (CreateDetached) is in no scene: it is never active in hierarchy and no
// hook runs on it. Templates and copies under construction are detached; parenting one under an
// object of a scene (or AttachToScene) brings it to life.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

class Scene;

class GameObject final : public Object {
    struct Tag {};

public:
    GameObject(Tag, std::string name, std::shared_ptr<Transform> transform);
    ~GameObject() override;

    // A new active object: a root of the active scene, or the last child of parent.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // The same with a Transform subclass (RectTransform for UI objects).
    template <class TTransform>
    static GameObject* CreateWith(std::string name, Transform* parent = nullptr) {
        return Attach(CreateDetached(std::move(name), std::make_shared<TTransform>()), parent);
    }
    // An object in no scene, owned by the caller (see the header comment).
    static std::shared_ptr<GameObject> CreateDetached(std::string name, std::shared_ptr<Transform> transform = nullptr);
    // Puts a detached object under parent, or as a root of the active scene when parent is null.
    static GameObject* Attach(std::shared_ptr<GameObject> detached, Transform* parent);

    // The first active object whose path of names from a root ends with path ("UI/UIRoot"
    // matches "GameEntry/UI/UIRoot"); a leading "/" anchors the path at a root. Searches every
    // loaded scene, roots in order, depth first. Null when none.
    static GameObject* Find(std::string_view path);
    // The first active object with this tag, searched in the same order as Find. Null when none.
    static GameObject* FindWithTag(std::string_view tag);

    Transform* transform() const { return m_Transform.get(); }
    Scene* scene() const;  // null for a detached object

    bool activeSelf() const { return m_ActiveSelf; }
    bool activeInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool active);

    int layer() const { return m_Layer; }
    void SetLayer(int layer) { m_Layer = layer; }
    // A label content gives objects for code to tell them apart ("Untagged" by default).
    const std::string& tag() const { return m_Tag; }
    void SetTag(std::string tag) { m_Tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_Tag == tag; }

    // Adds a component; Awake and OnEnable run at once when the object is active in hierarchy.
    // Adding a Transform subclass replaces the object's Transform (children, parent and local
    // values move over) and returns it.
    template <class T>
    T* AddComponent() {
        static_assert(std::is_base_of_v<Component, T>, "components derive Engine::Component");
        auto c = std::make_shared<T>();
        T* raw = c.get();
        if constexpr (std::is_base_of_v<Transform, T>)
            ReplaceTransform(std::move(c));
        else
            AttachComponent(std::move(c));
        return raw;
    }
    // Adds an already constructed component (the content registry's factories use it).
    Component* AddComponent(std::shared_ptr<Component> component);
    // Replaces the Transform by another Transform (subclass); see AddComponent.
    Transform* ReplaceTransform(std::shared_ptr<Transform> transform);

    // First component that is a T (derived types match), in component order.
    template <class T>
    T* GetComponent() const {
        for (auto& c : m_Components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : m_Components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Itself first, then the children depth first in sibling order; inactive objects are skipped
    // unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_ActiveInHierarchy && m_Scene) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : m_Transform->children())
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // Itself first, then up the parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = m_Transform.get(); t; t = t->parent())
            if (auto* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }

    // Sends a named message with one argument to every component of this object and of all its
    // descendants (active or not), depth first in sibling order; no receiver is required.
    void BroadcastMessage(const std::string& name, const std::any& arg = {});

    int componentCount() const { return static_cast<int>(m_Components.size()); }
    Component* GetComponentAt(int index) const {
        return index >= 0 && index < componentCount() ? m_Components[static_cast<size_t>(index)].get() : nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return m_Components; }

protected:
    void DestroyNow() override;

private:
    friend class Transform;
    friend class Component;
    friend class Scene;
    friend class SceneManager;
    friend class ComponentLife;

    void AttachComponent(std::shared_ptr<Component> c);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !m_ActiveInHierarchy && m_Scene) return;
        for (auto& c : m_Components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& child : m_Transform->children()) child->CollectInChildren<T>(out, includeInactive);
    }

    std::shared_ptr<Transform> m_Transform;
    std::vector<std::shared_ptr<Component>> m_Components;  // [0] is m_Transform
    Scene* m_Scene = nullptr;                              // of the root; null when detached
    int m_Layer = 0;
    bool m_ActiveSelf = true;
    std::string m_Tag = "Untagged";
    bool m_ActiveInHierarchy = false;
    bool m_BeingDestroyed = false;
    bool m_UnlinkedFromScene = false;  // destroyed during its scene's teardown, not yet dropped
};

template <class T>
T* Component::GetComponent() const {
    return m_GameObject ? m_GameObject->GetComponent<T>() : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return m_GameObject ? m_GameObject->GetComponents<T>() : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_GameObject ? m_GameObject->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
    return m_GameObject ? m_GameObject->GetComponentInParent<T>() : nullptr;
}

}  // namespace Engine
