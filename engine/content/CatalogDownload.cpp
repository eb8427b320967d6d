#include "engine/content/CatalogDownload.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "engine/content/Sha256.h"
#include "engine/core/Console.h"
#include "engine/core/Player.h"
#include "engine/core/StagedFile.h"
#include "engine/net/HttpClient.h"

namespace Engine {

// A file on its way: its request's handlers point here, so a transfer that goes before its request
// has ended takes the request with it.
struct CatalogDownload::Transfer {
    CatalogDownload* owner = nullptr;
    size_t index = 0;
    const DownloadFile* file = nullptr;  // in the owner's files, which stay as they are while it runs
    std::filesystem::path place;
    StagedFile out;
    Sha256 hash;
    int64_t received = 0;
    std::shared_ptr<HttpRequest> request;

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        if (request && !request->IsDone()) request->Release();
    }
};

namespace {

void RemoveQuietly(const std::filesystem::path& p) {
    std::error_code ec;
    std::filesystem::remove(p, ec);
}

// Relative, with no empty, "." or ".." part: already in its normal form.
bool IsNormalRelative(std::string_view address) {
    if (address.empty() || address.front() == '/') return false;
    size_t start = 0;
    while (start <= address.size()) {
        size_t end = address.find('/', start);
        if (end == std::string_view::npos) end = address.size();
        const auto part = address.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

std::filesystem::path CatalogDownload::PlaceOf(const std::filesystem::path& unitFolder, const std::string& address) {
    // Most addresses are normal already: only the others are normalised.
    if (IsNormalRelative(address)) return unitFolder / address;
    return unitFolder / std::filesystem::path(address).lexically_normal();
}

bool CatalogDownload::IsPlacedAndValid(const std::filesystem::path& unitFolder, const DownloadFile& file) {
    const auto place = PlaceOf(unitFolder, file.address);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(place, ec)) return false;
    // The size is the cheap test; the whole file is hashed only when it matches.
    const auto size = std::filesystem::file_size(place, ec);
    if (ec || static_cast<int64_t>(size) != file.size) return false;
    return Sha256::HexOfFile(place) == file.sha256;
}

int64_t CatalogDownload::TotalSize(const std::vector<DownloadFile>& files) {
    int64_t total = 0;
    for (const auto& f : files)
        if (__builtin_add_overflow(total, f.size, &total)) return std::numeric_limits<int64_t>::max();
    return total;
}

std::shared_ptr<CatalogDownload> CatalogDownload::Start(const RemoteCatalogSettings& settings,
                                                        std::vector<DownloadFile> files,
                                                        std::shared_ptr<CatalogOperation> op, Finished finished) {
    std::shared_ptr<CatalogDownload> d(new CatalogDownload());
    d->m_Settings = settings;
    d->m_Files = std::move(files);
    d->m_Op = std::move(op);
    d->m_Finished = std::move(finished);
    d->m_Running = true;
    d->m_Op->download = DownloadStatus{TotalSize(d->m_Files), 0, false, 0};
    d->Next();
    return d;
}

bool CatalogDownload::Fetches(const std::string& address) const {
    return m_Running &&
           std::any_of(m_Files.begin(), m_Files.end(), [&](const DownloadFile& f) { return f.address == address; });
}

CatalogDownload::~CatalogDownload() {
    if (m_Running) Cancel();
}

void CatalogDownload::Next() {
    const size_t limit = static_cast<size_t>(std::max(1, m_Settings.maxConcurrent));
    while (m_Running && m_Active.size() < limit && m_Next < m_Files.size()) Begin(m_Next++);
    if (m_Running && m_Active.empty() && m_Next >= m_Files.size()) {
        m_Running = false;
        Report();
        Finish(true, {});
    }
}

void CatalogDownload::Begin(size_t index) {
    auto t = std::make_unique<Transfer>();
    t->owner = this;
    t->index = index;
    t->file = &m_Files[index];
    const DownloadFile& file = *t->file;
    t->place = PlaceOf(m_Settings.unitFolder, file.address);
    // Each folder once per download: most files share theirs with the file before.
    if (auto folder = t->place.parent_path(); m_Folders.insert(folder.native()).second) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
    }
    if (!t->out.Open(t->place)) {
        Fail(fmt::format("download of '{}' failed: cannot write {}: {}", file.address, t->place.string(),
                         t->out.Error()),
             file.unit);
        return;
    }
    HttpRequestOptions o;
    o.url.reserve(m_Settings.baseUrl.size() + file.address.size());
    o.url.append(m_Settings.baseUrl).append(file.address);
    o.totalTimeoutMs = m_Settings.fileTimeoutMs;
    o.maxResponseBytes = file.size;
    // The handlers hold the transfer alone (no allocation per file): a transfer never outlives
    // its download, and its request never calls them after it has gone (its destructor ends it).
    Transfer* raw = t.get();
    o.onChunk = [raw](std::span<const uint8_t> chunk) {
        raw->received += static_cast<int64_t>(chunk.size());
        if (raw->received > raw->file->size) return false;
        raw->hash.Update(chunk);
        if (!raw->out.Write(chunk)) return false;
        raw->owner->m_Op->download.DownloadedBytes += static_cast<int64_t>(chunk.size());
        raw->owner->Report();
        return true;
    };
    // The file is checked and placed, and the next one started, as soon as its transfer ends, also
    // between frames; only Finished waits for a frame.
    o.onEnd = [raw](HttpRequest&) {
        auto self = raw->owner->shared_from_this();  // the owner may let it go when it hears of the end
        self->Done(*raw);
    };
    m_Active.push_back(std::move(t));
    raw->request = HttpClient::Send(std::move(o), nullptr);
}

void CatalogDownload::Done(Transfer& t) {
    if (!m_Running) return;
    const DownloadFile& file = *t.file;
    std::string why;
    if (t.out.Failed())
        why = fmt::format("cannot write {}: {}", t.place.string(), t.out.Error());
    else if (!t.request->Succeeded())
        why = t.received > file.size ? fmt::format("more than the {} bytes listed", file.size) : t.request->Error();
    else if (t.received != file.size)
        why = fmt::format("{} bytes received, {} listed", t.received, file.size);
    else if (t.hash.HexDigest() != file.sha256)
        why = "its SHA-256 does not match the catalog";
    if (why.empty() && !t.out.Place()) why = fmt::format("cannot place it: {}", t.out.Error());
    const size_t index = t.index;
    auto it = std::find_if(m_Active.begin(), m_Active.end(), [&](const auto& p) { return p.get() == &t; });
    std::unique_ptr<Transfer> keep;
    if (it != m_Active.end()) {
        keep = std::move(*it);
        m_Active.erase(it);
    }
    if (!why.empty()) {
        if (keep) keep->out.Discard();
        Fail(fmt::format("download of '{}' failed: {}", file.address, why), file.unit);
        return;
    }
    m_Done.push_back(index);
    Next();
}

void CatalogDownload::Fail(const std::string& error, const std::string& unit) {
    if (!m_Running) return;
    StopTransfers();
    // The unit is kept whole or not at all.
    for (size_t i : m_Done)
        if (m_Files[i].unit == unit) RemoveQuietly(PlaceOf(m_Settings.unitFolder, m_Files[i].address));
    Console::Error("catalog: {}", error);
    Finish(false, error);
}

void CatalogDownload::Finish(bool ok, const std::string& error) {
    auto finished = std::move(m_Finished);
    if (!finished) return;
    if (!HttpClient::BetweenFrames()) {
        finished(ok, error);
        return;
    }
    // Ended between frames: the owner hears of it in the next frame, unless it cancels first.
    std::weak_ptr<CatalogDownload> weak = weak_from_this();
    Player::PostCompletion([weak, finished = std::move(finished), ok, error] {
        if (auto self = weak.lock(); self && !self->m_Cancelled) finished(ok, error);
    });
}

void CatalogDownload::Cancel() {
    m_Cancelled = true;
    StopTransfers();
}

void CatalogDownload::StopTransfers() {
    m_Running = false;
    auto active = std::move(m_Active);
    m_Active.clear();
    for (auto& t : active) {
        if (t->request) t->request->Release();
        t->out.Discard();
    }
}

void CatalogDownload::Report() {
    m_Op->download.IsDone = !m_Running;
    m_Op->percent = m_Op->download.Percent();
}

}  // namespace Engine
