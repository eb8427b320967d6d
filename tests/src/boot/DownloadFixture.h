#pragma once
// The downloader's world for tests: a temporary persistent-data folder as the local folder, a
// site folder whose "bundles/1.0.0/Android/" a web server serves, the channel's source address
// pointing there, a server version list built from the files added, the settings table rows
// and the pool manager. Frames are stepped on the frame clock while the real sockets run, and the
// downloader is ticked once a frame as the entry component does.
//
//   DownloadFixture fx;
//   auto entry = fx.AddFile("a/b.bundle", "bytes");
//   fx.SetSourceUrl(server.BaseUrl() + "bundles");
//   fx.manager->BeginDownloadSingle("a/b.bundle", {}, onComplete);
//   ASSERT_TRUE(fx.PumpUntil([&] { return done; }));

#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "src/base/codec/HashText.h"
#include "src/boot/DownloadManager.h"
#include "src/core/DataManager.h"
#include "src/core/FrameworkSlots.h"
#include "src/core/ParamsSettings.h"
#include "src/resources/AddressableManager.h"
#include "src/resources/PoolManager.h"
#include "src/resources/ResourceSlots.h"

#include "tests/support/FileBytes.h"
#include "tests/support/TestWorld.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct DownloadRows {
    int32_t flushKiB = 64;
    int32_t routines = 2;
    int32_t retry = 3;
    int32_t retryInterval = 2;
};

class DownloadFixture {
public:
    explicit DownloadFixture(DownloadRows rows = {}) {
        m_Root = world.PersistentDataPath().parent_path() / "download-site";
        std::filesystem::remove_all(m_Root);
        auto settings = std::make_shared<Quarn::ParamsSettings>();
        settings->GradeParams = {{"Download_FlushSize", 0, rows.flushKiB, 0},
                                 {"Download_RoutineCount", 0, rows.routines, 0},
                                 {"Download_Retry", 0, rows.retry, 0},
                                 {"Download_RetryInterval", 0, rows.retryInterval, 0}};
        Quarn::Framework.ParamsSettings = settings;
        Quarn::Framework.CurrDeviceGrade = Quarn::ParamsSettings::DeviceGrade::Middle;
        Quarn::Framework.Data = std::make_shared<Quarn::DataManager>();
        Quarn::Resources.Resource = std::make_shared<Quarn::AddressableManager>();
        Quarn::Resources.Resource->LocalFilePath = world.PersistentDataPath().string();
        Quarn::Resources.Pool = std::make_shared<Quarn::PoolManager>();
        manager = std::make_shared<Quarn::DownloadManager>();
        manager->Init();
    }
    ~DownloadFixture() {
        manager->Dispose();
        Engine::HttpClient::AbortAll();
        Quarn::Resources = {};
        Quarn::Framework.Data.reset();
        Quarn::Framework.ParamsSettings.reset();
        std::filesystem::remove_all(m_Root);
    }
    DownloadFixture(const DownloadFixture&) = delete;
    DownloadFixture& operator=(const DownloadFixture&) = delete;

    // The folder a web server serves; the bundles are below "bundles/1.0.0/Android/".
    std::filesystem::path Site() const { return m_Root; }
    std::filesystem::path Served(const std::string& name) const { return m_Root / "bundles/1.0.0/Android" / name; }
    std::filesystem::path Local(const std::string& name) const { return world.PersistentDataPath() / name; }

    // base: the server's address followed by "bundles" (no "/" at the end).
    void SetSourceUrl(const std::string& base) {
        auto& config = *Quarn::Framework.Data->SysDataManager->CurrChannelConfig;
        config.SourceUrl = base;
        config.SourceVersion = "1.0.0";
    }

    // Serves bytes under name and lists them in the server list (with listed, when given, as the
    // entry instead: a wrong size or MD5).
    AssetBundleInfoEntity AddFile(const std::string& name, const std::string& bytes) {
        FileBytes::Write(Served(name), bytes);
        return List({name, HashText::Md5Upper(HashText::Bytes(bytes)), bytes.size()});
    }
    AssetBundleInfoEntity List(AssetBundleInfoEntity entry) {
        m_List.Set(entry);
        Quarn::Resources.Resource->ResourceManager.SetCDNVersionList(m_List, "1.0.0");
        return entry;
    }

    // Steps frames of dt (the downloader ticked in each) until pred holds, within ms of real time.
    template <class P>
    bool PumpUntil(P pred, float dt = 0.05f, int ms = 20000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > end) return false;
            world.Step(dt);
            manager->OnUpdate();
            Engine::HttpClient::WaitForActivity(5);
        }
        return true;
    }
    void StepFrames(int frames, float dt = 0.05f) {
        for (int i = 0; i < frames; ++i) {
            world.Step(dt);
            manager->OnUpdate();
        }
    }

    TestWorld world;
    std::shared_ptr<Quarn::DownloadManager> manager;

private:
    std::filesystem::path m_Root;
    AssetBundleVersionList m_List;
};

// A file of n bytes that differ from one place to the next.
inline std::string PatternBytes(size_t n, unsigned seed = 7) {
    std::string bytes(n, '\0');
    for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>((i * 131 + seed * 17 + i / 251) & 0xff);
    return bytes;
}
