#include "engine/content/Catalog.h"

#include <fstream>
#include <map>
#include <set>
#include <unordered_map>

#include "engine/content/ContentRoot.h"
#include "engine/core/Console.h"
#include "engine/core/Player.h"

namespace Engine {

namespace {

struct Entry {
    std::shared_ptr<Object> asset;
    int refs = 0;
};

struct CatalogState {
    bool initialized = false;
    uint64_t generation = 1;
    std::filesystem::path root;
    std::map<std::pair<std::string, std::type_index>, Entry> live;
    std::unordered_map<std::type_index, Catalog::Loader> loaders;
    std::set<std::string, std::less<>> failures;
    int latencyFrames = 0;
    int loadCount = 0;
    int releaseCount = 0;
};

CatalogState& State() {
    static CatalogState state;
    return state;
}

std::shared_ptr<Object> LoadText(const std::string& address, std::vector<uint8_t>&& bytes, std::string&) {
    const auto slash = address.find_last_of('/');
    std::string name = address.substr(slash == std::string::npos ? 0 : slash + 1);
    if (const auto dot = name.find_last_of('.'); dot != std::string::npos) name.resize(dot);
    return std::make_shared<TextAsset>(std::move(name), std::move(bytes));
}

bool ReadFile(const std::filesystem::path& path, std::vector<uint8_t>& out) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

void Fail(CatalogOperation& op, std::string error) {
    op.status = AsyncOperationStatus::Failed;
    op.error = std::move(error);
}

// Loads the asset (or takes the live one) and marks the operation done.
void Finish(CatalogOperation& op) {
    if (op.done) return;
    op.done = true;
    auto& s = State();
    if (!s.initialized || op.generation != s.generation) return Fail(op, "the catalog is not initialised");
    if (s.failures.count(op.address)) return Fail(op, fmt::format("load of '{}' failed (injected)", op.address));
    const auto key = std::make_pair(op.address, op.type);
    if (auto it = s.live.find(key); it != s.live.end()) {
        op.status = AsyncOperationStatus::Succeeded;
        op.result = it->second.asset;
        if (!op.released) ++it->second.refs;
        return;
    }
    const auto loader = s.loaders.find(op.type);
    if (loader == s.loaders.end()) return Fail(op, fmt::format("no loader for the type of '{}'", op.address));
    std::string why;
    if (!ContentRoot::IsSafeAddress(op.address, &why))
        return Fail(op, fmt::format("address '{}' refused: {}", op.address, why));
    std::vector<uint8_t> bytes;
    if (!ReadFile(s.root / op.address, bytes)) return Fail(op, fmt::format("no asset at '{}'", op.address));
    std::string error;
    auto asset = loader->second(op.address, std::move(bytes), error);
    if (!asset) return Fail(op, fmt::format("cannot load '{}': {}", op.address, error));
    ++s.loadCount;
    op.status = AsyncOperationStatus::Succeeded;
    op.result = asset;
    if (!op.released) s.live[key] = Entry{std::move(asset), 1};
}

void RunCallback(const std::string& address, const std::function<void()>& callback) {
    try {
        callback();
    } catch (const std::exception& e) {
        Console::Error("exception in the completion of the load of '{}': {}", address, e.what());
    } catch (...) {
        Console::Error("exception in the completion of the load of '{}'", address);
    }
}

void Deliver(const std::shared_ptr<CatalogOperation>& op) {
    if (op->framesLeft > 0 && !op->done) {
        --op->framesLeft;
        Player::PostCompletion([op] { Deliver(op); });
        return;
    }
    Finish(*op);
    op->delivered = true;
    auto callbacks = std::move(op->callbacks);
    op->callbacks.clear();
    for (const auto& cb : callbacks) {
        if (op->released) break;
        RunCallback(op->address, cb);
    }
}

}  // namespace

namespace CatalogDetail {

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

}  // namespace CatalogDetail

void Catalog::InitializeLocal(std::filesystem::path contentRoot) {
    Shutdown();
    auto& s = State();
    s.root = std::move(contentRoot);
    s.initialized = true;
}

bool Catalog::IsInitialized() {
    return State().initialized;
}

const std::filesystem::path& Catalog::ContentRootPath() {
    return State().root;
}

void Catalog::Shutdown() {
    auto& s = State();
    s.initialized = false;
    ++s.generation;
    s.root.clear();
    s.live.clear();
    s.failures.clear();
    s.latencyFrames = 0;
    s.loadCount = 0;
    s.releaseCount = 0;
}

void Catalog::RegisterLoader(std::type_index type, Loader loader) {
    State().loaders[type] = std::move(loader);
}

std::shared_ptr<CatalogOperation> Catalog::Start(std::string_view address, std::type_index type, bool blocking) {
    auto& s = State();
    if (s.loaders.find(typeid(TextAsset)) == s.loaders.end()) s.loaders[typeid(TextAsset)] = LoadText;
    auto op = std::make_shared<CatalogOperation>();
    op->address = std::string(address);
    op->type = type;
    op->generation = s.generation;
    op->framesLeft = s.latencyFrames;
    if (blocking) Finish(*op);
    Player::PostCompletion([op] { Deliver(op); });
    return op;
}

void Catalog::ReleaseOperation(const std::shared_ptr<CatalogOperation>& op) {
    if (!op || op->released) {
        Console::Warning("catalog: release of a handle that is not valid");
        return;
    }
    op->released = true;
    auto& s = State();
    if (!op->done || op->status != AsyncOperationStatus::Succeeded || op->generation != s.generation) return;
    const auto it = s.live.find(std::make_pair(op->address, op->type));
    if (it == s.live.end() || it->second.asset != op->result) return;
    ++s.releaseCount;
    if (--it->second.refs <= 0) s.live.erase(it);
}

void Catalog::Release(const Object* asset) {
    auto& s = State();
    for (auto it = s.live.begin(); it != s.live.end(); ++it) {
        if (it->second.asset.get() != asset) continue;
        ++s.releaseCount;
        if (--it->second.refs <= 0) s.live.erase(it);
        return;
    }
    Console::Warning("catalog: release of an asset that is not loaded");
}

int Catalog::LoadCount() {
    return State().loadCount;
}
int Catalog::ReleaseCount() {
    return State().releaseCount;
}
int Catalog::LiveAssetCount() {
    return static_cast<int>(State().live.size());
}

int Catalog::RefCount(std::string_view address) {
    int refs = 0;
    for (const auto& [key, entry] : State().live)
        if (key.first == address) refs += entry.refs;
    return refs;
}

void Catalog::SetLatencyFrames(int frames) {
    State().latencyFrames = frames < 0 ? 0 : frames;
}

void Catalog::InjectFailure(std::string_view address, bool fail) {
    auto& s = State();
    if (fail)
        s.failures.emplace(address);
    else if (auto it = s.failures.find(address); it != s.failures.end())
        s.failures.erase(it);
}

}  // namespace Engine
