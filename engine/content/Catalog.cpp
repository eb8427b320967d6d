/*
 * Loads assets and scenes by address, counts references to loaded assets and, in remote mode,
 * fetches a newer catalog and the content files it lists. A request becomes a CatalogOperation
 * that Deliver carries through the frames: it plays injected progress and latency, lets Finish do
 * the work and runs the callbacks. Transfers end in CompleteRemote, which marks the operation done
 * before Deliver is posted. Everything shares one CatalogState without a lock, so calls must not
 * overlap between threads. Shutdown raises its generation, by which operations and replies of an
 * earlier initialisation are told apart and fail or are ignored.
 */
#include "engine/content/Catalog.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "engine/content/CatalogDownload.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/SceneFile.h"
#include "engine/content/Sha256.h"
#include "engine/content/Sprite.h"
#include "engine/content/SpriteSheetIndex.h"
#include "engine/content/TemplateFile.h"
#include "engine/content/Texture2D.h"
#include "engine/core/Console.h"
#include "engine/core/FileWriter.h"
#include "engine/core/Player.h"
#include "engine/net/HttpClient.h"
#include "engine/text/AsciiTrim.h"

namespace Engine {

namespace {

// One loaded asset under an address and a type. FinishAsset creates it with refs at 1 and
// DropReference erases it at 0, so an entry in the table has at least one reference.
struct Entry {
    std::type_index type = typeid(void);
    std::shared_ptr<Object> asset;
    int refs = 0;
};

// The tables behind the static Catalog methods. byAddress and byLabel hold positions in
// data.entries, so the three must change together, as they do in ApplyCatalog and Shutdown.
// Loaders and priority survive a Shutdown; the rest is reset.
struct CatalogState {
    bool initialized = false;
    uint64_t generation = 1;
    std::filesystem::path root;
    // Also true when a catalog file exists but cannot be parsed. While true, unlisted addresses
    // are refused; while false, any file at a safe address below root can be loaded.
    bool hasFile = false;
    CatalogData data;
    std::unordered_map<std::string, size_t> byAddress;
    std::unordered_map<std::string, std::vector<size_t>> byLabel;
    // Live assets by address; an address rarely has more than one type loaded.
    std::unordered_map<std::string, std::vector<Entry>> live;
    std::unordered_map<std::type_index, Catalog::Loader> loaders;
    // Addresses or download keys, labels included, that are made to fail.
    std::set<std::string, std::less<>> failures;
    std::map<std::string, std::vector<float>, std::less<>> progress;
    // Assets without a catalog entry of their own, such as the texture behind a sheet.
    // UnloadUnreferencedAssets destroys those nobody else holds.
    std::vector<std::shared_ptr<Object>> loose;
    ThreadPriority priority = ThreadPriority::BelowNormal;
    int latencyFrames = 0;
    // When set, replaces the answer of download-size queries; 0 is a value like any other.
    std::optional<int64_t> reportedSize;
    int loadCount = 0;
    int releaseCount = 0;
    // Size queries and dependency downloads made but not yet released.
    int openOperations = 0;
    int sweeps = 0;
    int swept = 0;
    // Remote mode.
    bool remote = false;
    RemoteCatalogSettings settings;
    // SHA-256 of the catalog text read last, compared with the server's hash to detect an update.
    std::string activeHash;
    std::vector<std::shared_ptr<CatalogDownload>> downloads;
    // Downloads waiting for a running one that fetches some of the same files.
    std::vector<std::shared_ptr<CatalogOperation>> queuedDownloads;
    // Operations a transfer finishes, until they are done (a shutdown fails those left).
    std::vector<std::shared_ptr<CatalogOperation>> remoteOps;
    // Requests still waiting for a reply, kept so that Shutdown can release them.
    std::vector<std::shared_ptr<HttpRequest>> requests;
};

CatalogState& State() {
    static CatalogState state;
    return state;
}

std::string FileName(const std::string& address) {
    const auto slash = address.find_last_of('/');
    return address.substr(slash == std::string::npos ? 0 : slash + 1);
}

// Cuts at the last dot only: "Assets/UI/Icons.v2.png" gives "Icons.v2".
std::string Stem(const std::string& address) {
    std::string name = FileName(address);
    if (const auto dot = name.find_last_of('.'); dot != std::string::npos) name.resize(dot);
    return name;
}

// An empty file is a success with out empty. When the file is missing, out keeps its old content,
// so callers must not read it after false.
bool ReadFile(const std::filesystem::path& path, std::vector<uint8_t>& out) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// False in local mode even for a unit the catalog marks as remote, and for an entry whose unit the
// catalog does not describe.
bool IsRemoteEntry(const CatalogState& s, const CatalogEntry& e) {
    const CatalogUnit* unit = s.data.FindUnit(e.unit);
    return s.remote && unit && unit->remote;
}

DownloadFile FileOf(const CatalogEntry& e) {
    return DownloadFile{e.address, e.unit, e.size, e.sha256};
}

// The bytes of a content file. Remote mode: a remote unit's file is read from the unit folder
// only when it matches the catalog's size and SHA-256, else from the packaged content.
bool ReadContent(const CatalogState& s, const std::string& address, std::vector<uint8_t>& out) {
    if (s.remote) {
        auto it = s.byAddress.find(address);
        if (it != s.byAddress.end() && IsRemoteEntry(s, s.data.entries[it->second])) {
            const auto& e = s.data.entries[it->second];
            // The size is compared before the hash, so a cut-off file is rejected without the cost
            // of SHA-256.
            if (ReadFile(CatalogDownload::PlaceOf(s.settings.unitFolder, address), out) &&
                static_cast<int64_t>(out.size()) == e.size && Sha256::Hex(out) == e.sha256)
                return true;
            // out may hold the bytes that did not match, and ReadFile below leaves it alone if the
            // packaged file is missing.
            out.clear();
        }
    }
    return ReadFile(s.root / address, out);
}

// ---- built-in loaders ----

std::shared_ptr<Object> LoadText(const std::string& address, std::vector<uint8_t>&& bytes, std::string&) {
    return std::make_shared<TextAsset>(Stem(address), std::move(bytes));
}

std::shared_ptr<Object> LoadTemplate(const std::string& address, std::vector<uint8_t>&& bytes, std::string& error) {
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    auto root = TemplateFile::Read(text, address);
    if (!root) error = "not an object template";
    return root;
}

std::shared_ptr<Object> LoadTexture(const std::string& address, std::vector<uint8_t>&& bytes, std::string& error) {
    return Texture2D::Decode(Stem(address), bytes, error);
}

// The sheet's image and its rectangles; without an index the whole image is one sprite.
std::shared_ptr<SpriteArray> LoadSheet(const std::string& address, std::vector<uint8_t>&& bytes, std::string& error) {
    auto texture = Texture2D::Decode(Stem(address), bytes, error);
    if (!texture) return nullptr;
    std::vector<SpriteRect> rects;
    std::vector<uint8_t> index;
    const std::string indexAddress = address + SpriteSheetIndex::kSuffix;
    // A missing index is a normal case and leads to the single sprite below; an index that is
    // there but cannot be parsed fails the load.
    if (ReadContent(State(), indexAddress, index)) {
        std::string_view text(reinterpret_cast<const char*>(index.data()), index.size());
        if (!SpriteSheetIndex::Parse(text, texture->width(), texture->height(), indexAddress, rects)) {
            error = fmt::format("the sheet index {} is unreadable", indexAddress);
            return nullptr;
        }
    } else {
        // A 64 x 32 image becomes one sprite with the rectangle (0, 0, 64, 32), its pivot in the
        // middle.
        rects.push_back(
            SpriteRect{texture->name(),
                       Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
                       {0.5f, 0.5f}});
    }
    auto sheet = std::make_shared<SpriteArray>(texture->name());
    sheet->sprites.reserve(rects.size());
    for (auto& r : rects)
        sheet->sprites.push_back(std::make_shared<Sprite>(std::move(r.name), texture, r.rect, r.pivot));
    // The texture has no entry in the live table, so no reference count ends it. Tracking it lets
    // the sweep destroy it once nothing else holds it.
    Catalog::TrackAsset(texture);
    return sheet;
}

// Gives only the sheet's first sprite; a caller that needs the others must load the address as
// SpriteArray.
std::shared_ptr<Object> LoadSprite(const std::string& address, std::vector<uint8_t>&& bytes, std::string& error) {
    auto sheet = LoadSheet(address, std::move(bytes), error);
    if (!sheet) return nullptr;
    if (sheet->sprites.empty()) {
        error = "the sheet has no sprite";
        return nullptr;
    }
    return sheet->sprites.front();
}

void EnsureBuiltIns(CatalogState& s) {
    // The TextAsset entry stands for the whole set: once it is there, nothing is installed again
    // and loaders registered later are not overwritten.
    if (s.loaders.count(typeid(TextAsset))) return;
    s.loaders[typeid(TextAsset)] = LoadText;
    s.loaders[typeid(GameObject)] = LoadTemplate;
    s.loaders[typeid(Texture2D)] = LoadTexture;
    s.loaders[typeid(Sprite)] = LoadSprite;
    s.loaders[typeid(SpriteArray)] = [](const std::string& a, std::vector<uint8_t>&& b, std::string& e) {
        return std::static_pointer_cast<Object>(LoadSheet(a, std::move(b), e));
    };
}

// An asset whose last reference went: destroyed, so every Ref to it reads null.
void Unload(const std::shared_ptr<Object>& asset) {
    // A sheet's sprites are destroyed with it. Its texture is not touched here; it stays in loose
    // until a sweep.
    if (auto* sheet = dynamic_cast<SpriteArray*>(asset.get()))
        for (auto& sprite : sheet->sprites) Object::DestroyImmediate(sprite.get());
    Object::DestroyImmediate(asset.get());
}

// The result points into the entry list of the address and is invalid once an entry of that
// address is added or dropped.
Entry* FindLive(CatalogState& s, const std::string& address, std::type_index type) {
    auto it = s.live.find(address);
    if (it == s.live.end()) return nullptr;
    for (auto& e : it->second)
        if (e.type == type) return &e;
    return nullptr;
}

// Drops one reference of the entry (address, type); unloads at zero.
void DropReference(CatalogState& s, const std::string& address, std::type_index type) {
    auto it = s.live.find(address);
    if (it == s.live.end()) return;
    auto& list = it->second;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].type != type) continue;
        ++s.releaseCount;
        // With two references the first call leaves 1 and returns here; the second reaches 0 and
        // goes on to unload.
        if (--list[i].refs > 0) return;
        // The asset is moved out and the tables are updated before Unload, so code that runs
        // during destruction no longer finds the entry. Once s.live.erase(it) has run, list refers
        // to freed memory and must not be used.
        auto asset = std::move(list[i].asset);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        if (list.empty()) s.live.erase(it);
        Unload(asset);
        return;
    }
}

