/*
 * Builds, links, searches and tears down the object tree. An object starts detached, with its
 * Transform in component slot 0, and Attach places it under a parent or at the root. Hooks run
 * through ComponentLife and can re-enter this code, so flags are set before those calls.
 * Destruction unlinks the object but leaves a reference with Player until the end of the frame.
 * Lookups walk the roots of the scenes depth first and skip inactive branches.
 */
#include "engine/core/GameObject.h"

#include "engine/core/ComponentLife.h"
#include "engine/core/MainThread.h"
#include "engine/core/Player.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

#include <algorithm>

namespace Engine {

GameObject::GameObject(Tag, std::string name, std::shared_ptr<Transform> transform)
    : Object(std::move(name)), m_Transform(std::move(transform)) {}

GameObject::~GameObject() = default;

std::shared_ptr<GameObject> GameObject::CreateDetached(std::string name, std::shared_ptr<Transform> transform) {
    if (!transform) transform = std::make_shared<Transform>();
    auto go = std::make_shared<GameObject>(Tag{}, std::move(name), transform);
    transform->ShareInstanceID(*go);
    // The object owns its Transform, while the Transform points back with a raw pointer, so the
    // pair forms no reference cycle.
    transform->m_GameObject = go.get();
    go->m_Components.push_back(std::move(transform));
    return go;
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Attach(CreateDetached(std::move(name)), parent);
}

GameObject* GameObject::Attach(std::shared_ptr<GameObject> detached, Transform* parent) {
    AssertMainThread();
    if (!detached) return nullptr;
    GameObject* go = detached.get();
    if (go->m_Scene || go->m_Transform->m_Parent) {
        Console::Error("GameObject.Attach: \"{}\" is not detached", go->name());
        return go;
    }
    if (parent && (parent->IsDestroyed() || !parent->gameObject())) {
        Console::Error("GameObject.Attach: the parent of \"{}\" is destroyed; placed at the root", go->name());
        parent = nullptr;
    }
    go->m_Transform->SetParent(parent, false);
    return go;
}

Scene* GameObject::scene() const {
    return m_Scene;
}

void GameObject::SetActive(bool active) {
    if (m_ActiveSelf == active || IsDestroyed()) return;
    m_ActiveSelf = active;
    ComponentLife::RefreshActive(*this);
}

Component* GameObject::AddComponent(std::shared_ptr<Component> component) {
    if (!component) return nullptr;
    Component* raw = component.get();
    if (auto t = std::dynamic_pointer_cast<Transform>(component))
        ReplaceTransform(std::move(t));
    else
        AttachComponent(std::move(component));
    return raw;
}

void GameObject::AttachComponent(std::shared_ptr<Component> c) {
    AssertMainThread();
    if (IsDestroyed() || m_BeingDestroyed) {
        Console::Error("AddComponent on the destroyed object \"{}\"; ignored", name());
        return;
    }
    c->m_GameObject = this;
    Component* raw = c.get();
    m_Components.push_back(std::move(c));
    if (m_ActiveInHierarchy) {
        raw->m_Awoken = true;
        ComponentLife::Call(*raw, Hook::Awake);
        // Awake may have deactivated the object, or disabled or destroyed the component, so all
        // three are checked again before it is enabled.
        if (m_ActiveInHierarchy && raw->m_Enabled && !raw->IsDestroyed()) ComponentLife::Enable(*raw);
    }
}

Transform* GameObject::ReplaceTransform(std::shared_ptr<Transform> t) {
    if (!t || IsDestroyed()) return m_Transform.get();
    // This copy holds the old Transform while m_Transform and slot 0 are overwritten. It later
    // passes to Player, so raw pointers to the old Transform stay valid for the rest of the frame.
    auto old = m_Transform;
    t->ShareInstanceID(*this);
    t->m_GameObject = this;
    t->m_Parent = old->m_Parent;
    t->m_Children = std::move(old->m_Children);
    old->m_Children.clear();
    // Children hold a raw pointer to their parent Transform, which would otherwise still lead to
    // the old one.
    for (auto& child : t->m_Children) child->m_Transform->m_Parent = t.get();
    t->CopyPlacementFrom(*old);
    m_Transform = t;
    m_Components[0] = t;
    old->m_Parent = nullptr;
    old->m_GameObject = nullptr;
    old->m_Live = false;
    old->MarkDestroyed();
    Player::KeepUntilEndOfFrame(std::move(old));
    if (m_ActiveInHierarchy) {
        t->m_Awoken = true;
        ComponentLife::Call(*t, Hook::Awake);
        ComponentLife::Enable(*t);
    }
    return t.get();
}

void GameObject::DestroyNow() {
    if (IsDestroyed() || m_BeingDestroyed) return;
    AssertMainThread();
    // The list of the parent or scene may hold the only other reference; without this one, erasing
    // the entry would free the object in the middle of the call.
    auto keep = std::static_pointer_cast<GameObject>(shared_from_this());
    // Raised before the hooks: a hook that destroys this object again returns at the top, and
    // AttachComponent refuses new components. Both hook passes run before the unlinking below, so
    // hooks can still reach the parent and scene.
    m_BeingDestroyed = true;
    ComponentLife::RefreshActive(*this);  // OnDisable down the tree
    ComponentLife::DestroyHooks(*this);   // OnDestroy down the tree
    // Unlink from the parent or the scene.
    if (Transform* p = m_Transform->m_Parent) {
        auto& list = p->m_Children;
        list.erase(std::remove(list.begin(), list.end(), keep), list.end());
    } else if (m_Scene && m_Scene->m_Unloading) {
        // While the scene unloads, a root is only marked and counted, which spares a search
        // through the root list for each one.
        m_UnlinkedFromScene = true;  // dropped in bulk (Scene::roots)
        ++m_Scene->m_UnlinkedRoots;
    } else if (m_Scene) {
        auto& list = m_Scene->m_Roots;
        list.erase(std::remove(list.begin(), list.end(), keep), list.end());
    }
    ComponentLife::MarkDead(*this);
    Player::KeepUntilEndOfFrame(std::move(keep));
}

namespace {
bool MatchesSuffix(const GameObject& go, const std::vector<std::string_view>& segs, bool anchored) {
    const Transform* t = go.transform();
    // Compares from the last name upwards. For "UI/UIRoot" on GameEntry/UI/UIRoot both names match
    // and t stops at GameEntry. That is a hit when unanchored but not when anchored, since t must
    // then have passed the root and become null.
    for (size_t k = segs.size(); k-- > 0;) {
        if (!t || t->gameObject()->name() != segs[k]) return false;
        t = t->parent();
    }
    return !anchored || t == nullptr;
}

GameObject* FindIn(GameObject& go, const std::vector<std::string_view>& segs, bool anchored) {
    if (!go.activeInHierarchy()) return nullptr;
    if (go.name() == segs.back() && MatchesSuffix(go, segs, anchored)) return &go;
    for (auto& child : go.transform()->children())
        if (auto* hit = FindIn(*child, segs, anchored)) return hit;
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view path) {
    bool anchored = !path.empty() && path.front() == '/';
    std::vector<std::string_view> segs;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view seg = path.substr(0, slash);
        // Empty names are dropped: "/UI//UIRoot/" gives UI and UIRoot, still anchored. A path of
        // slashes alone gives no names and returns null below, because FindIn reads segs.back()
        // and needs at least one.
        if (!seg.empty()) segs.push_back(seg);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    if (segs.empty()) return nullptr;
    for (Scene* scene : SceneManager::AllScenes())
        for (auto& root : scene->roots())
            if (auto* hit = FindIn(*root, segs, anchored)) return hit;
    return nullptr;
}

namespace {
GameObject* FindTagIn(GameObject& go, std::string_view tag) {
    if (!go.activeInHierarchy()) return nullptr;
    if (go.CompareTag(tag)) return &go;
    for (int i = 0; i < go.transform()->childCount(); ++i)
        if (auto* hit = FindTagIn(*go.transform()->GetChild(i)->gameObject(), tag)) return hit;
    return nullptr;
}
}  // namespace

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (Scene* scene : SceneManager::AllScenes())
        for (auto& root : scene->roots())
            if (auto* hit = FindTagIn(*root, tag)) return hit;
    return nullptr;
}

}  // namespace Engine

