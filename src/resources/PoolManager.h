#pragma once
// PoolManager (GameEntry::Pool): the owner of the host's pools. This part is the front to the
// class-object pool and the value boxes; the spawn pools, the bundle and asset pools and their
// release timers are added beside it.
//
//   auto bag = GameEntry::Pool->DequeueClassObject<BaseParams>();
//   GameEntry::Pool->EnqueueClassObject(bag);
//
// The value-box pair takes m_VarObjectLock and then the pool's own lock, always in this order.

#include "src/core/ClassObjectPool.h"
#include "src/core/ManagerBase.h"

#include <cstdint>
#include <memory>
#include <mutex>

namespace Quarn {

class PoolManager : public ManagerBase {
public:
    Quarn::ClassObjectPool ClassObjectPool;

    void Init() override {}
    void OnUpdate() {}
    // Drops the class-object pool's queues.
    virtual void Dispose();

    template <class T>
    std::shared_ptr<T> DequeueClassObject() {
        return ClassObjectPool.Dequeue<T>();
    }
    template <class T>
    void EnqueueClassObject(std::shared_ptr<T> obj) {
        ClassObjectPool.Enqueue(std::move(obj));
    }

    template <class T>
    std::shared_ptr<T> DequeueVarObject() {
        std::lock_guard lock(m_VarObjectLock);
        return ClassObjectPool.Dequeue<T>();
    }
    template <class T>
    void EnqueueVarObject(std::shared_ptr<T> item) {
        std::lock_guard lock(m_VarObjectLock);
        ClassObjectPool.Enqueue(std::move(item));
    }

    template <class T>
    void SetClassObjectResideCount(uint8_t count) {
        ClassObjectPool.SetResideCount<T>(count);
    }
    // One trim of the class-object pool now.
    void ReleaseClassObjectPool() { ClassObjectPool.Clear(); }

private:
    std::mutex m_VarObjectLock;
};

}  // namespace Quarn
