/*
 * Answers size queries and dependency downloads for lists of keys, working on the lists held in
 * the shared State(). FinishDownload settles size queries and downloads that have no remote
 * content to fetch, while a remote download with good keys goes through StartOrQueueDownload.
 * Running transfers sit in s.downloads; a download that shares a file with one of them waits in
 * s.queuedDownloads. When a transfer ends, its callback completes the operation and then tries the
 * whole queue again.
 */
#include <set>
#include <unordered_set>

#include "engine/content/CatalogState.h"
#include "engine/content/ContentRoot.h"
#include "engine/core/Console.h"
#include "engine/core/Player.h"

// Keys, download sizes and dependency downloads: the keys resolve to addresses, the addresses to
// the remote files of their units; the transfers themselves are CatalogDownload's.

namespace Engine::CatalogDetail {

namespace {

DownloadFile FileOf(const CatalogEntry& e) {
    return DownloadFile{e.address, e.unit, e.size, e.sha256};
}

// The failure of a download or size query over keys, or empty; fills addresses.
std::string KeyFailure(const CatalogState& s, const CatalogOperation& op, std::vector<std::string>& addresses) {
    std::vector<std::string> unknown;
    addresses = Catalog::ResolveKeys(op.keys, &unknown);
    // Only the first unknown key is named, cut at its first NUL character; without one, find gives
    // npos and substr keeps the whole key.
    if (!unknown.empty()) return fmt::format("invalid key '{}'", unknown.front().substr(0, unknown.front().find('\0')));
    // An injected failure matches the key as passed or, below, an address it resolved to, so a
    // label also fails when one of its entries is marked.
    for (const auto& k : op.keys)
        if (s.failures.count(k)) return fmt::format("download of '{}' failed (injected)", k);
    for (const auto& a : addresses)
        if (s.failures.count(a)) return fmt::format("download of '{}' failed (injected)", a);
    return {};
}

// The remote files the addresses need (their units' and dependencies' files) that are not yet in
// the unit folder with the right size and SHA-256.
std::vector<DownloadFile> MissingFiles(const CatalogState& s, const std::vector<std::string>& addresses) {
    std::set<std::string> units;
    for (const auto& a : addresses) {
        auto it = s.byAddress.find(a);
        if (it == s.byAddress.end()) continue;
        const auto& e = s.data.entries[it->second];
        // Units are fetched whole: one wanted address brings in every remote entry of its unit.
        // The dependency list is taken as it stands; dependencies of the other entries in those
        // units are not followed.
        units.insert(e.unit);
        units.insert(e.dependencies.begin(), e.dependencies.end());
    }
    std::vector<DownloadFile> out;
    for (const auto& e : s.data.entries) {
        if (!units.count(e.unit) || !IsRemoteEntry(s, e)) continue;
        auto f = FileOf(e);
        // A file already in place with the right size is hashed here, so one call can read a lot
        // from disk.
        if (!CatalogDownload::IsPlacedAndValid(s.settings.unitFolder, f)) out.push_back(std::move(f));
    }
    return out;
}

void StartOrQueueDownload(CatalogState& s, const std::shared_ptr<CatalogOperation>& op);

}  // namespace

// The keys are checked again here, so an injected failure set after the request still takes
// effect. An empty key list passes, and its size is 0 unless reportedSize is set.
void FinishDownload(CatalogState& s, CatalogOperation& op) {
    std::vector<std::string> addresses;
    if (auto why = KeyFailure(s, op, addresses); !why.empty()) return Fail(op, why);
    if (s.remote && op.kind == CatalogOperationKind::DownloadSize) {
        op.value = CatalogDownload::TotalSize(MissingFiles(s, addresses));
        if (s.reportedSize) op.value = *s.reportedSize;
        Succeed(op);
        return;
    }
    // Local content is on hand: nothing to download.
    op.value = op.kind == CatalogOperationKind::DownloadSize && s.reportedSize ? *s.reportedSize : 0;
    op.download = DownloadStatus{0, 0, true, 1.0f};
    Succeed(op);
}

// The queued downloads that no running download holds back any more start (in their order).
void StartQueuedDownloads(CatalogState& s) {
    // The list is moved out first because StartOrQueueDownload may push an operation back onto
    // s.queuedDownloads, which would invalidate a loop over that vector.
    auto queued = std::move(s.queuedDownloads);
    s.queuedDownloads.clear();
    for (const auto& op : queued)
        if (!op->released) StartOrQueueDownload(s, op);
}

namespace {

// Starts the dependency download of op, or queues it while a running download fetches any of its
// files: two transfers never write one file.
void StartOrQueueDownload(CatalogState& s, const std::shared_ptr<CatalogOperation>& op) {
    std::vector<std::string> addresses;
    if (auto why = KeyFailure(s, *op, addresses); !why.empty()) return CompleteRemote(op, false, why);
    // Worked out anew on each try: if a running download fetches A and B and this one needs B and
    // C, it waits as a whole, and once B is in place only C is fetched.
    auto files = MissingFiles(s, addresses);
    for (const auto& running : s.downloads)
        for (const auto& f : files)
            if (running->Fetches(f.address)) {
                s.queuedDownloads.push_back(op);
                return;
            }
    // The callback may run after the state has moved on to another generation; the number captured
    // here lets it leave the newer lists alone.
    const uint64_t generation = s.generation;
    auto download =
        CatalogDownload::Start(s.settings, std::move(files), op, [op, generation](bool ok, const std::string& error) {
            auto& st = State();
            if (st.generation != generation) return;
            std::erase_if(st.downloads, [&](const auto& d) { return d->Operation() == op.get(); });
            CompleteRemote(op, ok, error);
            StartQueuedDownloads(st);
        });
    if (download->IsRunning()) s.downloads.push_back(std::move(download));
}

}  // namespace

}  // namespace Engine::CatalogDetail

