/*
 * Keeps a content catalog that can be replaced while the program runs. InitializeRemote picks the
 * starting text, the cached one if its stored hash fits, else the packaged one, and notes its
 * SHA-256 in activeHash. CheckForCatalogUpdates compares that hash with the server's;
 * UpdateCatalogs fetches hash and catalog afresh and leaves the rest to FinishUpdate. Requests
 * remember the state's generation, and a reply whose generation no longer matches is dropped.
 * Operations that wait for a transfer end in CompleteRemote, while those with nothing to fetch are
 * posted to the Player for Deliver.
 */
#include <algorithm>
#include <set>

#include "engine/content/CatalogState.h"
#include "engine/content/Sha256.h"
#include "engine/core/Console.h"
#include "engine/core/FileWriter.h"
#include "engine/core/Player.h"
#include "engine/text/AsciiTrim.h"

// Remote mode: the cached or packaged catalog at start, the catalog check against the content
// server's hash and the update that fetches, verifies, applies and stores the newer catalog.

namespace Engine::CatalogDetail {

namespace {

// Writes file through "<file>.part", renamed into place once whole; on failure no part is left
// and error gets the reason.
bool WriteReplacing(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
    std::error_code ec;
    // The result is not looked at here: without the folder the write below fails and reports the
    // reason. The rename later sets ec anew.
    std::filesystem::create_directories(file.parent_path(), ec);
    // The part lies in the target's own folder, so the rename stays within one file system and
    // swaps the file in one step.
    auto part = file;
    part += ".part";
    if (!FileWriter::WriteFile(part, bytes, &error)) {
        error = fmt::format("cannot write {}: {}", part.string(), error);
        std::filesystem::remove(part, ec);
        return false;
    }
    std::filesystem::rename(part, file, ec);
    if (!ec) return true;
    // The message is built before the part is removed, because remove overwrites ec.
    error = fmt::format("cannot place {}: {}", file.string(), ec.message());
    std::filesystem::remove(part, ec);
    return false;
}

// Sends a GET of the remote base plus name; done gets the request (main thread, frame step 2).
// ended, when given, gets it as soon as the transfer has ended, between frames too: for starting
// the next request, never for completing an operation.
void FetchRemote(CatalogState& s, const std::string& name, int64_t maxBytes, uint64_t generation,
                 std::function<void(HttpRequest&)> done, std::function<void(HttpRequest&)> ended = {}) {
    HttpRequestOptions o;
    o.url = s.settings.baseUrl + name;
    o.totalTimeoutMs = s.settings.fileTimeoutMs;
    o.maxResponseBytes = maxBytes;
    if (ended)
        o.onEnd = [generation, ended = std::move(ended)](HttpRequest& r) {
            // The generation is compared when the transfer ends, not when it is sent, so a
            // follow-up request is not started for a state that has been reset since.
            if (State().generation == generation) ended(r);
        };
    auto request = HttpClient::Send(std::move(o), [generation, done = std::move(done)](HttpRequest& r) {
        auto& st = State();
        // The request leaves the list whatever its generation; only done depends on it. The state
        // is asked for again here instead of being captured.
        std::erase_if(st.requests, [&](const auto& p) { return p.get() == &r; });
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
    // Trimming lets the server's file end in a line break; anything else around the 64 digits
    // fails the digest test.
    hash = std::string(Text::TrimAsciiWhiteSpace(r.Text()));
    if (!Sha256::IsHexDigest(hash)) {
        error = "the catalog hash from the server is not a SHA-256 digest";
        return false;
    }
    return true;
}

// Takes the downloaded catalog into use in a fixed order: check the hash, apply the text, note the
// hash, store both in the cache, then list the keys. Each failure before the apply step has
// succeeded leaves the old catalog and activeHash in force.
void FinishUpdate(const std::shared_ptr<CatalogOperation>& op, const std::string& hash, HttpRequest& r) {
    auto& s = State();
    if (!r.Succeeded()) return CompleteRemote(op, false, fmt::format("catalog request failed: {}", r.Error()));
    const std::string text = r.Text();
    // The hash is taken over the bytes as received, before they are parsed, so a cut-off or
    // mixed-up reply does not reach ApplyCatalog.
    if (Sha256::Hex(text) != hash)
        return CompleteRemote(op, false, "the catalog from the server does not match its hash; not used");
    if (!ApplyCatalog(s, text, s.settings.baseUrl + CatalogFile::kFileName))
        return CompleteRemote(op, false, "the catalog from the server is not readable; not used");
    // Set only once the text is applied, since later checks compare the server's hash with this
    // one.
    s.activeHash = hash;
    std::string error;
    // The catalog is written before its hash, and || skips the hash if the catalog fails. Should
    // only the first write succeed, an older stored hash no longer fits the text and the next
    // InitializeRemote turns to the packaged catalog. A failure is only a warning: the new catalog
    // is already in use and the operation still succeeds.
    if (!WriteReplacing(s.settings.cacheFolder / CatalogFile::kFileName, text, error) ||
        !WriteReplacing(s.settings.cacheFolder / "catalog.hash", hash, error))
        Console::Warning("catalog: the updated catalog could not be stored in {}: {}", s.settings.cacheFolder.string(),
                         error);
    auto list = std::make_shared<ResourceLocatorList>();
    ResourceLocator locator{"main", {}};
    // Keys are the addresses in catalog order, then each label once, at its first appearance.
    // Entries a with labels x, y and b with label y give a, b, x, y.
    for (const auto& e : s.data.entries) locator.keys.push_back(e.address);
    std::set<std::string> labels;
    for (const auto& e : s.data.entries)
        for (const auto& l : e.labels)
            if (labels.insert(l).second) locator.keys.push_back(l);
    list->locators.push_back(std::move(locator));
    op->result = std::move(list);
    CompleteRemote(op, true);
}

}  // namespace

}  // namespace Engine::CatalogDetail

namespace Engine {

using namespace CatalogDetail;

// Does its work before returning, without a request to the server. The state counts as initialized
// even if no catalog is found.
void Catalog::InitializeRemote(RemoteCatalogSettings settings) {
    Shutdown();
    auto& s = State();
    s.remote = true;
    s.settings = std::move(settings);
    s.root = s.settings.packagedRoot;
    s.initialized = true;
    std::vector<uint8_t> cached;
    std::vector<uint8_t> cachedHash;
    // Both files are needed. If either cannot be read, the packaged catalog is taken without a
    // warning, as on a first start.
    if (ReadFile(s.settings.cacheFolder / CatalogFile::kFileName, cached) &&
        ReadFile(s.settings.cacheFolder / "catalog.hash", cachedHash)) {
        std::string_view text(reinterpret_cast<const char*>(cached.data()), cached.size());
        const std::string hash(
            Text::TrimAsciiWhiteSpace({reinterpret_cast<const char*>(cachedHash.data()), cachedHash.size()}));
        // The hash is tested first, so a text that does not fit it is not parsed. A text that fits
        // but cannot be applied also falls through to the packaged catalog.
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
    // A packaged file that does not parse still counts as present, though none of its entries are
    // served.
    if (!ApplyCatalog(s, text, (s.root / CatalogFile::kFileName).string())) s.hasFile = true;
    // The packaged catalog has no stored hash to compare with, so it is computed from the bytes.
    // If the server offers the same bytes, a check finds no update.
    s.activeHash = Sha256::Hex(text);
}

// The catalog is already chosen when this returns; only the operation's completion is put off, so
// callbacks can still be added to the handle.
CatalogOperationHandle Catalog::InitializeAsync(RemoteCatalogSettings settings) {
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

// Refers to the state's own string, so a caller that wants to compare before and after an update
// must copy it.
const std::string& Catalog::ActiveCatalogHash() {
    return State().activeHash;
}

AsyncOperationHandle<CatalogIdList> Catalog::CheckForCatalogUpdates(bool autoRelease) {
    auto& s = State();
    auto op = NewOperation(CatalogOperationKind::CatalogCheck, "catalog.hash");
    op->progress.clear();
    op->autoRelease = autoRelease;
    // The list exists before the request is sent because the reply's callback casts op->result and
    // appends to it. Left empty, it means that there is nothing to update.
    op->result = std::make_shared<CatalogIdList>();
    if (!s.remote || !s.initialized) {
        Player::PostCompletion([op] { Deliver(op); });
        return AsyncOperationHandle<CatalogIdList>(op);
    }
    MarkRemote(s, op);
    // 1024 bytes leave ample room for 64 digits and white space. The check does not change
    // activeHash, so repeated checks name "main" until an update is applied.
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
    // "main" is the one catalog id known here; a list without it completes with no locators and no
    // request.
    const bool wanted = std::find(catalogIds.begin(), catalogIds.end(), "main") != catalogIds.end();
    if (!s.remote || !s.initialized || !wanted) {
        Player::PostCompletion([op] { Deliver(op); });
        return AsyncOperationHandle<ResourceLocatorList>(op);
    }
    MarkRemote(s, op);
    const uint64_t generation = s.generation;
    // The catalog is asked for as soon as its hash has arrived, so both round trips fit between
    // two frames; a hash that fails ends the update in the frame's dispatch.
    FetchRemote(
        s, "catalog.hash", 1024, generation,
        [op](HttpRequest& r) {
            // Both callbacks parse the same reply and exactly one acts on it: this one completes
            // the operation on a bad hash, the other requests the catalog on a good one.
            std::string hash;
            std::string error;
            if (!ReadHash(r, hash, error)) CompleteRemote(op, false, error);
        },
        [op, generation](HttpRequest& r) {
            std::string hash;
            std::string error;
            if (!ReadHash(r, hash, error)) return;
            auto& st = State();
            // The hash travels by value into the last callback, so the catalog is tested against
            // the hash fetched in this same update.
            FetchRemote(st, CatalogFile::kFileName, st.settings.maxCatalogBytes, generation,
                        [op, hash](HttpRequest& c) { FinishUpdate(op, hash, c); });
        });
    return AsyncOperationHandle<ResourceLocatorList>(op);
}

}  // namespace Engine
