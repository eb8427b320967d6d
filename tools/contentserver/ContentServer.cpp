/*
 * Runs an httplib server on its own thread and sends each GET through Handle, which applies at
 * most one fault rule, answers with the version reply, a file under the root or an error status,
 * and records the outcome. Serve works out the whole or partial body and leaves the sending to a
 * provider that httplib calls after Handle has returned. Stop wakes sleeping handlers before it
 * joins the thread, or the join would last as long as their waits.
 */
#include "tools/contentserver/ContentServer.h"

#include <httplib.h>

#include <charconv>
#include <chrono>
#include <fstream>
#include <sstream>

namespace Tools {
namespace fs = std::filesystem;
namespace {

// A check on the text alone, made before the file system is touched; links are dealt with in
// ReadContent. Comparing whole components lets "a..b" pass and refuses "a/../b".
bool SafeRelative(std::string_view p) {
    if (p.empty() || p.front() == '/' || p.find('\\') != std::string_view::npos ||
        p.find('\0') != std::string_view::npos)
        return false;
    for (const auto& part : fs::path(p))
        if (part == "..") return false;
    return true;
}

// An accepted name becomes a single path component: without dots or slashes it cannot climb out of
// its folder. The cast matters, as isalnum is undefined for negative char values.
bool SafeName(std::string_view c) {
    if (c.empty() || c.size() > 64) return false;
    for (char ch : c)
        if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '-' || ch == '_')) return false;
    return true;
}

// Null means the file did not open; an empty file gives a pointer to an empty string.
std::shared_ptr<const std::string> ReadWhole(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return nullptr;
    std::ostringstream ss;
    ss << in.rdbuf();
    return std::make_shared<const std::string>(std::move(ss).str());
}

// "bytes=N-" or "bytes=N-M"; false for anything else (served whole).
bool ParseRange(std::string_view header, uint64_t& first, std::optional<uint64_t>& last) {
    constexpr std::string_view prefix = "bytes=";
    if (header.substr(0, prefix.size()) != prefix) return false;
    header.remove_prefix(prefix.size());
    size_t dash = header.find('-');
    if (dash == std::string_view::npos || dash == 0 || header.find(',') != std::string_view::npos) return false;
    auto a = header.substr(0, dash), b = header.substr(dash + 1);
    if (std::from_chars(a.data(), a.data() + a.size(), first).ptr != a.data() + a.size()) return false;
    last.reset();
    // Nothing after the dash, as in "bytes=10-", leaves last empty, which Serve takes as the end
    // of the file; "bytes=10-19" gives 10 and 19, both inclusive.
    if (!b.empty()) {
        uint64_t l = 0;
        if (std::from_chars(b.data(), b.data() + b.size(), l).ptr != b.data() + b.size() || l < first) return false;
        last = l;
    }
    return true;
}

const char* ContentType(const std::string& path) {
    auto ext = fs::path(path).extension().string();
    if (ext == ".json" || ext == ".hash" || ext == ".txt") return "text/plain; charset=utf-8";
    if (ext == ".zip") return "application/zip";
    return "application/octet-stream";
}

}  // namespace

ContentServer::ContentServer(fs::path contentRoot) : m_Root(std::move(contentRoot)) {}

// A std::thread destroyed while still joinable ends the program, and the handlers use this object,
// so the server must be down first.
ContentServer::~ContentServer() {
    Stop();
}

bool ContentServer::Start(int port) {
    if (m_Server) return true;
    m_Server = std::make_unique<httplib::Server>();
    m_Server->set_keep_alive_timeout(1);
    m_Server->set_tcp_nodelay(m_TcpNoDelay);
    m_Server->Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); });
    if (port == 0) {
        m_Port = m_Server->bind_to_any_port("127.0.0.1");
    } else {
        m_Port = m_Server->bind_to_port("127.0.0.1", port) ? port : -1;
    }
    if (m_Port <= 0) {
        m_Server.reset();
        m_Port = 0;
        return false;
    }
    {
        // Still true after an earlier Stop; left so, Wait would return false and every request
        // would get 503.
        std::lock_guard lock(m_Mutex);
        m_Stopping = false;
    }
    m_Thread = std::thread([this] { m_Server->listen_after_bind(); });
    // A stop that comes before the loop runs would be missed, and the loop would never end.
    for (int i = 0; i < 2000 && !m_Server->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void ContentServer::Stop() {
    if (!m_Server) return;
    {
        // Without the lock, a waiter that had just tested the flag could miss the notify and sleep
        // out its whole delay.
        std::lock_guard lock(m_Mutex);
        m_Stopping = true;
    }
    m_Wake.notify_all();
    m_Server->stop();
    if (m_Thread.joinable()) m_Thread.join();
    m_Server.reset();
}

std::string ContentServer::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(m_Port) + "/";
}

