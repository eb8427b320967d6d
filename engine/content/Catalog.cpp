#include "engine/content/Catalog.h"

#include <algorithm>
#include <fstream>

#include "engine/content/CatalogState.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/Sha256.h"
#include "engine/content/Sprite.h"
#include "engine/core/Console.h"
#include "engine/core/Player.h"

// The core of the catalog: its state, operations and their delivery in frame step 2, handles,
// reference counts and the probes and injectors for tests.

namespace Engine::CatalogDetail {

CatalogState& State() {
    static CatalogState state;
    return state;
}

namespace {

std::string FileName(const std::string& address) {
    const auto slash = address.find_last_of('/');
    return address.substr(slash == std::string::npos ? 0 : slash + 1);
}

}  // namespace

std::string Stem(const std::string& address) {
    std::string name = FileName(address);
    if (const auto dot = name.find_last_of('.'); dot != std::string::npos) name.resize(dot);
    return name;
}

bool ReadFile(const std::filesystem::path& path, std::vector<uint8_t>& out) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool IsRemoteEntry(const CatalogState& s, const CatalogEntry& e) {
    const CatalogUnit* unit = s.data.FindUnit(e.unit);
    return s.remote && unit && unit->remote;
}

// The bytes of a content file. Remote mode: a remote unit's file is read from the unit folder
// only when it matches the catalog's size and SHA-256, else from the packaged content.
bool ReadContent(const CatalogState& s, const std::string& address, std::vector<uint8_t>& out) {
    if (s.remote) {
        auto it = s.byAddress.find(address);
        if (it != s.byAddress.end() && IsRemoteEntry(s, s.data.entries[it->second])) {
            const auto& e = s.data.entries[it->second];
            if (ReadFile(CatalogDownload::PlaceOf(s.settings.unitFolder, address), out) &&
                static_cast<int64_t>(out.size()) == e.size && Sha256::Hex(out) == e.sha256)
                return true;
            out.clear();
        }
    }
    return ReadFile(s.root / address, out);
}

namespace {

// An asset whose last reference went: destroyed, so every Ref to it reads null.
void Unload(const std::shared_ptr<Object>& asset) {
    if (auto* sheet = dynamic_cast<SpriteArray*>(asset.get()))
        for (auto& sprite : sheet->sprites) Object::DestroyImmediate(sprite.get());
    Object::DestroyImmediate(asset.get());
}

}  // namespace

Entry* FindLive(CatalogState& s, const std::string& address, std::type_index type) {
    auto it = s.live.find(address);
    if (it == s.live.end()) return nullptr;
    for (auto& e : it->second)
        if (e.type == type) return &e;
    return nullptr;
}

namespace {

// Drops one reference of the entry (address, type); unloads at zero.
void DropReference(CatalogState& s, const std::string& address, std::type_index type) {
    auto it = s.live.find(address);
    if (it == s.live.end()) return;
    auto& list = it->second;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].type != type) continue;
        ++s.releaseCount;
        if (--list[i].refs > 0) return;
        auto asset = std::move(list[i].asset);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        if (list.empty()) s.live.erase(it);
        Unload(asset);
        return;
    }
}

}  // namespace

void Fail(CatalogOperation& op, std::string error) {
    op.status = AsyncOperationStatus::Failed;
    op.error = std::move(error);
}

void Succeed(CatalogOperation& op) {
    op.status = AsyncOperationStatus::Succeeded;
    op.percent = 1;
}

// Why the address cannot be read: unsafe, or not listed by the catalog file. Empty when fine.
std::string Refusal(const CatalogState& s, const std::string& address) {
    std::string why;
    if (!ContentRoot::IsSafeAddress(address, &why))
        return fmt::format("address '{}' refused: {}", address.substr(0, address.find('\0')), why);
    if (s.hasFile && !s.byAddress.count(address))
        return fmt::format(
            "'{}' is not listed in the catalog (a file added to the content needs the catalog "
            "rebuilt: catalogbuilder --root <content folder> --config <config>)",
            address);
    return {};
}

// Runs the operation's work and marks it done.
void Finish(CatalogOperation& op) {
    if (op.done || op.remote) return;
    op.done = true;
    auto& s = State();
    if (!s.initialized || op.generation != s.generation) return Fail(op, "the catalog is not initialised");
    switch (op.kind) {
        case CatalogOperationKind::Asset:
            return FinishAsset(s, op);
        case CatalogOperationKind::Scene:
            return FinishScene(s, op);
        case CatalogOperationKind::SceneUnload:
            return FinishSceneUnload(op);
        case CatalogOperationKind::DownloadSize:
        case CatalogOperationKind::Dependencies:
            return FinishDownload(s, op);
        case CatalogOperationKind::Init:
        case CatalogOperationKind::CatalogCheck:
        case CatalogOperationKind::CatalogUpdate:
            return Succeed(op);
    }
}

