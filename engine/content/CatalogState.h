#pragma once
// Internal to the catalog's source files: the one catalog state and the steps its files share.
// Catalog.cpp holds the core (operations, their delivery, handles and reference counts); the
// loaders, scenes, remote updates and dependency downloads have a file each.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/content/Catalog.h"
#include "engine/content/CatalogDownload.h"
#include "engine/net/HttpClient.h"

namespace Engine::CatalogDetail {

// A live asset of one type at an address, with its reference count.
struct Entry {
    std::type_index type = typeid(void);
    std::shared_ptr<Object> asset;
    int refs = 0;
};

struct CatalogState {
    bool initialized = false;
    uint64_t generation = 1;
    std::filesystem::path root;
    bool hasFile = false;
    CatalogData data;
    std::unordered_map<std::string, size_t> byAddress;
    std::unordered_map<std::string, std::vector<size_t>> byLabel;
    // Live assets by address; an address rarely has more than one type loaded.
    std::unordered_map<std::string, std::vector<Entry>> live;
    std::unordered_map<std::type_index, Catalog::Loader> loaders;
    std::set<std::string, std::less<>> failures;
    std::map<std::string, std::vector<float>, std::less<>> progress;
    std::vector<std::shared_ptr<Object>> loose;
    ThreadPriority priority = ThreadPriority::BelowNormal;
    int latencyFrames = 0;
    std::optional<int64_t> reportedSize;
    int loadCount = 0;
    int releaseCount = 0;
    int openOperations = 0;
    int sweeps = 0;
    int swept = 0;
    // Remote mode.
    bool remote = false;
    RemoteCatalogSettings settings;
    std::string activeHash;
    std::vector<std::shared_ptr<CatalogDownload>> downloads;
    // Downloads waiting for a running one that fetches some of the same files.
    std::vector<std::shared_ptr<CatalogOperation>> queuedDownloads;
    // Operations a transfer finishes, until they are done (a shutdown fails those left).
    std::vector<std::shared_ptr<CatalogOperation>> remoteOps;
    std::vector<std::shared_ptr<HttpRequest>> requests;
};

CatalogState& State();

// ---- the core (Catalog.cpp) ----

// The file name of the address without its extension (the name of the asset read from it).
std::string Stem(const std::string& address);
bool ReadFile(const std::filesystem::path& path, std::vector<uint8_t>& out);
// True when the entry's unit is served remotely (remote mode only).
bool IsRemoteEntry(const CatalogState& s, const CatalogEntry& e);
// The bytes of a content file. Remote mode: a remote unit's file is read from the unit folder
// only when it matches the catalog's size and SHA-256, else from the packaged content.
bool ReadContent(const CatalogState& s, const std::string& address, std::vector<uint8_t>& out);
Entry* FindLive(CatalogState& s, const std::string& address, std::type_index type);
void Fail(CatalogOperation& op, std::string error);
void Succeed(CatalogOperation& op);
// Why the address cannot be read: unsafe, or not listed by the catalog file. Empty when fine.
std::string Refusal(const CatalogState& s, const std::string& address);
std::shared_ptr<CatalogOperation> NewOperation(CatalogOperationKind kind, std::string address);
// Runs the operation's work and marks it done.
void Finish(CatalogOperation& op);
// Finishes the operation when its frames are up and runs its completion callbacks.
void Deliver(const std::shared_ptr<CatalogOperation>& op);
// An operation a transfer finishes (CompleteRemote), until it is done.
void MarkRemote(CatalogState& s, const std::shared_ptr<CatalogOperation>& op);
// A remote operation's end: delivered in frame step 2 like the others.
void CompleteRemote(const std::shared_ptr<CatalogOperation>& op, bool ok, std::string error = {});
// Serves the catalog text from now on; false (and nothing changed) when it does not parse.
bool ApplyCatalog(CatalogState& s, std::string_view text, const std::string& source);

// ---- the work of each kind of operation (CatalogLoaders.cpp, CatalogScenes.cpp,
// CatalogDependencies.cpp) ----

void FinishAsset(CatalogState& s, CatalogOperation& op);
void FinishScene(CatalogState& s, CatalogOperation& op);
void FinishSceneUnload(CatalogOperation& op);
void FinishDownload(CatalogState& s, CatalogOperation& op);
// The queued downloads that no running download holds back any more start (in their order).
void StartQueuedDownloads(CatalogState& s);

}  // namespace Engine::CatalogDetail