void ContentServer::SetFault(std::string key, FaultRule rule) {
    std::lock_guard lock(m_Mutex);
    m_Faults[std::move(key)] = rule;
}

void ContentServer::ClearFaults() {
    std::lock_guard lock(m_Mutex);
    m_Faults.clear();
}

void ContentServer::SetVersionReply(std::optional<std::string> json) {
    std::lock_guard lock(m_Mutex);
    m_VersionReply = std::move(json);
}

void ContentServer::SetChunkSize(size_t bytes) {
    std::lock_guard lock(m_Mutex);
    // A size of 0 would make the provider send empty pieces and never advance.
    m_ChunkSize = bytes ? bytes : 1;
}

void ContentServer::SetLogger(std::function<void(const RequestRecord&)> logger) {
    std::lock_guard lock(m_Mutex);
    m_Logger = std::move(logger);
}

std::vector<RequestRecord> ContentServer::Requests() const {
    std::lock_guard lock(m_Mutex);
    return m_Requests;
}

int ContentServer::RequestCount(std::string_view key) const {
    std::lock_guard lock(m_Mutex);
    int n = 0;
    for (const auto& r : m_Requests)
        if (r.path == key || r.contentPath == key) ++n;
    return n;
}

void ContentServer::SetTcpNoDelay(bool on) {
    m_TcpNoDelay = on;
}

void ContentServer::ClearRequests() {
    std::lock_guard lock(m_Mutex);
    m_Requests.clear();
}

// The URL path is tried before the content path, and one rule at most is counted down per request.
// With times=2 the first call leaves 1, the second erases the entry but still returns its copy,
// and the third finds nothing. A negative count never runs down.
std::optional<FaultRule> ContentServer::TakeFault(const std::string& path, const std::string& contentPath) {
    std::lock_guard lock(m_Mutex);
    auto it = m_Faults.find(path);
    if (it == m_Faults.end() && !contentPath.empty()) it = m_Faults.find(contentPath);
    if (it == m_Faults.end()) return std::nullopt;
    FaultRule rule = it->second;
    if (it->second.times > 0 && --it->second.times == 0) m_Faults.erase(it);
    if (rule.times == 0) return std::nullopt;
    return rule;
}

// The wait releases the mutex, so other requests go on. With 0 it only reports whether the server
// is stopping, which lets the provider end a transfer between chunks.
bool ContentServer::Wait(int ms) {
    std::unique_lock lock(m_Mutex);
    if (ms > 0) m_Wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_Stopping; });
    return !m_Stopping;
}

std::shared_ptr<const std::string> ContentServer::ReadContent(const std::string& relative) const {
    if (!SafeRelative(relative)) return nullptr;
    std::error_code ec;
    fs::path root = fs::canonical(m_Root, ec);
    if (ec) return nullptr;
    fs::path file = fs::canonical(root / relative, ec);
    if (ec || !fs::is_regular_file(file, ec)) return nullptr;
    // A link inside the folder must not lead out of it.
    auto r = root.begin();
    // Compared by component, since as plain text "/srv/ab" would seem to lie inside "/srv/a".
    auto f = file.begin();
    for (; r != root.end(); ++r, ++f)
        if (f == file.end() || *f != *r) return nullptr;
    return ReadWhole(file);
}

std::shared_ptr<const std::string> ContentServer::VersionReply(const std::string& channel) const {
    {
        std::lock_guard lock(m_Mutex);
        if (m_VersionReply) return std::make_shared<const std::string>(*m_VersionReply);
    }
    if (auto reply = ReadContent("version/" + channel + ".json")) return reply;
    return ReadContent("version/default.json");
}

