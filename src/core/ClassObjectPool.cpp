/*
 * Idle objects wait in per-type queues addressed by a small process-wide type number. The main
 * thread works on m_Main without a lock, while other threads use m_Shared under m_Lock, and
 * DrainHandOff moves what they returned into the main queues. Each idle object carries a mark, in
 * its deleter or in m_Idle, that is set on return and cleared when it is taken, trimmed or
 * dropped. m_Lock is not recursive, so the mark helpers, which may take it, are called only while
 * it is not held.
 */
#include "src/core/ClassObjectPool.h"

#include "engine/core/MainThread.h"

namespace Quarn {

void ClassObjectPool::SetResideCount(std::type_index type, uint8_t count) {
    std::lock_guard lock(m_Lock);
    m_ClassObjectCount[type] = count;
}

ClassObjectPool::CountMap ClassObjectPool::ClassObjectCount() const {
    std::lock_guard lock(m_Lock);
    return m_ClassObjectCount;
}

// Replaces all counts at once; a type missing from the new map counts as zero at the next Clear.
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
    // The next free number is the length of types: with three types known, a new one gets 3 and
    // lands in types[3]. Both containers must change under the same lock to stay in step.
    auto [it, added] = s.slots.try_emplace(std::type_index(type), s.types.size());
    if (added) s.types.emplace_back(type);
    return it->second;
}

std::type_index ClassObjectPool::TypeOfSlot(size_t slot) {
    TypeSlots& s = Slots();
    std::lock_guard lock(s.lock);
    return s.types.at(slot);
}

bool ClassObjectPool::OnMainThread() {
    return Engine::IsMainThread();
}

bool ClassObjectPool::MarkIdle(const std::shared_ptr<void>& obj, bool main) {
    // The aliasing pointers built by MostDerived share the original control block, so the deleter
    // is still found through them. Null means the object was not made by Dequeue.
    if (const IdleMark* mark = std::get_deleter<IdleMark>(obj)) {
        // The main thread's returns need no read-modify-write: an object is returned by one
        // thread at a time, and only the main thread and the hand-off's lock holder mark.
        if (main) {
            if (mark->idle.load(std::memory_order_relaxed)) return false;
            mark->idle.store(true, std::memory_order_relaxed);
            return true;
        }
        return !mark->idle.exchange(true, std::memory_order_relaxed);
    }
    std::lock_guard lock(m_Lock);
    return m_Idle.insert(obj.get()).second;
}

void ClassObjectPool::ClearIdle(const std::shared_ptr<void>& obj) {
    if (const IdleMark* mark = std::get_deleter<IdleMark>(obj)) {
        mark->idle.store(false, std::memory_order_relaxed);
        return;
    }
    std::lock_guard lock(m_Lock);
    m_Idle.erase(obj.get());
}

void ClassObjectPool::DrainHandOff() {
    // A stale false here only delays the pick-up to a later call; the queues themselves are read
    // under the lock.
    if (!m_HandOffWaiting.load(std::memory_order_relaxed)) return;
    std::lock_guard lock(m_Lock);
    for (size_t slot = 0; slot < m_Shared.size(); ++slot) {
        auto& waiting = m_Shared[slot].idle;
        if (waiting.empty()) continue;
        Queue& queue = QueueAt(m_Main, slot);
        queue.made = true;
        for (auto& obj : waiting) queue.idle.push_back(std::move(obj));
        waiting.clear();
    }
    // Cleared under the lock that ReturnShared holds when it sets the flag, so no return can slip
    // in between and be forgotten.
    m_HandOffWaiting.store(false, std::memory_order_relaxed);
}

std::shared_ptr<void> ClassObjectPool::TakeMain(size_t slot) {
    DrainHandOff();
    Queue& queue = QueueAt(m_Main, slot);
    if (!queue.made) {
        std::lock_guard lock(m_Lock);
        // Recorded in the shared table too, because returns from other threads, HasQueue and
        // QueueCount look only there. Later takes of this type skip the lock.
        QueueAt(m_Shared, slot).made = true;
        queue.made = true;
    }
    if (queue.idle.empty()) return nullptr;
    std::shared_ptr<void> obj = std::move(queue.idle.front());
    queue.idle.pop_front();
    ClearIdle(obj);
    return obj;
}

std::shared_ptr<void> ClassObjectPool::TakeShared(size_t slot) {
    std::shared_ptr<void> obj;
    {
        std::lock_guard lock(m_Lock);
        Queue& queue = QueueAt(m_Shared, slot);
        queue.made = true;
        if (queue.idle.empty()) return nullptr;
        obj = std::move(queue.idle.front());
        queue.idle.pop_front();
    }
    // Runs after the lock's scope, since ClearIdle locks m_Lock itself for objects made elsewhere.
    ClearIdle(obj);
    return obj;
}

