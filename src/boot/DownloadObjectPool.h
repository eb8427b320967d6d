#pragma once
// DownloadObjectPool: where the downloader takes its routines from and returns them to, the
// class-object pool of the pool manager (GameEntry::Pool), or new objects while there is none.

#include "src/resources/PoolManager.h"
#include "src/resources/ResourceSlots.h"

#include <memory>
#include <utility>

namespace Quarn {

struct DownloadObjectPool {
    template <class T>
    static std::shared_ptr<T> Take() {
        if (const auto& pool = Resources.Pool) return pool->DequeueClassObject<T>();
        return std::make_shared<T>();
    }
    template <class T>
    static void Give(std::shared_ptr<T> object) {
        if (const auto& pool = Resources.Pool) pool->EnqueueClassObject(std::move(object));
    }
};

}  // namespace Quarn
