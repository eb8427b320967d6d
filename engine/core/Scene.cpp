/*
 * Copies out a scene's live roots as plain pointers, and removes all roots flagged as unlinked in
 * one pass over the list.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace Engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots().size());
    for (auto& r : m_Roots) out.push_back(r.get());
    return out;
}

void Scene::DropUnlinkedRoots() const {
    std::erase_if(m_Roots, [](const std::shared_ptr<GameObject>& r) { return r->m_UnlinkedFromScene; });
    m_UnlinkedRoots = 0;
}

}  // namespace Engine
