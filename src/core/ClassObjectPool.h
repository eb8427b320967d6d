#pragma once
// ClassObjectPool: per-type first-in-first-out queues of idle plain objects, so that short-lived
// framework objects (timers, routines, parameter bags, request maps, value boxes) are reused
// instead of allocated each time. Reached only through the pool manager (GameEntry::Pool).
//
//   auto bag = pool.Dequeue<BaseParams>();   // a pooled bag, or a new one when none is idle
//   ...
//   pool.Enqueue(bag);                        // once, after its last use
//
// Objects are held by std::shared_ptr, so an object trimmed by Clear that somebody still holds
// stays valid for that holder. The key of a queue is the object's exact run-time type: a
// subtype returned through a pointer to its (polymorphic) base goes to the subtype's queue; a
// type without virtual functions is keyed by the pointer's type. The queue of a
// type is created by the first Dequeue of that type; returning an object of a type that was
// never taken drops it. The pool does not reset objects. An object returned while it is already
// idle in the pool is not queued a second time (so it is never handed to two takers); once taken
// again, trimmed or dropped, it may be returned again. The pool keeps the set of its idle objects
// for this, in nodes it reuses, so a return does not allocate once the pool is warm.
//
// One mutex guards the whole table: Dequeue, Enqueue, Clear, SetResideCount and Dispose are
// safe from any thread. Objects released by Clear and Dispose are destroyed after the lock is
// let go, so their destructors may use the pool.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <memory_resource>
#include <mutex>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Quarn {

class ClassObjectPool {
public:
    using CountMap = std::unordered_map<std::type_index, uint8_t>;

    ClassObjectPool() = default;
    ClassObjectPool(const ClassObjectPool&) = delete;
    ClassObjectPool& operator=(const ClassObjectPool&) = delete;

    // The oldest idle T, or a new default-constructed T when there is none.
    template <class T>
    std::shared_ptr<T> Dequeue() {
        static_assert(std::is_default_constructible_v<T>, "pooled types need a default constructor");
        const size_t slot = SlotOf<T>();
        {
            std::lock_guard lock(m_Lock);
            Queue& queue = QueueAt(slot);
            if (!queue.idle.empty()) {
                std::shared_ptr<void> obj = std::move(queue.idle.front());
                queue.idle.pop_front();
                m_Idle.erase(obj.get());
                return std::static_pointer_cast<T>(std::move(obj));
            }
        }
        return std::make_shared<T>();
    }

    // Returns obj to the queue of its run-time type; drops it when that type was never taken, and
    // leaves it where it is when it is idle in the pool already.
    template <class T>
    void Enqueue(std::shared_ptr<T> obj) {
        if (!obj) return;
        const size_t slot = DynamicSlotOf(*obj);
        // Declared before the guard: a dropped object dies after the lock is let go.
        std::shared_ptr<void> whole = MostDerived(std::move(obj));
        std::lock_guard lock(m_Lock);
        if (slot >= m_Queues.size() || !m_Queues[slot].made) return;
        if (!m_Idle.insert(whole.get()).second) return;
        m_Queues[slot].idle.push_back(std::move(whole));
    }

    // Resident count of T: how many idle T objects Clear keeps.
    template <class T>
    void SetResideCount(uint8_t count) {
        SetResideCount(std::type_index(typeid(T)), count);
    }
    void SetResideCount(std::type_index type, uint8_t count);

    CountMap ClassObjectCount() const;
    void SetClassObjectCount(CountMap counts);

    // Trims every queue from the front (the oldest returned first) down to its resident count.
    void Clear();
    // Drops every queue.
    void Dispose();

    // Idle objects of T, and the number of queues (probes for tests and benchmarks).
    template <class T>
    size_t IdleCount() const {
        const size_t slot = SlotOf<T>();
        std::lock_guard lock(m_Lock);
        return slot < m_Queues.size() ? m_Queues[slot].idle.size() : 0;
    }
    template <class T>
    bool HasQueue() const {
        const size_t slot = SlotOf<T>();
        std::lock_guard lock(m_Lock);
        return slot < m_Queues.size() && m_Queues[slot].made;
    }
    size_t QueueCount() const;

private:
    // Each type gets a small number once per process, the index of its queue: the static type's
    // number is fixed at its first use, and only an object whose run-time type differs from its
    // static type needs a lookup by its type_info.
    static size_t TypeSlot(const std::type_info& type);
    static std::type_index TypeOfSlot(size_t slot);
    template <class T>
    static size_t SlotOf() {
        static const size_t slot = TypeSlot(typeid(T));
        return slot;
    }
    template <class T>
    static size_t DynamicSlotOf(const T& obj) {
        if constexpr (std::is_polymorphic_v<T>) {
            const std::type_info& dynamic = typeid(obj);
            if (dynamic != typeid(T)) return TypeSlot(dynamic);
        }
        return SlotOf<std::remove_cv_t<T>>();
    }

    // A pointer to the whole object, so that Dequeue<Derived> can cast the stored pointer back.
    template <class T>
    static std::shared_ptr<void> MostDerived(std::shared_ptr<T> obj) {
        if constexpr (std::is_polymorphic_v<T>) {
            void* whole = dynamic_cast<void*>(const_cast<std::remove_cv_t<T>*>(obj.get()));
            return std::shared_ptr<void>(std::move(obj), whole);
        } else {
            return std::const_pointer_cast<std::remove_cv_t<T>>(std::move(obj));
        }
    }

    struct Queue {
        std::deque<std::shared_ptr<void>> idle;
        bool made = false;  // by the first Dequeue of its type
    };
    // The queue of `slot`, made when missing; called under the lock.
    Queue& QueueAt(size_t slot) {
        if (slot >= m_Queues.size()) m_Queues.resize(slot + 1);
        m_Queues[slot].made = true;
        return m_Queues[slot];
    }

    mutable std::mutex m_Lock;
    std::vector<Queue> m_Queues;  // by type slot
    CountMap m_ClassObjectCount;
    // Every idle object (its whole object's address), touched only under the lock.
    std::pmr::unsynchronized_pool_resource m_IdleNodes;
    std::pmr::unordered_set<const void*> m_Idle{&m_IdleNodes};
};

}  // namespace Quarn