namespace Engine {

void GameObject::BroadcastMessage(const std::string& name, const std::any& arg) {
    if (IsDestroyed()) return;
    // A receiver may destroy this object, so a reference is held until the walk ends.
    auto keep = std::static_pointer_cast<GameObject>(shared_from_this());
    // Receivers may add or remove components and children: walk by index, holding each one.
    for (size_t i = 0; i < m_Components.size(); ++i) {
        std::shared_ptr<Component> c = m_Components[i];
        if (c->IsDestroyed() || c->m_GameObject != this) continue;
        // Each handler has its own try, so one that throws is logged and the remaining components
        // and children still get the message.
        try {
            c->OnMessage(name, arg);
        } catch (const std::exception& e) {
            Console::Error("{}.{} threw: {}", c->TypeName(), name, e.what());
        } catch (...) {
            Console::Error("{}.{} threw an unknown exception", c->TypeName(), name);
        }
    }
    // m_Transform is read anew each round, since a receiver may have replaced it, and children
    // added at the end are reached too.
    for (size_t i = 0; i < m_Transform->children().size(); ++i) {
        std::shared_ptr<GameObject> child = m_Transform->children()[i];
        if (child->transform()->parent() == m_Transform.get()) child->BroadcastMessage(name, arg);
    }
}

}  // namespace Engine
