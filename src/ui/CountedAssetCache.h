#pragma once
// CountedAssetCache<T>: assets loaded through the content catalog by key, one catalog handle per
// key and a count of its holders. The UI back end keeps two: skeleton data and assets by path.
//
//   Load(key, address, done)  cached: one more holder, done(result) inside the call; else the
//                             address loads and done runs when it completes. Two requests racing
//                             both load; the later completion gives its own handle back and
//                             shares the stored one. Each request that gets the asset counts once.
//   TryGet(key, count)        the cached asset (one more holder when count), or null
//   Release(key)              one holder less; at zero or below the handle goes back to the
//                             catalog and the key leaves the cache. False when not cached.
//
// A failed load is never cached: its handle goes back, and done runs with nothing (or with the
// stored asset when another request has cached it meanwhile, which then counts that request).
// The cache drops its entry whenever it gives its handle back, so it never releases a reference
// it does not hold. Completions arriving after the cache is gone give their handle back, and the
// cache gives back what it holds when it goes.

#include "engine/content/AsyncOperationHandle.h"
#include "engine/content/Catalog.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace Quarn {

template <class T>
class CountedAssetCache {
public:
    using Handle = Engine::AsyncOperationHandle<T>;
    using Done = std::function<void(std::shared_ptr<T>)>;
    // Starts the load of an address; the default is the catalog's typed load of T.
    using Starter = std::function<Handle(const std::string& address)>;

    std::unordered_map<std::string, Handle> Handles;
    std::unordered_map<std::string, int32_t> Counts;

    explicit CountedAssetCache(Starter start = nullptr) : m_Start(std::move(start)) {
        if (!m_Start) m_Start = [](const std::string& a) { return Engine::Catalog::LoadAssetAsync<T>(a); };
    }
    // Gives back every handle it holds.
    ~CountedAssetCache() {
        for (auto& [key, handle] : Handles)
            if (handle.IsValid()) Engine::Catalog::Release(handle);
    }
    CountedAssetCache(const CountedAssetCache&) = delete;
    CountedAssetCache& operator=(const CountedAssetCache&) = delete;

    void Load(const std::string& key, const std::string& address, Done done) {
        if (auto cached = TryGet(key, true)) {
            if (done) done(std::move(cached));
            return;
        }
        Handle handle = m_Start(address);
        std::weak_ptr<bool> alive = m_Alive;
        handle.Completed([this, alive, key, done = std::move(done)](const Handle& h) {
            Handle loaded = h;
            if (alive.expired()) {
                if (loaded.IsValid()) Engine::Catalog::Release(loaded);
                return;
            }
            Complete(key, loaded, done);
        });
    }

    std::shared_ptr<T> TryGet(const std::string& key, bool count) {
        auto it = Handles.find(key);
        if (it == Handles.end()) return nullptr;
        if (!it->second.IsValid() || !it->second.Result()) {
            Drop(key);
            return nullptr;
        }
        if (count) ++Counts[key];
        return it->second.Result();
    }

    bool Release(const std::string& key) {
        auto it = Handles.find(key);
        if (it == Handles.end()) return false;
        if (!it->second.IsValid()) {
            Drop(key);
            return false;
        }
        if (--Counts[key] <= 0) {
            Engine::Catalog::Release(it->second);
            Drop(key);
        }
        return true;
    }

    bool Contains(const std::string& key) const { return Handles.count(key) > 0; }
    int32_t Count(const std::string& key) const {
        auto it = Counts.find(key);
        return it == Counts.end() ? 0 : it->second;
    }
    size_t Size() const { return Handles.size(); }

private:
    void Complete(const std::string& key, Handle& loaded, const Done& done) {
        const bool ok = loaded.Status() == Engine::AsyncOperationStatus::Succeeded && loaded.Result();
        std::shared_ptr<T> result = ok ? loaded.Result() : nullptr;
        if (!ok || Contains(key)) {
            if (loaded.IsValid()) Engine::Catalog::Release(loaded);
            result = TryGet(key, true);  // another request cached it meanwhile: share it
        } else {
            Handles[key] = loaded;
            Counts[key] = 1;
        }
        if (done) done(std::move(result));
    }

    void Drop(const std::string& key) {
        Handles.erase(key);
        Counts.erase(key);
    }

    Starter m_Start;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace Quarn
