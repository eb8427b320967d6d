/*
 * Keeps one process-wide list of hook pairs and routes the creation and destruction of pooled
 * instances through it. Add appends a pair under a fresh id, and Remove erases the pair by that
 * id. InstantiatePrefab and DestroyInstance run the hooks in the order they were installed, and
 * fall back to a plain copy or a plain destroy when no hook of that kind is installed.
 */
#include "src/resources/InstanceHandler.h"

#include "engine/content/Instantiate.h"

#include <algorithm>

namespace Verrow {

namespace {

struct Handlers {
    int id;
    InstanceHandler::InstantiateDelegate instantiate;
    InstanceHandler::DestroyDelegate destroy;
};

// The pool manager may live in a static slot that outlives this list at exit; once the list is
// gone, removing handlers does nothing.
bool g_ListGone = false;

struct HandlerList {
    std::vector<Handlers> handlers;
    ~HandlerList() { g_ListGone = true; }
};

std::vector<Handlers>& List() {
    static HandlerList list;
    return list.handlers;
}

int g_NextId = 1;

}  // namespace

int InstanceHandler::Add(InstantiateDelegate instantiate, DestroyDelegate destroy) {
    List().push_back(Handlers{g_NextId, std::move(instantiate), std::move(destroy)});
    return g_NextId++;
}

void InstanceHandler::Remove(int id) {
    if (g_ListGone) return;
    auto& list = List();
    list.erase(std::remove_if(list.begin(), list.end(), [id](const Handlers& h) { return h.id == id; }), list.end());
}

Engine::GameObject* InstanceHandler::PlainCopy(Engine::GameObject& prefab, Engine::Vector3 position,
                                               Engine::Quaternion rotation) {
    Engine::GameObject* copy = Engine::Instantiate(prefab, position, rotation);
    if (copy) copy->SetName(prefab.name());
    return copy;
}

Engine::GameObject* InstanceHandler::InstantiatePrefab(Engine::GameObject& prefab, Engine::Vector3 position,
                                                       Engine::Quaternion rotation, const std::any& userData) {
    auto list = List();  // a handler may install or remove handlers
    bool any = false;
    Engine::GameObject* made = nullptr;
    for (auto& h : list) {
        if (!h.instantiate) continue;
        // Marks that a hook ran, not that it succeeded: a null from the last hook is returned as
        // it is, with no plain copy in its place.
        any = true;
        made = h.instantiate(prefab, position, rotation, userData);
    }
    return any ? made : PlainCopy(prefab, position, rotation);
}

void InstanceHandler::DestroyInstance(Engine::GameObject& instance) {
    auto list = List();
    bool any = false;
    for (auto& h : list) {
        // A pair with only an instantiate hook does not count here, so the object still gets the
        // plain destroy.
        if (!h.destroy) continue;
        any = true;
        h.destroy(instance);
    }
    if (!any) Engine::Object::Destroy(&instance);
}

}  // namespace Verrow
