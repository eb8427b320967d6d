#pragma once
// ResourcePool: pooled bundles or assets by name (see ResourceEntity). Release drops every entry
// that can be released; ReleaseAll drops all of them.

#include "src/resources/ResourceEntity.h"

#include <list>
#include <memory>
#include <string>
#include <unordered_map>

namespace Quarn {

class ResourcePool {
public:
    explicit ResourcePool(std::string poolName) : PoolName(std::move(poolName)) {}

    std::string PoolName;

    // Spawns the entry and keeps it under its name; a name already held keeps the entry there
    // (console error).
    void Register(const std::shared_ptr<ResourceEntity>& entity);
    // The entry after Spawn on it, or null.
    std::shared_ptr<ResourceEntity> Spawn(const std::string& resourceName);
    void Unspawn(const std::string& resourceName);
    void Release();
    void ReleaseAll();

    size_t Count() const { return m_ResourceDic.size(); }
    std::shared_ptr<ResourceEntity> Find(const std::string& resourceName) const;

private:
    void ReleaseWhere(bool all);

    std::unordered_map<std::string, std::shared_ptr<ResourceEntity>> m_ResourceDic;
    std::list<std::string> m_NeedRemoveKeyList;
};

}  // namespace Quarn
