#include "src/core/ClassObjectPool.h"

namespace Quarn {

void ClassObjectPool::SetResideCount(std::type_index type, uint8_t count) {
    std::lock_guard lock(m_Lock);
    m_ClassObjectCount[type] = count;
}

ClassObjectPool::CountMap ClassObjectPool::ClassObjectCount() const {
    std::lock_guard lock(m_Lock);
    return m_ClassObjectCount;
}

void ClassObjectPool::SetClassObjectCount(CountMap counts) {
    std::lock_guard lock(m_Lock);
    m_ClassObjectCount.swap(counts);
}  // the old map dies here, after the lock

namespace {

// The process's type numbers; only grows.
struct TypeSlots {
    std::mutex lock;
    std::unordered_map<std::type_index, size_t> slots;
    std::vector<std::type_index> types;
};

TypeSlots& Slots() {
    static TypeSlots slots;
    return slots;
}

}  // namespace

size_t ClassObjectPool::TypeSlot(const std::type_info& type) {
    TypeSlots& s = Slots();
    std::lock_guard lock(s.lock);
    auto [it, added] = s.slots.try_emplace(std::type_index(type), s.types.size());
    if (added) s.types.emplace_back(type);
    return it->second;
}

std::type_index ClassObjectPool::TypeOfSlot(size_t slot) {
    TypeSlots& s = Slots();
    std::lock_guard lock(s.lock);
    return s.types.at(slot);
}

void ClassObjectPool::Clear() {
    std::vector<std::shared_ptr<void>> released;
    {
        std::lock_guard lock(m_Lock);
        for (size_t slot = 0; slot < m_Queues.size(); ++slot) {
            Queue& queue = m_Queues[slot];
            if (!queue.made) continue;
            auto found = m_ClassObjectCount.find(TypeOfSlot(slot));
            size_t keep = found == m_ClassObjectCount.end() ? 0 : found->second;
            while (queue.idle.size() > keep) {
                m_Idle.erase(queue.idle.front().get());
                released.push_back(std::move(queue.idle.front()));
                queue.idle.pop_front();
            }
            queue.idle.shrink_to_fit();
        }
    }
    // `released` goes here, outside the lock.
}

void ClassObjectPool::Dispose() {
    std::vector<Queue> dropped;
    {
        std::lock_guard lock(m_Lock);
        dropped.swap(m_Queues);
        m_Idle.clear();
    }
}

size_t ClassObjectPool::QueueCount() const {
    std::lock_guard lock(m_Lock);
    size_t n = 0;
    for (const Queue& q : m_Queues) n += q.made ? 1 : 0;
    return n;
}

}  // namespace Quarn
