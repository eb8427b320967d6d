/*
 * Keeps the entries in a vector for ordered walking and a map from name to vector position for
 * lookup; Set, Remove and Clear must change both together.
 */
#include "src/data/versions/AssetBundleVersionList.h"

void AssetBundleVersionList::Set(AssetBundleInfoEntity entry) {
    auto it = m_Index.find(entry.AssetBundleName);
    if (it != m_Index.end()) {
        m_Entries[it->second] = std::move(entry);
        return;
    }
    // Runs before the push and the move: the size is still the new entry's position, and the name
    // is still there to copy.
    m_Index.emplace(entry.AssetBundleName, m_Entries.size());
    m_Entries.push_back(std::move(entry));
}

const AssetBundleInfoEntity* AssetBundleVersionList::Find(std::string_view name) const {
    auto it = m_Index.find(std::string(name));
    // Points into the vector, so adding or removing an entry can invalidate it.
    return it == m_Index.end() ? nullptr : &m_Entries[it->second];
}

bool AssetBundleVersionList::Remove(std::string_view name) {
    auto it = m_Index.find(std::string(name));
    if (it == m_Index.end()) return false;
    const size_t at = it->second;
    m_Index.erase(it);
    m_Entries.erase(m_Entries.begin() + static_cast<std::ptrdiff_t>(at));
    // Entries behind the gap moved down by one: after removing position 1 of 3, the name stored
    // with 2 must map to 1.
    for (auto& [key, index] : m_Index)
        if (index > at) --index;
    return true;
}

void AssetBundleVersionList::Clear() {
    m_Entries.clear();
    m_Index.clear();
}
