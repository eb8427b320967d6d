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
// type without virtual functions is keyed by the pointer's type. The queue of a type is created
// by the first Dequeue of that type; returning an object of a type that was never taken drops
// it. The pool does not reset objects. An object returned while it is already idle in the pool is
// not queued a second time (so it is never handed to two takers); once taken again, trimmed or
// dropped, it may be returned again. Objects the pool made carry their idle mark in their own
// control block; objects made elsewhere are tracked in a set.
//
// Threads. The main thread's queues are its own: it takes and returns without a lock. Other
// threads go through a locked hand-off: their returns wait there, their takes come from there
// (oldest first) or are new. The main thread moves what waits in the hand-off to the tails of its
// queues, in the order it was returned, at its next take, return, Clear, Dispose or count; so
// for the main thread each queue stays first in, first out, with a return from another thread
// counting from the moment the main thread picks it up. Clear and Dispose on the main thread
// cover everything; on another thread only what waits in the hand-off. Objects released by Clear
// and Dispose are destroyed after the lock is let go, so their destructors may use the pool.

#include <atomic>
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
        std::shared_ptr<void> obj = OnMainThread() ? TakeMain(slot) : TakeShared(slot);
        if (obj) return std::static_pointer_cast<T>(std::move(obj));
        return std::shared_ptr<T>(new T(), IdleMark{});
    }

    // Returns obj to the queue of its run-time type; drops it when that type was never taken, and
    // leaves it where it is when it is idle in the pool already.
    template <class T>
    void Enqueue(std::shared_ptr<T> obj) {
        if (!obj) return;
        const size_t slot = DynamicSlotOf(*obj);
        std::shared_ptr<void> whole = MostDerived(std::move(obj));
        if (OnMainThread())
            ReturnMain(slot, std::move(whole));
        else
            ReturnShared(slot, std::move(whole));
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
    size_t IdleCount() {
        return IdleCountOf(SlotOf<T>());
    }
    template <class T>
    bool HasQueue() const {
        const size_t slot = SlotOf<T>();
        std::lock_guard lock(m_Lock);
        return slot < m_Shared.size() && m_Shared[slot].made;
    }
    size_t QueueCount() const;

private:
    // The deleter of the objects the pool makes; its flag says the object is idle in the pool.
    struct IdleMark {
        mutable std::atomic<bool> idle{false};
        IdleMark() = default;
        IdleMark(IdleMark&&) noexcept {}
        template <class U>
        void operator()(U* p) const noexcept {
            delete p;
        }
    };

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

    static bool OnMainThread();

    struct Queue {
        std::deque<std::shared_ptr<void>> idle;
        bool made = false;  // by the first Dequeue of its type
    };

    std::shared_ptr<void> TakeMain(size_t slot);
    std::shared_ptr<void> TakeShared(size_t slot);
    void ReturnMain(size_t slot, std::shared_ptr<void> obj);
    void ReturnShared(size_t slot, std::shared_ptr<void> obj);
    size_t IdleCountOf(size_t slot);
    // Marks obj idle; false when it was idle already. Objects made elsewhere need the lock.
    bool MarkIdle(const std::shared_ptr<void>& obj, bool main);
    void ClearIdle(const std::shared_ptr<void>& obj);
    void DrainHandOff();  // main thread
    static Queue& QueueAt(std::vector<Queue>& queues, size_t slot) {
        if (slot >= queues.size()) queues.resize(slot + 1);
        return queues[slot];
    }

    std::vector<Queue> m_Main;    // by type slot; the main thread's own
    mutable std::mutex m_Lock;    // guards everything below
    std::vector<Queue> m_Shared;  // by type slot: which types were taken, and the hand-off
    std::atomic<bool> m_HandOffWaiting{false};
    CountMap m_ClassObjectCount;
    // Idle objects made elsewhere (their whole object's address).
    std::pmr::unsynchronized_pool_resource m_IdleNodes;
    std::pmr::unordered_set<const void*> m_Idle{&m_IdleNodes};
};

}  // namespace Quarn
