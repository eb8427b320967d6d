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
// never taken drops it. The pool does not reset objects and does not detect double returns.
//
// One mutex guards the whole table: Dequeue, Enqueue, Clear, SetResideCount and Dispose are
// safe from any thread. Objects released by Clear and Dispose are destroyed after the lock is
// let go, so their destructors may use the pool.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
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
        {
            std::lock_guard lock(m_Lock);
            auto& queue = m_ClassObjectPookDic[std::type_index(typeid(T))];
            if (!queue.empty()) {
                std::shared_ptr<void> obj = std::move(queue.front());
                queue.pop_front();
                return std::static_pointer_cast<T>(std::move(obj));
            }
        }
        return std::make_shared<T>();
    }

    // Returns obj to the queue of its run-time type; drops it when that type was never taken.
    template <class T>
    void Enqueue(std::shared_ptr<T> obj) {
        if (!obj) return;
        std::type_index key = KeyOf(*obj);
        // Declared before the guard: a dropped object dies after the lock is let go.
        std::shared_ptr<void> whole = MostDerived(std::move(obj));
        std::lock_guard lock(m_Lock);
        auto it = m_ClassObjectPookDic.find(key);
        if (it == m_ClassObjectPookDic.end()) return;
        it->second.push_back(std::move(whole));
    }

    // Resident count of T: how many idle T objects Clear keeps.
    template <class T>
    void SetResideCount(uint8_t count) {
        std::lock_guard lock(m_Lock);
        m_ClassObjectCount[std::type_index(typeid(T))] = count;
    }

    CountMap ClassObjectCount() const;
    void SetClassObjectCount(CountMap counts);

    // Trims every queue from the front (the oldest returned first) down to its resident count.
    void Clear();
    // Drops every queue.
    void Dispose();

    // Idle objects of T, and the number of queues (probes for tests and benchmarks).
    template <class T>
    size_t IdleCount() const {
        std::lock_guard lock(m_Lock);
        auto it = m_ClassObjectPookDic.find(std::type_index(typeid(T)));
        return it == m_ClassObjectPookDic.end() ? 0 : it->second.size();
    }
    template <class T>
    bool HasQueue() const {
        std::lock_guard lock(m_Lock);
        return m_ClassObjectPookDic.count(std::type_index(typeid(T))) != 0;
    }
    size_t QueueCount() const;

private:
    template <class T>
    static std::type_index KeyOf(const T& obj) {
        if constexpr (std::is_polymorphic_v<T>)
            return std::type_index(typeid(obj));
        else
            return std::type_index(typeid(T));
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

    using Queue = std::deque<std::shared_ptr<void>>;

    mutable std::mutex m_Lock;
    std::unordered_map<std::type_index, Queue> m_ClassObjectPookDic;
    CountMap m_ClassObjectCount;
};

}  // namespace Quarn
