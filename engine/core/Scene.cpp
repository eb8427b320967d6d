#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace Engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(m_Roots.size());
    for (auto& r : m_Roots) out.push_back(r.get());
    return out;
}

}  // namespace Engine