void ClassObjectPool::ReturnMain(size_t slot, std::shared_ptr<void> obj) {
    DrainHandOff();
    Queue& queue = QueueAt(m_Main, slot);
    if (!queue.made) {
        std::lock_guard lock(m_Lock);
        // The type may have been taken first on another thread, which sets made only in m_Shared.
        // This check comes before MarkIdle, so a dropped object needs no unmarking.
        if (slot >= m_Shared.size() || !m_Shared[slot].made) return;  // obj dies after the lock
        queue.made = true;
    }
    if (!MarkIdle(obj, true)) return;
    queue.idle.push_back(std::move(obj));
}

void ClassObjectPool::ReturnShared(size_t slot, std::shared_ptr<void> obj) {
    std::shared_ptr<void> dropped;  // dies after the lock is let go
    if (!MarkIdle(obj, false)) return;
    std::lock_guard lock(m_Lock);
    if (slot >= m_Shared.size() || !m_Shared[slot].made) {
        // Undoes the mark by hand, as ClearIdle would lock m_Lock a second time.
        if (const IdleMark* mark = std::get_deleter<IdleMark>(obj))
            mark->idle.store(false, std::memory_order_relaxed);
        else
            m_Idle.erase(obj.get());
        dropped = std::move(obj);
        return;
    }
    m_Shared[slot].idle.push_back(std::move(obj));
    m_HandOffWaiting.store(true, std::memory_order_relaxed);
}

// With three objects in the main queue and two in the hand-off, the main thread gets 5 and another
// thread gets 2, because m_Main may not be read there.
size_t ClassObjectPool::IdleCountOf(size_t slot) {
    size_t n = 0;
    if (OnMainThread()) {
        DrainHandOff();
        n += slot < m_Main.size() ? m_Main[slot].idle.size() : 0;
    }
    std::lock_guard lock(m_Lock);
    return n + (slot < m_Shared.size() ? m_Shared[slot].idle.size() : 0);
}

void ClassObjectPool::Clear() {
    const bool main = OnMainThread();
    if (main) DrainHandOff();
    std::vector<std::shared_ptr<void>> released;
    {
        std::lock_guard lock(m_Lock);
        std::vector<Queue>& queues = main ? m_Main : m_Shared;
        for (size_t slot = 0; slot < queues.size(); ++slot) {
            Queue& queue = queues[slot];
            // TypeOfSlot takes the type table's lock while m_Lock is held. TypeSlot never takes
            // m_Lock, so the order cannot reverse.
            auto found = m_ClassObjectCount.find(TypeOfSlot(slot));
            size_t keep = found == m_ClassObjectCount.end() ? 0 : found->second;
            // With five idle and a count of 2, the three oldest are released and the two newest
            // stay.
            while (queue.idle.size() > keep) {
                released.push_back(std::move(queue.idle.front()));
                queue.idle.pop_front();
            }
            queue.idle.shrink_to_fit();
        }
        // Unmarking comes before destruction: a holder elsewhere may return the object again, and
        // a freed address left in m_Idle would make a new object there look idle.
        for (const auto& obj : released) {
            if (const IdleMark* mark = std::get_deleter<IdleMark>(obj))
                mark->idle.store(false, std::memory_order_relaxed);
            else
                m_Idle.erase(obj.get());
        }
    }
    // `released` goes here, outside the lock.
}

void ClassObjectPool::Dispose() {
    const bool main = OnMainThread();
    std::vector<Queue> droppedMain;
    std::vector<Queue> droppedShared;
    std::lock_guard lock(m_Lock);
    if (main) {
        // The made flags go with the queues, so returns of a type are dropped until it is taken
        // again.
        droppedMain.swap(m_Main);
        droppedShared.swap(m_Shared);
        m_HandOffWaiting.store(false, std::memory_order_relaxed);
    } else {
        for (Queue& q : m_Shared) {
            // Off the main thread the slots stay in m_Shared with their made flags, so later
            // returns are still accepted.
            droppedShared.push_back(Queue{std::move(q.idle), false});
            q.idle.clear();
        }
    }
    for (auto* queues : {&droppedMain, &droppedShared})
        for (const Queue& q : *queues)
            for (const auto& obj : q.idle) {
                if (const IdleMark* mark = std::get_deleter<IdleMark>(obj))
                    mark->idle.store(false, std::memory_order_relaxed);
                else
                    m_Idle.erase(obj.get());
            }
    // The dropped queues die after the lock: declared before the guard.
}

size_t ClassObjectPool::QueueCount() const {
    std::lock_guard lock(m_Lock);
    size_t n = 0;
    // Growing the table to reach a slot also creates unused entries below it: a first take at slot
    // 4 gives five entries but counts as one queue.
    for (const Queue& q : m_Shared) n += q.made ? 1 : 0;
    return n;
}

}  // namespace Quarn