// Sets the outcome only; done is set by the caller. It returns void so that callers can leave with
// "return Fail(...)".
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
    // The message shows the address up to its first zero byte, so a refused address with an
    // embedded zero cannot cut the log text short.
    if (!ContentRoot::IsSafeAddress(address, &why))
        return fmt::format("address '{}' refused: {}", address.substr(0, address.find('\0')), why);
    if (s.hasFile && !s.byAddress.count(address))
        return fmt::format("'{}' is not listed in the catalog (a file added to the content needs the catalog "
                           "rebuilt: catalogbuilder --root <content folder> --config <config>)",
                           address);
    return {};
}

void FinishAsset(CatalogState& s, CatalogOperation& op) {
    // Checked before the live table, so an injected failure also hits an address that is already
    // loaded.
    if (s.failures.count(op.address)) return Fail(op, fmt::format("load of '{}' failed (injected)", op.address));
    if (Entry* e = FindLive(s, op.address, op.type)) {
        Succeed(op);
        op.result = e->asset;
        // A handle released before the load finished has already had its release and would never
        // give this reference back. It therefore takes none; the same rule guards the new entry
        // below.
        if (!op.released) ++e->refs;
        return;
    }
    const auto loader = s.loaders.find(op.type);
    if (loader == s.loaders.end()) return Fail(op, fmt::format("no loader for the type of '{}'", op.address));
    if (auto why = Refusal(s, op.address); !why.empty()) return Fail(op, why);
    std::vector<uint8_t> bytes;
    if (!ReadContent(s, op.address, bytes)) return Fail(op, fmt::format("no asset at '{}'", op.address));
    std::string error;
    auto asset = loader->second(op.address, std::move(bytes), error);
    if (!asset) return Fail(op, fmt::format("cannot load '{}': {}", op.address, error));
    // Counts real loads. Sharing a live asset above does not raise it.
    ++s.loadCount;
    Succeed(op);
    op.result = asset;
    if (!op.released) s.live[op.address].push_back(Entry{op.type, std::move(asset), 1});
}