namespace {

void RunCallback(const std::string& address, const std::function<void()>& callback) {
    try {
        callback();
    } catch (const std::exception& e) {
        Console::Error("exception in the completion of the catalog operation of '{}': {}", address, e.what());
    } catch (...) {
        Console::Error("exception in the completion of the catalog operation of '{}'", address);
    }
}

}  // namespace

void Deliver(const std::shared_ptr<CatalogOperation>& op) {
    if (!op->done) {
        if (!op->progress.empty()) {
            op->percent = op->progress.front();
            op->progress.erase(op->progress.begin());
            op->download.Fraction = op->percent;
            Player::PostCompletion([op] { Deliver(op); });
            return;
        }
        if (op->framesLeft > 0) {
            --op->framesLeft;
            Player::PostCompletion([op] { Deliver(op); });
            return;
        }
    }
    Finish(*op);
    op->delivered = true;
    auto callbacks = std::move(op->callbacks);
    op->callbacks.clear();
    for (const auto& cb : callbacks) {
        if (op->released) break;
        RunCallback(op->address, cb);
    }
    if (op->autoRelease && !op->released) {
        CatalogOperationHandle handle(op);
        Catalog::Release(handle);
    }
}

std::shared_ptr<CatalogOperation> NewOperation(CatalogOperationKind kind, std::string address) {
    auto& s = State();
    auto op = std::make_shared<CatalogOperation>();
    op->kind = kind;
    op->address = std::move(address);
    op->generation = s.generation;
    op->framesLeft = s.latencyFrames;
    if (auto it = s.progress.find(op->address); it != s.progress.end()) op->progress = it->second;
    return op;
}

void MarkRemote(CatalogState& s, const std::shared_ptr<CatalogOperation>& op) {
    op->remote = true;
    s.remoteOps.push_back(op);
}

// A remote operation's end: delivered in frame step 2 like the others.
void CompleteRemote(const std::shared_ptr<CatalogOperation>& op, bool ok, std::string error) {
    std::erase(State().remoteOps, op);
    if (op->done) return;
    op->done = true;
    if (ok)
        Succeed(*op);
    else
        Fail(*op, std::move(error));
    Player::PostCompletion([op] { Deliver(op); });
}

// Serves the catalog text from now on; false (and nothing changed) when it does not parse.
bool ApplyCatalog(CatalogState& s, std::string_view text, const std::string& source) {
    CatalogData data;
    if (!CatalogFile::Parse(text, source, data)) return false;
    s.data = std::move(data);
    s.hasFile = true;
    s.byAddress.clear();
    s.byLabel.clear();
    for (size_t i = 0; i < s.data.entries.size(); ++i) {
        const auto& e = s.data.entries[i];
        s.byAddress.emplace(e.address, i);
        for (const auto& label : e.labels) {
            auto& list = s.byLabel[label];
            if (list.empty() || list.back() != i) list.push_back(i);
        }
    }
    return true;
}

void AddCompleted(const std::shared_ptr<CatalogOperation>& op, std::function<void()> callback) {
    if (!op->delivered) {
        op->callbacks.push_back(std::move(callback));
        return;
    }
    std::weak_ptr<CatalogOperation> weak = op;
    Player::PostCompletion([weak, cb = std::move(callback)] {
        if (auto o = weak.lock(); o && !o->released) RunCallback(o->address, cb);
    });
}

void Wait(const std::shared_ptr<CatalogOperation>& op) {
    Finish(*op);
}

}  // namespace Engine::CatalogDetail

namespace Engine {

using namespace CatalogDetail;

void Catalog::InitializeLocal(std::filesystem::path contentRoot) {
    Shutdown();
    auto& s = State();
    s.root = std::move(contentRoot);
    s.initialized = true;
    std::vector<uint8_t> bytes;
    if (!ReadFile(s.root / CatalogFile::kFileName, bytes)) return;
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!ApplyCatalog(s, text, (s.root / CatalogFile::kFileName).string())) s.hasFile = true;
    s.activeHash = Sha256::Hex(text);
}

bool Catalog::IsInitialized() {
    return State().initialized;
}

const std::filesystem::path& Catalog::ContentRootPath() {
    return State().root;
}

void Catalog::Shutdown() {
    auto& s = State();
    for (auto& d : s.downloads) d->Cancel();
    s.downloads.clear();
    s.queuedDownloads.clear();
    auto inFlight = std::move(s.remoteOps);
    s.remoteOps.clear();
    for (const auto& op : inFlight) CompleteRemote(op, false, "the catalog is not initialised");
    auto requests = std::move(s.requests);
    s.requests.clear();
    for (auto& r : requests) r->Release();
    s.remote = false;
    s.settings = RemoteCatalogSettings{};
    s.activeHash.clear();
    s.initialized = false;
    ++s.generation;
    s.root.clear();
    s.hasFile = false;
    s.data = CatalogData{};
    s.byAddress.clear();
    s.byLabel.clear();
    s.live.clear();
    s.failures.clear();
    s.progress.clear();
    s.loose.clear();
    s.latencyFrames = 0;
    s.reportedSize.reset();
    s.loadCount = 0;
    s.releaseCount = 0;
    s.openOperations = 0;
    s.sweeps = 0;
    s.swept = 0;
}

