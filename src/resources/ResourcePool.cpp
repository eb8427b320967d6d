/*
 * Keeps entries by name and passes each use on to the entry, which does its own counting. Release
 * and ReleaseAll share ReleaseWhere, and differ only in whether an entry's GetCanRelease is asked.
 */
#include "src/resources/ResourcePool.h"

#include "engine/core/Console.h"

namespace Quarn {

void ResourcePool::Register(const std::shared_ptr<ResourceEntity>& entity) {
    if (!entity) return;
    entity->Spawn();
    if (!m_ResourceDic.emplace(entity->ResourceName, entity).second)
        Engine::Console::Error("{}: \"{}\" is registered already; the entry there is kept", PoolName,
                               entity->ResourceName);
}

std::shared_ptr<ResourceEntity> ResourcePool::Spawn(const std::string& resourceName) {
    auto it = m_ResourceDic.find(resourceName);
    if (it == m_ResourceDic.end()) return nullptr;
    it->second->Spawn();
    return it->second;
}

void ResourcePool::Unspawn(const std::string& resourceName) {
    if (auto it = m_ResourceDic.find(resourceName); it != m_ResourceDic.end()) it->second->Unspawn();
}

std::shared_ptr<ResourceEntity> ResourcePool::Find(const std::string& resourceName) const {
    auto it = m_ResourceDic.find(resourceName);
    return it == m_ResourceDic.end() ? nullptr : it->second;
}

// Works in three steps: collect, release, erase. Erasing inside the first loop would invalidate
// its iterator, so names are copied to m_NeedRemoveKeyList, which is empty again at the end. With
// all set, entries still in use go too.
void ResourcePool::ReleaseWhere(bool all) {
    std::list<std::shared_ptr<ResourceEntity>> released;
    for (auto& [name, entity] : m_ResourceDic) {
        if (!all && !entity->GetCanRelease()) continue;
        m_NeedRemoveKeyList.push_front(name);
        released.push_back(entity);
    }
    // Release clears the entry's name, so the keys are taken first.
    for (auto& entity : released) entity->Release();
    while (!m_NeedRemoveKeyList.empty()) {
        m_ResourceDic.erase(m_NeedRemoveKeyList.front());
        m_NeedRemoveKeyList.pop_front();
    }
}

void ResourcePool::Release() {
    ReleaseWhere(false);
}

void ResourcePool::ReleaseAll() {
    ReleaseWhere(true);
}

}  // namespace Quarn