// Scenes are not shared or counted as assets are: each finished load opens another scene, and the
// result remembers it by name and handle.
void FinishScene(CatalogState& s, CatalogOperation& op) {
    if (s.failures.count(op.address)) return Fail(op, fmt::format("load of '{}' failed (injected)", op.address));
    if (auto why = Refusal(s, op.address); !why.empty()) return Fail(op, why);
    std::vector<uint8_t> bytes;
    if (!ReadContent(s, op.address, bytes)) return Fail(op, fmt::format("no scene at '{}'", op.address));
    std::string name;
    std::vector<std::shared_ptr<GameObject>> roots;
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!SceneFile::Read(text, op.address, name, roots))
        return Fail(op, fmt::format("'{}' is not a scene", op.address));
    if (name.empty()) name = Stem(op.address);
    ++s.loadCount;
    Scene& scene = SceneManager::LoadScene(name, static_cast<LoadSceneMode>(op.sceneMode), std::move(roots));
    Succeed(op);
    op.result = std::make_shared<SceneInstance>(name, scene.handle());
}

void FinishSceneUnload(CatalogOperation& op) {
    const auto& target = op.target;
    auto instance = target && target->status == AsyncOperationStatus::Succeeded
                        ? std::dynamic_pointer_cast<SceneInstance>(target->result)
                        : nullptr;
    Scene* scene = instance ? instance->scene() : nullptr;
    // Tested before the scene count, so unloading a scene that is already closed succeeds even
    // when just one other scene is open.
    if (!scene) {
        Console::Log("catalog: the scene of '{}' is already closed", target ? target->address : std::string());
        Succeed(op);
    } else if (SceneManager::sceneCount() == 1) {
        Console::Warning("catalog: '{}' is the only loaded scene and stays open", target->address);
        Fail(op, fmt::format("'{}' is the only loaded scene", target->address));
    } else {
        SceneManager::UnloadScene(*scene);
        Succeed(op);
    }
}

// The failure of a download or size query over keys, or empty; fills addresses.
std::string KeyFailure(const CatalogState& s, const CatalogOperation& op, std::vector<std::string>& addresses) {
    // The order sets which error is seen: unknown keys first, then failures injected for a key
    // itself, which may be a label, then those for the addresses it resolves to. addresses is
    // filled even when a failure is returned.
    std::vector<std::string> unknown;
    addresses = Catalog::ResolveKeys(op.keys, &unknown);
    if (!unknown.empty()) return fmt::format("invalid key '{}'", unknown.front().substr(0, unknown.front().find('\0')));
    for (const auto& k : op.keys)
        if (s.failures.count(k)) return fmt::format("download of '{}' failed (injected)", k);
    for (const auto& a : addresses)
        if (s.failures.count(a)) return fmt::format("download of '{}' failed (injected)", a);
    return {};
}

// The remote files the addresses need (their units' and dependencies' files) that are not yet in
// the unit folder with the right size and SHA-256.
std::vector<DownloadFile> MissingFiles(const CatalogState& s, const std::vector<std::string>& addresses) {
    // Works in whole units: one address in unit A that lists B as a dependency brings in the
    // remote files of both A and B. Dependencies are taken as the entry lists them and not
    // followed further. Addresses the catalog does not know are passed over.
    std::set<std::string> units;
    for (const auto& a : addresses) {
        auto it = s.byAddress.find(a);
        if (it == s.byAddress.end()) continue;
        const auto& e = s.data.entries[it->second];
        units.insert(e.unit);
        units.insert(e.dependencies.begin(), e.dependencies.end());
    }
    std::vector<DownloadFile> out;
    for (const auto& e : s.data.entries) {
        if (!units.count(e.unit) || !IsRemoteEntry(s, e)) continue;
        auto f = FileOf(e);
        if (!CatalogDownload::IsPlacedAndValid(s.settings.unitFolder, f)) out.push_back(std::move(f));
    }
    return out;
}

