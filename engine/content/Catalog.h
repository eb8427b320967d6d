#pragma once
// The content catalog, local mode: loads assets by content address from a content root.
//
//   Engine::Catalog::InitializeLocal(root);
//   auto h = Engine::Catalog::LoadAssetAsync<Engine::TextAsset>("Assets/Download/DataTable/A.bytes");
//   h.Completed([](const auto& done) { use(done.Result()->bytes()); });   // frame step 2
//   Engine::Catalog::Release(h);
//
// - The root's catalog file (CatalogFile.h, "catalog.json") lists what it serves: addresses with
//   their labels, download units and dependencies. A root without one serves every file below it
//   by address (no labels). With one, an address it does not list fails to load.
// - An async load finishes in frame step 2 of a later frame (never inside the call); its
//   completion callbacks run there, in the order the loads were started.
// - One live asset per address and type with a reference count: two loads give the same object,
//   and the asset is unloaded (destroyed, every Ref to it reads null) once every successful
//   handle has been released. A later load reads it again as a new object.
// - A blocking load (LoadAsset, or WaitForCompletion) reads at once; its callbacks still run in
//   frame step 2.
// - A failed load (unknown or unsafe address, missing file, failure injected) ends with status
//   Failed and an error text; it holds no reference and needs no release (releasing it is
//   harmless). Releasing a handle twice only warns.
// - Keys are addresses and labels; a list of keys resolves to the union of their entries (a label
//   gives every entry carrying it, in catalog order). Download sizes and dependency downloads
//   take keys; in local mode everything is on hand: the size is 0 and a download only completes.
// - Built-in types: TextAsset (bytes and text), GameObject (an object template, read detached),
//   Texture2D (an image), Sprite (the first sprite of a sheet, else the whole image) and
//   SpriteArray (every sprite of a sheet: the image plus its index, SpriteSheetIndex.h). Other
//   types are loaded by a loader registered for them (RegisterLoader).
// - Scenes load by address in replace or additive mode (SceneManager::LoadScene: replace spares
//   the DontDestroyOnLoad objects) and unload by their handle.
// - A callback that throws is caught; the error goes to the console as an error.
// Main thread only.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/content/AsyncOperationHandle.h"
#include "engine/content/CatalogFile.h"
#include "engine/content/RemoteCatalog.h"
#include "engine/content/SceneInstance.h"
#include "engine/content/TextAsset.h"
#include "engine/core/SceneManager.h"

namespace Engine {

// How the entries of several keys combine; the catalog merges by union.
enum class MergeMode { Union = 2 };
// Priority of loading in the background; kept for the API (local loads read at delivery).
enum class ThreadPriority { Low = 0, BelowNormal = 1, Normal = 2, High = 4 };

class Catalog {
public:
    // Turns a file's bytes into an asset; returns null and sets error on failure.
    using Loader = std::function<std::shared_ptr<Object>(const std::string& address, std::vector<uint8_t>&& bytes,
                                                         std::string& error)>;

    // Serves the content root from now on, reading its catalog file when there is one; drops
    // every cached asset, injection and counter.
    static void InitializeLocal(std::filesystem::path contentRoot);
    // Remote mode (RemoteCatalog.h): reads the cached or the packaged catalog at once.
    static void InitializeRemote(RemoteCatalogSettings settings);
    // The same, as an operation that completes in frame step 2 of a later frame.
    static CatalogOperationHandle InitializeAsync(RemoteCatalogSettings settings);
    static bool IsRemote();
    static const RemoteCatalogSettings& RemoteSettings();
    // SHA-256 of the active catalog's text (empty without one).
    static const std::string& ActiveCatalogHash();
    // Catalog update check and update against the content server (remote mode; in local mode the
    // check finds no update and an update returns no locator).
    static AsyncOperationHandle<CatalogIdList> CheckForCatalogUpdates(bool autoRelease = true);
    static AsyncOperationHandle<ResourceLocatorList> UpdateCatalogs(const std::vector<std::string>& catalogIds,
                                                                    bool autoRelease = true);
    static bool IsInitialized();
    static const std::filesystem::path& ContentRootPath();
    // Drops everything (loads in flight end as failed when they come to be delivered; so do remote
    // operations, their transfers stopped).
    static void Shutdown();

