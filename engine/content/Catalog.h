#pragma once
// The content catalog, local mode: loads assets by content address from a content root.
//
//   Engine::Catalog::InitializeLocal(root);
//   auto h = Engine::Catalog::LoadAssetAsync<Engine::TextAsset>("Assets/Download/DataTable/A.bytes");
//   h.Completed([](const auto& done) { use(done.Result()->bytes()); });   // frame step 2
//   Engine::Catalog::Release(h);
//
// - An async load finishes in frame step 2 of a later frame (never inside the call); its
//   completion callbacks run there, in the order the loads were started.
// - One live asset per address and type with a reference count: two loads give the same object,
//   and the asset is dropped once every successful handle has been released.
// - A blocking load (LoadAsset, or WaitForCompletion) reads at once; its callbacks still run in
//   frame step 2.
// - A failed load (unsafe address, missing file, failure injected) ends with status Failed and an
//   error text; it holds no reference and needs no release (releasing it is harmless).
// - A callback that throws is caught; the error goes to the console as an error.
// Types other than TextAsset are loaded by a loader registered for them (RegisterLoader).
// Main thread only.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/content/AsyncOperationHandle.h"
#include "engine/content/TextAsset.h"

namespace Engine {

class Catalog {
public:
    // Turns a file's bytes into an asset; returns null and sets error on failure.
    using Loader = std::function<std::shared_ptr<Object>(const std::string& address, std::vector<uint8_t>&& bytes,
                                                         std::string& error)>;

    // Serves the content root from now on; drops every cached asset, injection and counter.
    static void InitializeLocal(std::filesystem::path contentRoot);
    static bool IsInitialized();
    static const std::filesystem::path& ContentRootPath();
    // Drops everything (loads in flight end as failed when they come to be delivered).
    static void Shutdown();

    template <class T>
    static void RegisterLoader(
        std::function<std::shared_ptr<T>(const std::string&, std::vector<uint8_t>&&, std::string&)> load) {
        RegisterLoader(
            typeid(T),
            [load = std::move(load)](const std::string& a, std::vector<uint8_t>&& b,
                                     std::string& e) -> std::shared_ptr<Object> { return load(a, std::move(b), e); });
    }
    static void RegisterLoader(std::type_index type, Loader loader);

    template <class T>
    static AsyncOperationHandle<T> LoadAssetAsync(std::string_view address) {
        return AsyncOperationHandle<T>(Start(address, typeid(T), false));
    }
    template <class T>
    static AsyncOperationHandle<T> LoadAsset(std::string_view address) {
        return AsyncOperationHandle<T>(Start(address, typeid(T), true));
    }

    // Gives back the handle's reference (once; a second release only warns).
    template <class T>
    static void Release(AsyncOperationHandle<T>& handle) {
        ReleaseOperation(handle.Operation());
    }
    // Gives back one reference to a live asset.
    static void Release(const Object* asset);

    // Probes for tests.
    static int LoadCount();       // assets read from the content root
    static int ReleaseCount();    // references given back
    static int LiveAssetCount();  // assets held now
    static int RefCount(std::string_view address);
    // Injector: every async load waits this many more frames; loads of the address fail.
    static void SetLatencyFrames(int frames);
    static void InjectFailure(std::string_view address, bool fail = true);

private:
    static std::shared_ptr<CatalogOperation> Start(std::string_view address, std::type_index type, bool blocking);
    static void ReleaseOperation(const std::shared_ptr<CatalogOperation>& op);
};

}  // namespace Engine