void FinishDownload(CatalogState& s, CatalogOperation& op) {
    std::vector<std::string> addresses;
    if (auto why = KeyFailure(s, op, addresses); !why.empty()) return Fail(op, why);
    if (s.remote && op.kind == CatalogOperationKind::DownloadSize) {
        // The real size is that of the files still missing, so content already in place counts as
        // 0. A reported size, if set, replaces it.
        op.value = CatalogDownload::TotalSize(MissingFiles(s, addresses));
        if (s.reportedSize) op.value = *s.reportedSize;
        Succeed(op);
        return;
    }
    // Local content is on hand: nothing to download.
    op.value = op.kind == CatalogOperationKind::DownloadSize && s.reportedSize ? *s.reportedSize : 0;
    // 0 of 0 bytes, done, with Fraction 1, so the status reads as complete although nothing was
    // transferred.
    op.download = DownloadStatus{0, 0, true, 1.0f};
    Succeed(op);
}

// Runs the operation's work and marks it done.
void Finish(CatalogOperation& op) {
    // WaitForCompletion and Deliver both come here, so a second call has to do nothing. Operations
    // marked remote get their outcome from CompleteRemote.
    if (op.done || op.remote) return;
    // Set before the work: if a loader or scene code waits on the same operation, the nested call
    // returns at once instead of loading again.
    op.done = true;
    auto& s = State();
    // An operation made before a Shutdown must not touch the tables of the catalog set up after
    // it.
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
        // For these kinds the work is already done, or there is none outside remote mode; the
        // result set when the operation was made stands.
        case CatalogOperationKind::Init:
        case CatalogOperationKind::CatalogCheck:
        case CatalogOperationKind::CatalogUpdate:
            return Succeed(op);
    }
}

// An exception ends only the callback that threw it. The remaining callbacks still run, and
// Deliver still reaches the automatic release.
void RunCallback(const std::string& address, const std::function<void()>& callback) {
    try {
        callback();
    } catch (const std::exception& e) {
        Console::Error("exception in the completion of the catalog operation of '{}': {}", address, e.what());
    } catch (...) {
        Console::Error("exception in the completion of the catalog operation of '{}'", address);
    }
}

