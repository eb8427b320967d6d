#include "src/core/ClassObjectPool.h"

namespace Quarn {

ClassObjectPool::CountMap ClassObjectPool::ClassObjectCount() const {
    std::lock_guard lock(m_Lock);
    return m_ClassObjectCount;
}

void ClassObjectPool::SetClassObjectCount(CountMap counts) {
    std::lock_guard lock(m_Lock);
    m_ClassObjectCount.swap(counts);
}  // the old map dies here, after the lock

void ClassObjectPool::Clear() {
    std::vector<std::shared_ptr<void>> released;
    {
        std::lock_guard lock(m_Lock);
        for (auto& [key, queue] : m_ClassObjectPookDic) {
            auto found = m_ClassObjectCount.find(key);
            size_t keep = found == m_ClassObjectCount.end() ? 0 : found->second;
            while (queue.size() > keep) {
                released.push_back(std::move(queue.front()));
                queue.pop_front();
            }
            queue.shrink_to_fit();
        }
    }
    // `released` goes here, outside the lock.
}

void ClassObjectPool::Dispose() {
    std::unordered_map<std::type_index, Queue> dropped;
    {
        std::lock_guard lock(m_Lock);
        dropped.swap(m_ClassObjectPookDic);
    }
}

size_t ClassObjectPool::QueueCount() const {
    std::lock_guard lock(m_Lock);
    return m_ClassObjectPookDic.size();
}

}  // namespace Quarn