void Catalog::SetBackgroundLoadingPriority(ThreadPriority priority) {
    State().priority = priority;
}

ThreadPriority Catalog::BackgroundLoadingPriority() {
    return State().priority;
}

bool Catalog::HasCatalogFile() {
    return State().hasFile;
}

int Catalog::EntryCount() {
    return static_cast<int>(State().data.entries.size());
}

const CatalogEntry* Catalog::FindEntry(std::string_view address) {
    auto& s = State();
    auto it = s.byAddress.find(std::string(address));
    return it == s.byAddress.end() ? nullptr : &s.data.entries[it->second];
}

void Catalog::ReleaseOperation(const std::shared_ptr<CatalogOperation>& op) {
    if (!op || op->released) {
        Console::Warning("catalog: release of a handle that is not valid");
        return;
    }
    op->released = true;
    auto& s = State();
    if (op->generation != s.generation) return;
    if (op->kind == CatalogOperationKind::DownloadSize || op->kind == CatalogOperationKind::Dependencies) {
        --s.openOperations;
        // A download released while it runs stops; one waiting does not start.
        std::erase(s.queuedDownloads, op);
        std::erase(s.remoteOps, op);
        for (auto it = s.downloads.begin(); it != s.downloads.end(); ++it)
            if ((*it)->Operation() == op.get()) {
                auto d = std::move(*it);
                s.downloads.erase(it);
                d->Cancel();
                StartQueuedDownloads(s);
                break;
            }
        return;
    }
    if (op->kind != CatalogOperationKind::Asset) return;
    if (!op->done || op->status != AsyncOperationStatus::Succeeded) return;
    // A released handle reads no result; it no longer keeps the asset alive either.
    auto result = std::move(op->result);
    Entry* e = FindLive(s, op->address, op->type);
    if (!e || e->asset != result) return;
    DropReference(s, op->address, op->type);
}

void Catalog::Release(const Object* asset) {
    auto& s = State();
    for (auto& [address, list] : s.live)
        for (auto& e : list) {
            if (e.asset.get() != asset) continue;
            const std::string key = address;
            DropReference(s, key, e.type);
            return;
        }
    Console::Warning("catalog: release of an asset that is not loaded");
}

void Catalog::TrackAsset(std::shared_ptr<Object> asset) {
    if (asset) State().loose.push_back(std::move(asset));
}

int Catalog::UnloadUnreferencedAssets() {
    auto& s = State();
    ++s.sweeps;
    int unloaded = 0;
    // An asset is referenced while anybody but this list holds it (a sprite, a pool entry, a
    // component's field, a live catalog entry).
    auto dead = std::stable_partition(s.loose.begin(), s.loose.end(),
                                      [](const std::shared_ptr<Object>& a) { return a.use_count() > 1; });
    std::vector<std::shared_ptr<Object>> drop(std::make_move_iterator(dead), std::make_move_iterator(s.loose.end()));
    s.loose.erase(dead, s.loose.end());
    for (auto& a : drop) {
        Object::DestroyImmediate(a.get());
        ++unloaded;
    }
    s.swept += unloaded;
    return unloaded;
}

int Catalog::LoadCount() {
    return State().loadCount;
}
int Catalog::ReleaseCount() {
    return State().releaseCount;
}
int Catalog::LiveAssetCount() {
    int n = 0;
    for (const auto& [address, list] : State().live) n += static_cast<int>(list.size());
    return n;
}
int Catalog::OpenOperationCount() {
    return State().openOperations;
}
int Catalog::SweepCount() {
    return State().sweeps;
}
int Catalog::SweptAssetCount() {
    return State().swept;
}

int Catalog::RefCount(std::string_view address) {
    auto& s = State();
    auto it = s.live.find(std::string(address));
    int refs = 0;
    if (it != s.live.end())
        for (const auto& e : it->second) refs += e.refs;
    return refs;
}

void Catalog::SetLatencyFrames(int frames) {
    State().latencyFrames = frames < 0 ? 0 : frames;
}

void Catalog::SetReportedDownloadSize(std::optional<int64_t> bytes) {
    State().reportedSize = bytes;
}

void Catalog::InjectFailure(std::string_view address, bool fail) {
    auto& s = State();
    if (fail)
        s.failures.emplace(address);
    else if (auto it = s.failures.find(address); it != s.failures.end())
        s.failures.erase(it);
}

void Catalog::SetProgressScript(std::string_view address, std::vector<float> percents) {
    auto& s = State();
    if (percents.empty()) {
        if (auto it = s.progress.find(address); it != s.progress.end()) s.progress.erase(it);
        return;
    }
    s.progress[std::string(address)] = std::move(percents);
}

}  // namespace Engine