void ContentServer::Handle(const httplib::Request& req, httplib::Response& res) {
    int active = ++m_Active;
    // Raises the maximum without a lock: a failed exchange reloads seen, so with active 3 the loop
    // ends if another thread has already stored 4.
    for (int seen = m_MaxActive; active > seen && !m_MaxActive.compare_exchange_weak(seen, active);) {
    }
    // Ranges are answered here, with their faults; the library must not cut the body again.
    const_cast<httplib::Request&>(req).ranges.clear();

    RequestRecord record;
    record.method = req.method;
    record.path = req.path;
    record.target = req.target;
    record.params.insert(req.params.begin(), req.params.end());
    record.range = req.get_header_value("Range");

    const std::string lastSegment = fs::path(req.path).filename().string();
    const bool isVersion = lastSegment == "version" && req.has_param("channel");
    if (!isVersion) record.contentPath = req.has_param("path") ? req.get_param_value("path") : req.path.substr(1);

    // A bucket of the content service with a folder of its own serves from that folder.
    std::string base;
    if (size_t at = req.path.find("/buckets/"); at != std::string::npos) {
        // 9 is the length of "/buckets/". For "/x/buckets/b1/y" the name starts at 11 and ends
        // before 13, giving "b1"; with no further slash the count is huge and substr stops at the
        // end.
        std::string bucket = req.path.substr(at + 9, req.path.find('/', at + 9) - (at + 9));
        std::error_code ec;
        if (SafeName(bucket) && fs::is_directory(m_Root / "buckets" / bucket, ec)) base = "buckets/" + bucket + "/";
    }

    std::optional<FaultRule> fault = TakeFault(record.path, record.contentPath);
    FaultRule rule = fault.value_or(FaultRule{});
    bool streaming = false;
    if (Wait(rule.delayMs)) {
        if (rule.status) {
            res.status = rule.status;
            res.set_content("fault " + std::to_string(rule.status) + "\n", "text/plain");
        } else if (isVersion) {
            std::string channel = req.get_param_value("channel");
            if (!SafeName(channel) || !req.has_param("version") || !req.has_param("os")) {
                res.status = 400;
                res.set_content("a version request needs channel, version and os\n", "text/plain");
            } else if (auto reply = VersionReply(channel)) {
                streaming = Serve(req, res, reply, rule, "application/json");
            } else {
                res.status = 404;
                res.set_content("no version reply for channel " + channel + "\n", "text/plain");
            }
        } else if (auto body = SafeRelative(record.contentPath) ? ReadContent(base + record.contentPath) : nullptr) {
            streaming = Serve(req, res, body, rule, ContentType(record.contentPath));
        } else {
            res.status = 404;
            res.set_content("not found\n", "text/plain");
        }
    } else {
        res.status = 503;
    }
    // Read before a streamed body goes out, so a transfer that is dropped later is still recorded
    // as 200 or 206.
    record.status = res.status;
    std::function<void(const RequestRecord&)> logger;
    {
        std::lock_guard lock(m_Mutex);
        m_Requests.push_back(record);
        logger = m_Logger;
    }
    // Called on a copy outside the lock, so a logger may call Requests or another locking method
    // without deadlock.
    if (logger) logger(record);
    if (!streaming) --m_Active;  // else once the body has gone out
}

bool ContentServer::Serve(const httplib::Request& req, httplib::Response& res, std::shared_ptr<const std::string> body,
                          const FaultRule& fault, const char* contentType) {
    const uint64_t size = body->size();
    uint64_t first = 0;
    uint64_t length = size;
    res.status = 200;
    res.set_header("Accept-Ranges", "bytes");
    std::optional<uint64_t> last;
    if (!fault.ignoreRange && req.has_header("Range") && ParseRange(req.get_header_value("Range"), first, last)) {
        // Also catches every range on an empty file, which keeps size - 1 below from wrapping
        // around.
        if (first >= size) {
            res.status = 416;
            res.set_header("Content-Range", "bytes */" + std::to_string(size));
            return false;
        }
        if (fault.wrongRange) first = 0, last.reset();  // not the range asked for
        // end is inclusive: "bytes=900-2000" on 1000 bytes gives end 999 and length 100.
        uint64_t end = std::min<uint64_t>(last.value_or(size - 1), size - 1);
        length = end - first + 1;
        res.status = 206;
        res.set_header("Content-Range",
                       "bytes " + std::to_string(first) + "-" + std::to_string(end) + "/" + std::to_string(size));
    }
    // No provider is set for an empty body, so false tells Handle to lower the active count
    // itself.
    if (length == 0) {
        res.set_content("", contentType);
        return false;
    }
    size_t chunk;
    {
        std::lock_guard lock(m_Mutex);
        chunk = m_ChunkSize;
    }
    res.set_content_provider(
        static_cast<size_t>(length), contentType,
        [this, body, first, fault, chunk](size_t offset, size_t remaining, httplib::DataSink& sink) {
            // offset counts from the start of this response, not of the file. With a drop at 100
            // and chunks of 64, pieces of 64 and 36 bytes go out, then false makes httplib break
            // off the connection.
            if (fault.dropAfterBytes >= 0 && offset >= static_cast<uint64_t>(fault.dropAfterBytes)) return false;
            size_t n = std::min(chunk, remaining);
            if (fault.dropAfterBytes >= 0) n = std::min<size_t>(n, static_cast<size_t>(fault.dropAfterBytes) - offset);
            // Adding first turns the response offset into a file position; piece is a copy, so
            // wrongBytes leaves the shared body alone.
            std::string piece = body->substr(static_cast<size_t>(first) + offset, n);
            if (fault.wrongBytes)
                for (char& c : piece) c = static_cast<char>(c ^ 0xA5);
            if (!sink.write(piece.data(), piece.size())) return false;
            return Wait(fault.chunkPauseMs);
        },
        [this](bool) { --m_Active; });
    return true;
}

}  // namespace Tools