void Deliver(const std::shared_ptr<CatalogOperation>& op) {
    // Each call uses up one frame until the waits are over. With progress {0.2, 0.6} and
    // framesLeft 1, the first two calls report 0.2 and 0.6, the third waits and the fourth
    // finishes. An operation that is already done, by a blocking load or a transfer, skips both
    // waits.
    if (!op->done) {
        if (!op->progress.empty()) {
            op->percent = op->progress.front();
            op->progress.erase(op->progress.begin());
            op->download.Fraction = op->percent;
            // The lambda holds the operation, so it goes on even if the caller has dropped every
            // handle.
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
    // Set before the callbacks run: one added from inside a callback is then posted by
    // AddCompleted instead of joining the list being walked.
    op->delivered = true;
    auto callbacks = std::move(op->callbacks);
    op->callbacks.clear();
    for (const auto& cb : callbacks) {
        // A callback may release the operation; those after it are then not called.
        if (op->released) break;
        RunCallback(op->address, cb);
    }
    // After the callbacks, because a released handle no longer gives them the result.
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
    // Latency and progress script are copied now, so later changes to the injected values leave
    // this operation as it is. Callers that must not replay a script clear progress afterwards.
    op->framesLeft = s.latencyFrames;
    if (auto it = s.progress.find(op->address); it != s.progress.end()) op->progress = it->second;
    return op;
}

void MarkRemote(CatalogState& s, const std::shared_ptr<CatalogOperation>& op) {
    op->remote = true;
    s.remoteOps.push_back(op);
}

// A remote operation's end: delivered in frame step 2 like the others.
void CompleteRemote(const std::shared_ptr<CatalogOperation>& op, bool ok, std::string error = {}) {
    // op must not refer to an element of remoteOps itself, since erasing moves those elements.
    // Shutdown therefore walks a list of its own.
    std::erase(State().remoteOps, op);
    // The first outcome stands; a second completion neither changes it nor posts another delivery.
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
    // Parsed into a local first, so a bad text leaves the catalog in use as it was.
    CatalogData data;
    if (!CatalogFile::Parse(text, source, data)) return false;
    s.data = std::move(data);
    s.hasFile = true;
    s.byAddress.clear();
    s.byLabel.clear();
    for (size_t i = 0; i < s.data.entries.size(); ++i) {
        const auto& e = s.data.entries[i];
        // emplace keeps the first entry when an address is listed twice.
        s.byAddress.emplace(e.address, i);
        for (const auto& label : e.labels) {
            auto& list = s.byLabel[label];
            // i only grows, so looking at the last element is enough to index an entry once per
            // label: entry 3 with the labels "ui" and "ui" gives {3}.
            if (list.empty() || list.back() != i) list.push_back(i);
        }
    }
    return true;
}

// Writes file through "<file>.part", renamed into place once whole; on failure no part is left
// and error gets the reason.
bool WriteReplacing(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
    std::error_code ec;
    // An error here is not checked, because the write below then fails and reports it.
    std::filesystem::create_directories(file.parent_path(), ec);
    auto part = file;
    part += ".part";
    if (!FileWriter::WriteFile(part, bytes, &error)) {
        error = fmt::format("cannot write {}: {}", part.string(), error);
        std::filesystem::remove(part, ec);
        return false;
    }
    std::filesystem::rename(part, file, ec);
    if (!ec) return true;
    // Built before the remove below, which reuses ec and would overwrite the reason.
    error = fmt::format("cannot place {}: {}", file.string(), ec.message());
    std::filesystem::remove(part, ec);
    return false;
}

// Sends a GET of the remote base plus name; done gets the request (main thread, frame step 2).
void FetchRemote(CatalogState& s, const std::string& name, int64_t maxBytes, uint64_t generation,
                 std::function<void(HttpRequest&)> done) {
    HttpRequestOptions o;
    // Joined as they are: baseUrl has to bring its own final slash.
    o.url = s.settings.baseUrl + name;
    o.totalTimeoutMs = s.settings.fileTimeoutMs;
    o.maxResponseBytes = maxBytes;
    auto request = HttpClient::Send(std::move(o), [generation, done = std::move(done)](HttpRequest& r) {
        auto& st = State();
        std::erase_if(st.requests, [&](const auto& p) { return p.get() == &r; });
        // The reply to a request sent before a Shutdown is dropped, as the catalog it was meant
        // for is gone.
        if (st.generation == generation) done(r);
    });
    s.requests.push_back(std::move(request));
}

// Reads the server's catalog hash: 64 lower-case hex digits, or an error text.
bool ReadHash(HttpRequest& r, std::string& hash, std::string& error) {
    if (!r.Succeeded()) {
        error = fmt::format("catalog hash request failed: {}", r.Error());
        return false;
    }
    // Trimming allows for a final newline in the file. The digest test then keeps an error page
    // sent as a normal reply from being taken for a new hash.
    hash = std::string(Text::TrimAsciiWhiteSpace(r.Text()));
    if (!Sha256::IsHexDigest(hash)) {
        error = "the catalog hash from the server is not a SHA-256 digest";
        return false;
    }
    return true;
}

void FinishUpdate(const std::shared_ptr<CatalogOperation>& op, const std::string& hash, HttpRequest& r) {
    auto& s = State();
    if (!r.Succeeded()) return CompleteRemote(op, false, fmt::format("catalog request failed: {}", r.Error()));
    const std::string text = r.Text();
    // The hash came in a request of its own, so this also catches a catalog that changed on the
    // server between the two.
    if (Sha256::Hex(text) != hash)
        return CompleteRemote(op, false, "the catalog from the server does not match its hash; not used");
    if (!ApplyCatalog(s, text, s.settings.baseUrl + CatalogFile::kFileName))
        return CompleteRemote(op, false, "the catalog from the server is not readable; not used");
    // The new catalog is in use from here on. Failing to store it below only warns, and the
    // operation still succeeds.
    s.activeHash = hash;
    std::string error;
    // The catalog is stored before its hash. If the program stops between the two, the old hash
    // does not match the new text, and InitializeRemote falls back to the packaged catalog.
    if (!WriteReplacing(s.settings.cacheFolder / CatalogFile::kFileName, text, error) ||
        !WriteReplacing(s.settings.cacheFolder / "catalog.hash", hash, error))
        Console::Warning("catalog: the updated catalog could not be stored in {}: {}", s.settings.cacheFolder.string(),
                         error);
    auto list = std::make_shared<ResourceLocatorList>();
    ResourceLocator locator{"main", {}};
    for (const auto& e : s.data.entries) locator.keys.push_back(e.address);
    std::set<std::string> labels;
    // Labels follow the addresses in the order they first appear, each once; the set only tells
    // which have been added.
    for (const auto& e : s.data.entries)
        for (const auto& l : e.labels)
            if (labels.insert(l).second) locator.keys.push_back(l);
    list->locators.push_back(std::move(locator));
    op->result = std::move(list);
    CompleteRemote(op, true);
}

void StartQueuedDownloads(CatalogState& s);

// Starts the dependency download of op, or queues it while a running download fetches any of its
// files: two transfers never write one file.
void StartOrQueueDownload(CatalogState& s, const std::shared_ptr<CatalogOperation>& op) {
    std::vector<std::string> addresses;
    if (auto why = KeyFailure(s, *op, addresses); !why.empty()) return CompleteRemote(op, false, why);
    // Worked out anew each time a queued operation gets its turn, so files that another download
    // has put in place meanwhile are not fetched again.
    auto files = MissingFiles(s, addresses);
    for (const auto& running : s.downloads)
        for (const auto& f : files)
            if (running->Fetches(f.address)) {
                s.queuedDownloads.push_back(op);
                return;
            }
    const uint64_t generation = s.generation;
    auto download =
        CatalogDownload::Start(s.settings, std::move(files), op, [op, generation](bool ok, const std::string& error) {
            auto& st = State();
            if (st.generation != generation) return;
            // Taken off the list before the queue is looked at, otherwise the finished download
            // would go on holding back operations that need its files.
            std::erase_if(st.downloads, [&](const auto& d) { return d->Operation() == op.get(); });
            CompleteRemote(op, ok, error);
            StartQueuedDownloads(st);
        });
    // A download that is over by the time Start returns is not listed. Its callback may already
    // have run, and nothing would then remove it, so it would block the queue.
    if (download->IsRunning()) s.downloads.push_back(std::move(download));
}

// The queued downloads that no running download holds back any more start (in their order).
void StartQueuedDownloads(CatalogState& s) {
    // Moved out first, because StartOrQueueDownload puts an operation that still has to wait back
    // into the same list.
    auto queued = std::move(s.queuedDownloads);
    s.queuedDownloads.clear();
    for (const auto& op : queued)
        if (!op->released) StartOrQueueDownload(s, op);
}

}  // namespace

namespace CatalogDetail {

void AddCompleted(const std::shared_ptr<CatalogOperation>& op, std::function<void()> callback) {
    if (!op->delivered) {
        op->callbacks.push_back(std::move(callback));
        return;
    }
    // Delivery is over, so the callback gets a frame task of its own. It holds the operation
    // weakly and does nothing if the operation is released or gone by then.
    std::weak_ptr<CatalogOperation> weak = op;
    Player::PostCompletion([weak, cb = std::move(callback)] {
        if (auto o = weak.lock(); o && !o->released) RunCallback(o->address, cb);
    });
}

void Wait(const std::shared_ptr<CatalogOperation>& op) {
    Finish(*op);
}

}  // namespace CatalogDetail

void Catalog::InitializeLocal(std::filesystem::path contentRoot) {
    Shutdown();
    auto& s = State();
    s.root = std::move(contentRoot);
    s.initialized = true;
    std::vector<uint8_t> bytes;
    // Having no catalog file is allowed: hasFile stays false and files are then found by their
    // path alone.
    if (!ReadFile(s.root / CatalogFile::kFileName, bytes)) return;
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // An unreadable catalog still counts as present, with nothing listed. Loads are then refused
    // instead of falling back to unlisted files.
    if (!ApplyCatalog(s, text, (s.root / CatalogFile::kFileName).string())) s.hasFile = true;
    s.activeHash = Sha256::Hex(text);
}

void Catalog::InitializeRemote(RemoteCatalogSettings settings) {
    Shutdown();
    auto& s = State();
    s.remote = true;
    s.settings = std::move(settings);
    s.root = s.settings.packagedRoot;
    s.initialized = true;
    std::vector<uint8_t> cached;
    std::vector<uint8_t> cachedHash;
    if (ReadFile(s.settings.cacheFolder / CatalogFile::kFileName, cached) &&
        ReadFile(s.settings.cacheFolder / "catalog.hash", cachedHash)) {
        std::string_view text(reinterpret_cast<const char*>(cached.data()), cached.size());
        const std::string hash(
            Text::TrimAsciiWhiteSpace({reinterpret_cast<const char*>(cachedHash.data()), cachedHash.size()}));
        // The cached catalog is used only if it matches the hash stored beside it and also parses.
        // Otherwise the packaged one is tried, and ActiveCatalogHash then tells the server's
        // version apart from that one.
        if (Sha256::Hex(text) == hash &&
            ApplyCatalog(s, text, (s.settings.cacheFolder / CatalogFile::kFileName).string())) {
            s.activeHash = hash;
            return;
        }
        Console::Warning("catalog: the cached catalog does not match its hash; the packaged one is used");
    }
    std::vector<uint8_t> packaged;
    if (!ReadFile(s.root / CatalogFile::kFileName, packaged)) return;
    std::string_view text(reinterpret_cast<const char*>(packaged.data()), packaged.size());
    if (!ApplyCatalog(s, text, (s.root / CatalogFile::kFileName).string())) s.hasFile = true;
    s.activeHash = Sha256::Hex(text);
}

CatalogOperationHandle Catalog::InitializeAsync(RemoteCatalogSettings settings) {
    // All the work happens here, before the call returns; the operation only reports it in a later
    // frame step. It must be made after this line, since the Shutdown inside raises the generation
    // and Finish would fail an older one.
    InitializeRemote(std::move(settings));
    auto op = NewOperation(CatalogOperationKind::Init, {});
    op->progress.clear();
    Player::PostCompletion([op] { Deliver(op); });
    return CatalogOperationHandle(op);
}

bool Catalog::IsRemote() {
    return State().remote;
}

const RemoteCatalogSettings& Catalog::RemoteSettings() {
    return State().settings;
}

const std::string& Catalog::ActiveCatalogHash() {
    return State().activeHash;
}

AsyncOperationHandle<CatalogIdList> Catalog::CheckForCatalogUpdates(bool autoRelease) {
    auto& s = State();
    auto op = NewOperation(CatalogOperationKind::CatalogCheck, "catalog.hash");
    op->progress.clear();
    op->autoRelease = autoRelease;
    // An empty list means no update. In local mode it is delivered as it is, so a check there
    // succeeds and finds nothing.
    op->result = std::make_shared<CatalogIdList>();
    if (!s.remote || !s.initialized) {
        Player::PostCompletion([op] { Deliver(op); });
        return AsyncOperationHandle<CatalogIdList>(op);
    }
    MarkRemote(s, op);
    // The 1024 bytes leave ample room for 64 digits and white space while bounding what a wrong
    // reply can send.
    FetchRemote(s, "catalog.hash", 1024, s.generation, [op](HttpRequest& r) {
        std::string hash;
        std::string error;
        if (!ReadHash(r, hash, error)) return CompleteRemote(op, false, error);
        if (hash != State().activeHash) std::static_pointer_cast<CatalogIdList>(op->result)->ids.push_back("main");
        CompleteRemote(op, true);
    });
    return AsyncOperationHandle<CatalogIdList>(op);
}

AsyncOperationHandle<ResourceLocatorList> Catalog::UpdateCatalogs(const std::vector<std::string>& catalogIds,
                                                                  bool autoRelease) {
    auto& s = State();
    auto op = NewOperation(CatalogOperationKind::CatalogUpdate, "catalog.json");
    op->progress.clear();
    op->autoRelease = autoRelease;
    op->keys = catalogIds;
    op->result = std::make_shared<ResourceLocatorList>();
    // "main" is the one catalog id in use here. Without it the operation succeeds with an empty
    // list and sends no request.
    const bool wanted = std::find(catalogIds.begin(), catalogIds.end(), "main") != catalogIds.end();
    if (!s.remote || !s.initialized || !wanted) {
        Player::PostCompletion([op] { Deliver(op); });
        return AsyncOperationHandle<ResourceLocatorList>(op);
    }
    MarkRemote(s, op);
    const uint64_t generation = s.generation;
    // The hash is requested again and not taken over from an earlier check, so an update works
    // without one and compares the catalog with the newest hash.
    FetchRemote(s, "catalog.hash", 1024, generation, [op, generation](HttpRequest& r) {
        std::string hash;
        std::string error;
        if (!ReadHash(r, hash, error)) return CompleteRemote(op, false, error);
        auto& st = State();
        FetchRemote(st, CatalogFile::kFileName, st.settings.maxCatalogBytes, generation,
                    [op, hash](HttpRequest& c) { FinishUpdate(op, hash, c); });
    });
    return AsyncOperationHandle<ResourceLocatorList>(op);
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
    // Moved out before the walk, because CompleteRemote erases from remoteOps. The completion
    // callbacks do not run in here; they are posted for delivery.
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
    // From here on, older operations and replies no longer match and leave the new tables alone.
    ++s.generation;
    s.root.clear();
    s.hasFile = false;
    s.data = CatalogData{};
    s.byAddress.clear();
    s.byLabel.clear();
    // Drops the entries without unloading them: an asset that somebody still holds is not
    // destroyed by a Shutdown.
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

// The pointer leads into the catalog data and is valid until the next update, initialisation or
// Shutdown.
const CatalogEntry* Catalog::FindEntry(std::string_view address) {
    auto& s = State();
    auto it = s.byAddress.find(std::string(address));
    return it == s.byAddress.end() ? nullptr : &s.data.entries[it->second];
}

std::vector<std::string> Catalog::ResolveKeys(const std::vector<std::string>& keys, std::vector<std::string>* unknown) {
    auto& s = State();
    std::vector<std::string> out;
    std::unordered_set<std::string> seen;
    // Keeps first-seen order without repeats: if the label "ui" covers A and B, the keys {"ui",
    // "A"} resolve to A, B.
    auto add = [&](const std::string& address) {
        if (seen.insert(address).second) out.push_back(address);
    };
    for (const auto& key : keys) {
        if (s.hasFile) {
            bool found = false;
            if (auto a = s.byAddress.find(key); a != s.byAddress.end()) {
                add(key);
                found = true;
            }
            // Not an else: a key that is both an address and a label brings in both meanings.
            if (auto l = s.byLabel.find(key); l != s.byLabel.end()) {
                for (size_t i : l->second) add(s.data.entries[i].address);
                found = true;
            }
            if (!found && unknown) unknown->push_back(key);
            continue;
        }
        // Without a catalog file there are no labels, so a key has to be the safe address of an
        // existing file.
        std::error_code ec;
        if (s.initialized && ContentRoot::IsSafeAddress(key) && std::filesystem::is_regular_file(s.root / key, ec))
            add(key);
        else if (unknown)
            unknown->push_back(key);
    }
    return out;
}

void Catalog::RegisterLoader(std::type_index type, Loader loader) {
    auto& s = State();
    // The built-ins go in first; installed later, they would overwrite the loader registered here.
    EnsureBuiltIns(s);
    s.loaders[type] = std::move(loader);
}

std::shared_ptr<CatalogOperation> Catalog::Start(std::string_view address, std::type_index type, bool blocking) {
    auto& s = State();
    EnsureBuiltIns(s);
    auto op = NewOperation(CatalogOperationKind::Asset, std::string(address));
    op->type = type;
    // A blocking load has its result on return and skips injected latency. Its callbacks still
    // wait for the Deliver posted below.
    if (blocking) Finish(*op);
    Player::PostCompletion([op] { Deliver(op); });
    return op;
}

// The two unnamed arguments have no effect: the scene opens as soon as Finish has read it.
AsyncOperationHandle<SceneInstance> Catalog::LoadSceneAsync(std::string_view address, LoadSceneMode mode, bool, int) {
    auto op = NewOperation(CatalogOperationKind::Scene, std::string(address));
    op->type = typeid(SceneInstance);
    op->sceneMode = static_cast<int>(mode);
    Player::PostCompletion([op] { Deliver(op); });
    return AsyncOperationHandle<SceneInstance>(op);
}

CatalogOperationHandle Catalog::UnloadSceneAsync(AsyncOperationHandle<SceneInstance>& handle, bool autoReleaseHandle) {
    auto op = NewOperation(CatalogOperationKind::SceneUnload, handle.Address());
    // The unload carries the address of the load, so without this it would replay the progress
    // script meant for the load.
    op->progress.clear();
    op->target = handle.Operation();
    if (autoReleaseHandle && handle.IsValid()) {
        // The load's handle goes once the unload has closed its scene.
        std::weak_ptr<CatalogOperation> target = handle.Operation();
        // Added before the caller can add any, so the load's handle is already released when the
        // caller's own callbacks run.
        op->callbacks.push_back([target] {
            if (auto t = target.lock(); t && !t->released) Catalog::ReleaseOperation(t);
        });
    }
    Player::PostCompletion([op] { Deliver(op); });
    return CatalogOperationHandle(op);
}

CatalogOperationHandle Catalog::GetDownloadSizeAsync(const std::vector<std::string>& keys) {
    auto op = NewOperation(CatalogOperationKind::DownloadSize, keys.empty() ? std::string() : keys.front());
    op->keys = keys;
    // Counted here and given back in ReleaseOperation, so the count falls only when the handle is
    // released, not when the query is done.
    ++State().openOperations;
    Player::PostCompletion([op] { Deliver(op); });
    return CatalogOperationHandle(op);
}

CatalogOperationHandle Catalog::DownloadDependenciesAsync(const std::vector<std::string>& keys, MergeMode,
                                                          bool autoRelease) {
    auto& s = State();
    auto op = NewOperation(CatalogOperationKind::Dependencies, keys.empty() ? std::string() : keys.front());
    op->keys = keys;
    op->autoRelease = autoRelease;
    ++s.openOperations;
    std::vector<std::string> addresses;
    // A bad key takes the ordinary frame path. FinishDownload works out the failure again and
    // reports it, so no transfer is started.
    if (!s.remote || !s.initialized || !KeyFailure(s, *op, addresses).empty()) {
        Player::PostCompletion([op] { Deliver(op); });
        return CatalogOperationHandle(op);
    }
    // Marked before the start, because the download may complete within that call and
    // CompleteRemote has to find the operation in its list.
    MarkRemote(s, op);
    op->progress.clear();
    StartOrQueueDownload(s, op);
    return CatalogOperationHandle(op);
}

void Catalog::ReleaseOperation(const std::shared_ptr<CatalogOperation>& op) {
    if (!op || op->released) {
        Console::Warning("catalog: release of a handle that is not valid");
        return;
    }
    // Set first: Deliver, AddCompleted and the queue look at this flag and then run nothing more
    // for the operation.
    op->released = true;
    auto& s = State();
    // The counters and tables now belong to a later initialisation, and this operation has no
    // share in them.
    if (op->generation != s.generation) return;
    if (op->kind == CatalogOperationKind::DownloadSize || op->kind == CatalogOperationKind::Dependencies) {
        --s.openOperations;
        // A download released while it runs stops; one waiting does not start.
        std::erase(s.queuedDownloads, op);
        std::erase(s.remoteOps, op);
        for (auto it = s.downloads.begin(); it != s.downloads.end(); ++it)
            if ((*it)->Operation() == op.get()) {
                // Taken out of the list before the queue is tried, since the files it was fetching
                // are free again once it is cancelled.
                auto d = std::move(*it);
                s.downloads.erase(it);
                d->Cancel();
                StartQueuedDownloads(s);
                break;
            }
        return;
    }
    // Releasing a scene load only makes its handle invalid; UnloadSceneAsync is what closes the
    // scene.
    if (op->kind != CatalogOperationKind::Asset) return;
    // A pending or failed load holds no reference. If it finishes later, FinishAsset sees the
    // released flag and takes none.
    if (!op->done || op->status != AsyncOperationStatus::Succeeded) return;
    // A released handle reads no result; it no longer keeps the asset alive either.
    auto result = std::move(op->result);
    Entry* e = FindLive(s, op->address, op->type);
    // The entry may hold a newer asset. If Release(asset) dropped the last reference of this one
    // and the address was loaded again, releasing the old handle must not take a reference from
    // the new asset.
    if (!e || e->asset != result) return;
    DropReference(s, op->address, op->type);
}

void Catalog::Release(const Object* asset) {
    auto& s = State();
    for (auto& [address, list] : s.live)
        for (auto& e : list) {
            if (e.asset.get() != asset) continue;
            // Copied, because dropping the last reference can erase the map node that address
            // refers to. The loops end right after for the same reason.
            const std::string key = address;
            DropReference(s, key, e.type);
            return;
        }
    Console::Warning("catalog: release of an asset that is not loaded");
}

// Track an asset once only: a second copy in the list would itself count as a holder, and the
// sweep would never free it.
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
    // The dead assets leave the list before they are destroyed, so code run by their destruction
    // finds loose in order. An asset held only by another one destroyed in this pass had two
    // holders when tested and goes in a later sweep.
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
// Counts pairs of address and type: one image loaded both as Texture2D and as Sprite makes 2.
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

// Sums over the types loaded at the address: a texture with 2 references and a sprite with 1 give
// 3. An address that is not loaded gives 0.
int Catalog::RefCount(std::string_view address) {
    auto& s = State();
    auto it = s.live.find(std::string(address));
    int refs = 0;
    if (it != s.live.end())
        for (const auto& e : it->second) refs += e.refs;
    return refs;
}

void Catalog::SetLatencyFrames(int frames) {
    // Applies to operations made from now on; those already waiting keep the count they copied. A
    // negative value means no wait.
    State().latencyFrames = frames < 0 ? 0 : frames;
}

void Catalog::SetReportedDownloadSize(std::optional<int64_t> bytes) {
    State().reportedSize = bytes;
}

// Looked up when an operation finishes, so it also affects loads that are already pending.
void Catalog::InjectFailure(std::string_view address, bool fail) {
    auto& s = State();
    if (fail)
        s.failures.emplace(address);
    else if (auto it = s.failures.find(address); it != s.failures.end())
        s.failures.erase(it);
}

// The script stays set and is copied by each later operation with this address until an empty list
// removes it.
void Catalog::SetProgressScript(std::string_view address, std::vector<float> percents) {
    auto& s = State();
    if (percents.empty()) {
        if (auto it = s.progress.find(address); it != s.progress.end()) s.progress.erase(it);
        return;
    }
    s.progress[std::string(address)] = std::move(percents);
}

}  // namespace Engine
