/*
 * Hands out instance ids and routes destruction: Destroy queues the object with the Player,
 * DestroyImmediate runs the virtual DestroyNow on the spot. Both ignore null and already destroyed
 * objects, so repeated calls do no harm. DontDestroyOnLoad moves a root from its scene's root list
 * to that of a separate scene.
 */
#include "engine/core/Object.h"

#include "engine/core/ComponentLife.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/Player.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <atomic>

namespace Engine {
namespace {
// Atomic, so objects constructed on different threads still get different ids.
std::atomic<int> g_NextInstanceID{1};
}

Object::Object() : m_InstanceID(g_NextInstanceID.fetch_add(1)) {}
Object::Object(std::string name) : m_InstanceID(g_NextInstanceID.fetch_add(1)), m_Name(std::move(name)) {}

void Object::Destroy(Object* obj) {
    if (!obj || obj->IsDestroyed()) return;
    Player::QueueDestroy(obj);
}

void Object::DestroyImmediate(Object* obj) {
    if (!obj || obj->IsDestroyed()) return;
    AssertMainThread();
    obj->DestroyNow();
}

void Object::DontDestroyOnLoad(Object* obj) {
    if (!obj || obj->IsDestroyed()) return;
    GameObject* go = dynamic_cast<GameObject*>(obj);
    // A component stands for the object it is attached to.
    if (!go)
        if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
    if (!go) {
        Console::Warning("DontDestroyOnLoad: \"{}\" is neither an object of a scene nor one of its components",
                         obj->name());
        return;
    }
    if (go->transform()->parent() || !go->scene()) {
        Console::Warning("DontDestroyOnLoad: \"{}\" is not a root object of a scene; it stays where it is", go->name());
        return;
    }
    Scene& target = SceneManager::DontDestroyOnLoadScene();
    Scene* from = go->scene();
    if (from == &target) return;
    // The root list may hold the last owning pointer; this one keeps the object alive between the
    // erase and the push_back.
    auto keep = std::static_pointer_cast<GameObject>(go->shared_from_this());
    auto& roots = const_cast<std::vector<std::shared_ptr<GameObject>>&>(from->roots());
    roots.erase(std::remove(roots.begin(), roots.end(), keep), roots.end());
    const_cast<std::vector<std::shared_ptr<GameObject>>&>(target.roots()).push_back(keep);
    // Each object stores its scene pointer, so the descendants must be updated along with the
    // root.
    ComponentLife::SetSceneRecursive(*go, &target);
}

}  // namespace Engine