    static void SetBackgroundLoadingPriority(ThreadPriority priority);
    static ThreadPriority BackgroundLoadingPriority();

    // True when the root has a catalog file; EntryCount is the number of addresses it lists.
    static bool HasCatalogFile();
    static int EntryCount();
    static const CatalogEntry* FindEntry(std::string_view address);
    // The addresses the keys stand for, merged by union (each once, in the order first reached).
    // Unknown keys are reported in unknown (when given) and contribute nothing.
    static std::vector<std::string> ResolveKeys(const std::vector<std::string>& keys,
                                                std::vector<std::string>* unknown = nullptr);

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

    // The scene file at address, opened in frame step 2 of a later frame. activateOnLoad and
    // priority are accepted for the API's sake: a local scene is always activated when loaded.
    static AsyncOperationHandle<SceneInstance> LoadSceneAsync(std::string_view address, LoadSceneMode mode,
                                                              bool activateOnLoad = true, int priority = 100);
    // Closes the scene of a load in frame step 2 of a later frame; a scene already closed (or
    // a load that failed) completes at once with a console line. autoReleaseHandle releases the
    // load's handle when the unload is done.
    static CatalogOperationHandle UnloadSceneAsync(AsyncOperationHandle<SceneInstance>& handle,
                                                   bool autoReleaseHandle = true);

    // Bytes still to download for the keys (0 for local content; remote mode: RemoteCatalog.h);
    // fails on an unknown key.
    static CatalogOperationHandle GetDownloadSizeAsync(const std::vector<std::string>& keys);
    // Downloads the units the keys' entries live in and depend on; percent and status as it goes.
    // Fails on an unknown key or a unit whose download failed. autoRelease releases the handle
    // right after its completion callbacks.
    static CatalogOperationHandle DownloadDependenciesAsync(const std::vector<std::string>& keys, MergeMode mode,
                                                            bool autoRelease);

    // Gives back the handle's reference (once; a second release only warns).
    template <class T>
    static void Release(AsyncOperationHandle<T>& handle) {
        ReleaseOperation(handle.Operation());
    }
    // Gives back one reference to a live asset.
    static void Release(const Object* asset);

    // Assets the catalog made for others and holds loosely (the texture of a sprite sheet, or one
    // handed over with TrackAsset) are unloaded by UnloadUnreferencedAssets once nothing else
    // holds them. Returns the number unloaded by this sweep.
    static void TrackAsset(std::shared_ptr<Object> asset);
    static int UnloadUnreferencedAssets();

    // Probes for tests.
    static int LoadCount();       // assets and scenes read from the content root
    static int ReleaseCount();    // references given back
    static int LiveAssetCount();  // assets held now
    static int RefCount(std::string_view address);
    static int OpenOperationCount();  // size queries and downloads not yet released
    static int SweepCount();          // calls of UnloadUnreferencedAssets
    static int SweptAssetCount();     // assets they unloaded
    // Injectors: every async operation waits this many more frames; loads and downloads of the
    // address (or key) fail; operations started for the address (or key) report these percents,
    // one per frame, before they finish.
    static void SetLatencyFrames(int frames);
    static void InjectFailure(std::string_view address, bool fail = true);
    static void SetProgressScript(std::string_view address, std::vector<float> percents);
    // Size queries that succeed report this size instead of what they found (a store that reports
    // sizes of its own may give any number, a negative one included); nullopt ends it.
    static void SetReportedDownloadSize(std::optional<int64_t> bytes);

private:
    static std::shared_ptr<CatalogOperation> Start(std::string_view address, std::type_index type, bool blocking);
    static void ReleaseOperation(const std::shared_ptr<CatalogOperation>& op);
};

}  // namespace Engine
