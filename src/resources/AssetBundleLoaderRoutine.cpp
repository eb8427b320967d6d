/*
 * Finds the bytes of one bundle and turns them into an engine load request, which the poll then
 * watches to its end. LoadAssetBundle tries the local folder at once; ReadPackaged and Download
 * carry on from there through callbacks that can arrive frames later. A path that finishes leaves
 * a request or a recorded failure, and UpdateAssetBundleCreateRequest turns either into one
 * completion call. The use counter ties late callbacks to the load that asked for them.
 */
#include "src/resources/AssetBundleLoaderRoutine.h"

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "src/base/codec/SecurityUtil.h"
#include "src/data/versions/BundleName.h"
#include "src/resources/AddressableManager.h"
#include "src/resources/ResourceSlots.h"

#include <filesystem>

namespace Quarn {

namespace {
ResourceManager* Versions() {
    return Resources.Resource ? &Resources.Resource->ResourceManager : nullptr;
}
}  // namespace

// The callback holds the routine weakly and remembers m_Use. If it was made at use 5 and Reset has
// since moved the count to 6, the call does nothing, so a pooled routine never receives the bytes
// of its previous bundle. The routine must be owned by a shared_ptr, or the weak pointer is empty
// and the callback never runs.
template <class F>
auto AssetBundleLoaderRoutine::Later(F f) {
    std::weak_ptr<AssetBundleLoaderRoutine> weak = weak_from_this();
    return [weak, use = m_Use, f = std::move(f)](auto&&... args) {
        auto self = weak.lock();
        if (self && self->m_Use == use) f(*self, std::forward<decltype(args)>(args)...);
    };
}

void AssetBundleLoaderRoutine::Reset() {
    // Counted up, not zeroed: going back to an earlier number would let a late callback of that
    // use through.
    ++m_Use;
    m_CurrAssetBundleInfo.reset();
    m_CurrAssetBundleCreateRequest.reset();
    OnAssetBundleCreateUpdate = nullptr;
    OnLoadAssetBundleComplete = nullptr;
    m_Path.clear();
    m_Failure.clear();
    m_Failed = false;
}

void AssetBundleLoaderRoutine::LoadAssetBundle(const std::string& assetBundlePath) {
    ++m_Use;
    m_Path = assetBundlePath;
    m_Failed = false;
    m_CurrAssetBundleCreateRequest.reset();
    ResourceManager* versions = Versions();
    if (std::string why; !BundleName::IsValid(m_Path, &why)) return Fail("not a bundle name: " + why);
    if (!versions) return Fail("no resource manager");
    m_CurrAssetBundleInfo.reset();
    // Kept as a copy, since LoadFromBytes may need the entry frames later.
    if (const AssetBundleInfoEntity* info = versions->GetAssetBundleInfo(m_Path)) m_CurrAssetBundleInfo = *info;
    const bool scrambled = m_CurrAssetBundleInfo && m_CurrAssetBundleInfo->IsEncrypt;
    LocalAssetsManager& local = versions->LocalAssetsManager;
    // The engine reads this file by itself, with no step for Xor, so a scrambled one has to go
    // through GetFileBuffer below.
    if (local.CheckFileExists(m_Path) && !scrambled) {
        m_CurrAssetBundleCreateRequest = Engine::AssetBundle::LoadFromFileAsync(
            std::filesystem::path(Engine::Application::persistentDataPath()) / m_Path);
        return;
    }
    if (auto bytes = local.GetFileBuffer(m_Path)) return LoadFromBytes(std::move(*bytes));
    ReadPackaged();
}

void AssetBundleLoaderRoutine::ReadPackaged() {
    Versions()->ReadStreamingAssetsBundle(
        m_Path, StreamingAssetsManager::OnBytes::From(
                    Later([](AssetBundleLoaderRoutine& self, std::shared_ptr<std::vector<uint8_t>> bytes) {
                        if (bytes) return self.LoadFromBytes(std::move(*bytes));
                        if (!self.m_CurrAssetBundleInfo)
                            return self.Fail("no version entry and no file in the persistent-data or packaged folder");
                        self.Download();
                    })));
}

void AssetBundleLoaderRoutine::Download() {
    ResourceManager* versions = Versions();
    if (!versions || !versions->Links.BeginDownloadSingle) return Fail("no downloader");
    Engine::Console::Log("只读区没有，从服务端下载");
    versions->Links.BeginDownloadSingle(
        m_Path, {}, BaseAction<std::string>::From(Later([](AssetBundleLoaderRoutine& self, const std::string&) {
            ResourceManager* v = Versions();
            // The manager is looked up again because it may be gone by the time the download ends;
            // m_Path is still the requested name, as Later has checked the use.
            auto bytes = v ? v->LocalAssetsManager.GetFileBuffer(self.m_Path) : std::nullopt;
            if (!bytes) return self.Fail("the downloaded file is not there");
            self.LoadFromBytes(std::move(*bytes));
        })),
        BaseAction<std::string>::From(
            Later([](AssetBundleLoaderRoutine& self, const std::string&) { self.Fail("the download was given up"); })));
}

void AssetBundleLoaderRoutine::LoadFromBytes(std::vector<uint8_t> bytes) {
    if (m_CurrAssetBundleInfo && m_CurrAssetBundleInfo->IsEncrypt) SecurityUtil::Xor(bytes);
    m_CurrAssetBundleCreateRequest = Engine::AssetBundle::LoadFromMemoryAsync(std::move(bytes), m_Path);
}

void AssetBundleLoaderRoutine::Fail(std::string why) {
    m_Failed = true;
    m_Failure = std::move(why);
}

bool AssetBundleLoaderRoutine::UpdateAssetBundleCreateRequest() {
    std::shared_ptr<Engine::AssetBundle> bundle;
    if (m_Failed) {
        Engine::Console::Error("ResourceLoaderManager: the bundle '{}' did not load: {}", m_Path, m_Failure);
    } else {
        // Neither a request nor a failure: the packaged read or the download is still out, or
        // nothing was started.
        if (!m_CurrAssetBundleCreateRequest) return false;
        if (!m_CurrAssetBundleCreateRequest->IsDone()) {
            if (OnAssetBundleCreateUpdate) OnAssetBundleCreateUpdate(m_CurrAssetBundleCreateRequest->progress());
            return false;
        }
        bundle = m_CurrAssetBundleCreateRequest->assetBundle();
        if (!bundle) Engine::Console::Error("ResourceLoaderManager: the bundle '{}' did not load", m_Path);
    }
    m_CurrAssetBundleCreateRequest.reset();
    m_Failed = false;
    // The state is cleared and the callback copied first, because the callback may Reset this
    // routine or start its next load; clearing afterwards would wipe the new request.
    auto complete = OnLoadAssetBundleComplete;
    if (complete) complete(bundle);
    return true;
}

}  // namespace Quarn