namespace Engine {

using namespace CatalogDetail;

// Addresses come back in first-seen order without duplicates: a label covering X and Y followed by
// the key X gives X, Y. Unknown keys are collected only when the caller passes a vector, and they
// are not deduplicated.
std::vector<std::string> Catalog::ResolveKeys(const std::vector<std::string>& keys, std::vector<std::string>* unknown) {
    auto& s = State();
    std::vector<std::string> out;
    std::unordered_set<std::string> seen;
    auto add = [&](const std::string& address) {
        if (seen.insert(address).second) out.push_back(address);
    };
    for (const auto& key : keys) {
        if (s.hasFile) {
            bool found = false;
            // A key can be an address and a label at once; both matches count, so the label is
            // looked up even after the address was found.
            if (auto a = s.byAddress.find(key); a != s.byAddress.end()) {
                add(key);
                found = true;
            }
            if (auto l = s.byLabel.find(key); l != s.byLabel.end()) {
                for (size_t i : l->second) add(s.data.entries[i].address);
                found = true;
            }
            if (!found && unknown) unknown->push_back(key);
            continue;
        }
        // Without a catalog file there are no labels: a key must be an address naming a regular
        // file under the root. The address check comes first, so a rejected key never reaches the
        // disk, and the error_code overload keeps a file system error from throwing.
        std::error_code ec;
        if (s.initialized && ContentRoot::IsSafeAddress(key) && std::filesystem::is_regular_file(s.root / key, ec))
            add(key);
        else if (unknown)
            unknown->push_back(key);
    }
    return out;
}

// Nothing is measured here; the size is worked out when the operation completes. The first key, or
// an empty string, stands as the operation's address.
CatalogOperationHandle Catalog::GetDownloadSizeAsync(const std::vector<std::string>& keys) {
    auto op = NewOperation(CatalogOperationKind::DownloadSize, keys.empty() ? std::string() : keys.front());
    op->keys = keys;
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
    // A bad key takes the posted route as well, so the caller holds its handle before the failure
    // is delivered. The merge mode is ignored.
    if (!s.remote || !s.initialized || !KeyFailure(s, *op, addresses).empty()) {
        Player::PostCompletion([op] { Deliver(op); });
        return CatalogOperationHandle(op);
    }
    MarkRemote(s, op);
    op->progress.clear();
    StartOrQueueDownload(s, op);
    return CatalogOperationHandle(op);
}

}  // namespace Engine
