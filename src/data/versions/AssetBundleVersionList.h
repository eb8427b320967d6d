#pragma once
// The bundle entries of a version list, keyed by AssetBundleName and walked in the order the
// names first appeared. Setting a name that is already there replaces its entry in place.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "src/data/versions/AssetBundleInfoEntity.h"

class AssetBundleVersionList {
public:
    void Set(AssetBundleInfoEntity entry);
    const AssetBundleInfoEntity* Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    bool Remove(std::string_view name);
    void Clear();

    size_t size() const { return m_Entries.size(); }
    bool empty() const { return m_Entries.empty(); }
    auto begin() const { return m_Entries.begin(); }
    auto end() const { return m_Entries.end(); }

private:
    std::vector<AssetBundleInfoEntity> m_Entries;
    std::unordered_map<std::string, size_t> m_Index;
};
