#pragma once
// The launch scene with a content server on loopback for the versioned-bundle road: the channel's
// source address points at it, its folder holds the server's version list and bundle files, and a
// FakeDownloadManager in GameEntry::Download copies files from that folder. The packaged folder
// is the test world's data path; the local list is written as the road writes it. Events 1201,
// 1202, 1203 and 1209 are recorded as they are dispatched.

#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/net/HttpClient.h"
#include "engine/store/Preferences.h"
#include "src/base/codec/ZlibHelper.h"
#include "src/base/stream/MMO_MemoryStream.h"
#include "src/core/BaseParams.h"
#include "src/core/CommonEvent.h"
#include "src/core/DataManager.h"
#include "src/core/EventManager.h"
#include "src/core/SysEventId.h"
#include "src/data/versions/LocalVersionFile.h"
#include "src/entry/GameEntry.h"
#include "src/entry/ProcedureManager.h"
#include "src/resources/AddressableManager.h"
#include "tests/support/EntryFixture.h"
#include "tests/support/FakeDownloadManager.h"
#include "tests/support/LoopbackHttpServer.h"

using Bytes = std::vector<uint8_t>;

inline AssetBundleInfoEntity Bundle(std::string name, std::string md5, bool first = false, uint64_t size = 4,
                                    bool encrypt = false) {
    return {std::move(name), std::move(md5), size, first, encrypt};
}

// "VersionFile.bytes" of a version and entries (zlib over the counted records).
inline Bytes VersionListBytes(const std::string& version, const std::vector<AssetBundleInfoEntity>& entries) {
    MMO_MemoryStream ms;
    ms.WriteInt(static_cast<int32_t>(entries.size() + 1));
    ms.WriteUTF8String(version);
    for (const auto& e : entries) {
        ms.WriteUTF8String(e.AssetBundleName);
        ms.WriteUTF8String(e.MD5);
        ms.WriteULong(e.Size);
        ms.WriteByte(e.IsFirstData ? 1 : 0);
        ms.WriteByte(e.IsEncrypt ? 1 : 0);
    }
    return ZlibHelper::CompressBytes(ms.ToArray(), 9);
}

inline void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    WriteFile(path, Bytes(text.begin(), text.end()));
}
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct RecordedEvent {
    uint16_t id = 0;
    int32_t int1 = 0, int2 = 0;
    uint64_t ulong1 = 0, ulong2 = 0;
    std::string string1;
};

class BundleRoadFixture {
public:
    EntryFixture fx;
    LoopbackHttpServer server;
    std::shared_ptr<FakeDownloadManager> downloader;
    std::filesystem::path serverDir;
    std::vector<RecordedEvent> events;

    BundleRoadFixture() {
        Quarn::GameEntry* entry = fx.Launch();
        EXPECT_NE(entry, nullptr);
        serverDir = fx.World().PersistentDataPath().parent_path() / "server" / "1.0.0" / "Android";
        std::filesystem::create_directories(serverDir);
        auto& channel = *Quarn::GameEntry::Data->SysDataManager->CurrChannelConfig;
        channel.SourceUrl = server.Url("");
        channel.SourceVersion = "1.0.0";
        downloader = std::make_shared<FakeDownloadManager>(serverDir);
        Quarn::GameEntry::Download = downloader;
        for (uint16_t id :
             {Quarn::SysEventId::CheckVersionBeginDownload, Quarn::SysEventId::CheckVersionDownloadUpdate,
              Quarn::SysEventId::CheckVersionDownloadComplete, Quarn::SysEventId::CheckVersionDownloadFail})
            Quarn::GameEntry::Event->CommonEvent.AddEventListener(
                id, Quarn::CommonEvent::OnActionHandler::From([this, id](const std::any& payload) {
                    RecordedEvent e;
                    e.id = id;
                    if (auto* p = std::any_cast<std::shared_ptr<Quarn::BaseParams>>(&payload); p && *p)
                        e = {id,
                             (*p)->IntParam1,
                             (*p)->IntParam2,
                             (*p)->ULongParam1,
                             (*p)->ULongParam2,
                             (*p)->StringParam1};
                    events.push_back(e);
                }));
    }

    Quarn::ResourceManager& Road() { return Quarn::GameEntry::Resource->ResourceManager; }
    std::filesystem::path Persistent() { return fx.World().PersistentDataPath(); }
    Engine::ConsoleCapture& Capture() { return fx.World().Capture(); }

    // The server's list, served and kept in its folder.
    void ServeList(const std::string& version, const std::vector<AssetBundleInfoEntity>& entries) {
        Bytes bytes = VersionListBytes(version, entries);
        WriteFile(serverDir / "VersionFile.bytes", bytes);
        server.SetRule(
            "/1.0.0/Android/VersionFile.bytes",
            HttpRule().Body(std::string(bytes.begin(), bytes.end())).ContentType("application/octet-stream"));
    }
    void ServerFile(const std::string& name, const std::string& content) { WriteFile(serverDir / name, content); }
    void PackageList(const std::string& version, const std::vector<AssetBundleInfoEntity>& entries) {
        WriteFile(fx.World().DataPath() / "VersionFile.bytes", VersionListBytes(version, entries));
    }
    void LocalList(const std::string& version, const std::vector<AssetBundleInfoEntity>& entries) {
        AssetBundleVersionList list;
        for (const auto& e : entries) list.Set(e);
        WriteFile(Persistent() / "VersionFile.bytes", LocalVersionFile::Write(list));
        Engine::Preferences::SetString("ResourceVersion", version);
    }

    // Frames until done() or ten real seconds: no game time passes while a transfer runs.
    void RunUntil(const std::function<bool()>& done, int settleFrames = 3) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < end) {
            const bool busy = Engine::HttpClient::ActiveCount() > 0;
            fx.World().Step(busy ? 0.0f : 1.0f / 30);
            if (busy) Engine::HttpClient::WaitForActivity(10);
        }
        fx.World().StepFrames(settleFrames);
    }
    // Starts the road and runs it until it ends: Preload, a failure reported, or the console's
    // word that the update stopped (after the HTTP manager's retries).
    void RunRoad() {
        const size_t failures = FailureCount();
        Road().InitStreamingAssetsBundleInfo();
        RunUntil([&] { return InPreload() || FailureCount() > failures || Capture().Contains("the update stops"); });
    }
    size_t FailureCount() const {
        size_t n = 0;
        for (const auto& e : events) n += e.id == Quarn::SysEventId::CheckVersionDownloadFail;
        return n;
    }

    bool InPreload() const {
        return Quarn::GameEntry::Procedure->CurrProcedureState() == Quarn::ProcedureState::Preload;
    }
    std::vector<uint16_t> EventIds() const {
        std::vector<uint16_t> ids;
        for (const auto& e : events)
            if (ids.empty() || ids.back() != e.id) ids.push_back(e.id);  // runs of 1202 read as one
        return ids;
    }
};
