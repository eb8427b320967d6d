#pragma once
// The local content server of the demo and the tests: one HTTP server on 127.0.0.1 that serves a
// content folder. Every base address of a channel's build settings can point at it.
//
//   Tools::ContentServer server(contentFolder);
//   server.Start();                                  // a free port; Start(8080) for a chosen one
//   std::string api = server.BaseUrl() + "api/v2/";  // "http://127.0.0.1:P/api/v2/"
//   server.SetFault("Res/catalog.hash", {.status = 500, .times = 2});
//
// What it answers (GET only):
//   <any prefix>/version?channel=C&version=V&os=O   the version service: the reply set in-process,
//       else the file version/<C>.json, else version/default.json; C must be letters, digits, "-"
//       or "_"; all three parameters must be present (400 otherwise)
//   <any prefix>?path=<relative path>               that file of the content folder (the
//       entry-by-path form: a language-pack base ends in "?path=")
//   /<relative path>                                that file of the content folder
// An address holding "/buckets/<id>/" (the content service's form) is served from the folder
// buckets/<id> of the content folder when there is one, so each bucket of a channel table can
// have content of its own; else from the content folder itself.
// Paths that are absolute, hold "..", backslashes or NUL, or lead outside the folder through a
// link are 404. A single "Range: bytes=N-" or "bytes=N-M" is answered here (206 with Content-Range;
// 416 when N is past the end); other forms get the whole file.
// Faults are keyed by the URL path ("/api/a/version") or the content path ("Res/catalog.hash").
// Thread-safe: handlers run on the server's threads; every method may be called from any thread.

#include "tools/contentserver/FaultRule.h"

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace Tools {

struct RequestRecord {
    std::string method;
    std::string path;         // the URL path
    std::string target;       // path and query as sent
    std::string contentPath;  // the file asked for; empty for the version service
    std::multimap<std::string, std::string> params;
    std::string range;  // the Range header, if any
    int status = 0;     // what was answered
};

class ContentServer {
public:
    explicit ContentServer(std::filesystem::path contentRoot);
    ~ContentServer();
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    // Binds 127.0.0.1 (port 0: a free one) and serves on a thread of its own. False when the
    // port cannot be bound.
    bool Start(int port = 0);
    void Stop();  // ends waits and transfers in progress; idempotent
    int Port() const { return m_Port; }
    std::string BaseUrl() const;  // "http://127.0.0.1:<port>/"

    void SetFault(std::string key, FaultRule rule);
    void ClearFaults();
    void SetVersionReply(std::optional<std::string> json);  // empty: read the version files
    void SetChunkSize(size_t bytes);                        // body chunk size (16 KiB at first)
    // Before Start: headers and body leave without waiting for the peer's acknowledgement of the
    // previous write. On by default: off, a reused connection waits for the peer's delayed
    // acknowledgement (about 40 ms) on each request.
    void SetTcpNoDelay(bool on);
    // Called with each finished request (the program prints them); on a server thread.
    void SetLogger(std::function<void(const RequestRecord&)> logger);

    std::vector<RequestRecord> Requests() const;
    int RequestCount(std::string_view key) const;  // requests whose URL or content path is key
    void ClearRequests();
    int MaxConcurrent() const { return m_MaxActive; }
    // Requests being handled now (a request is recorded before it stops counting here).
    int ActiveCount() const { return m_Active; }

private:
    void Handle(const httplib::Request& req, httplib::Response& res);
    std::optional<FaultRule> TakeFault(const std::string& path, const std::string& contentPath);
    bool Wait(int ms);  // false once stopping
    // True when the body is streamed by a provider (which ends the request's count).
    bool Serve(const httplib::Request& req, httplib::Response& res, std::shared_ptr<const std::string> body,
               const FaultRule& fault, const char* contentType);
    std::shared_ptr<const std::string> ReadContent(const std::string& relative) const;
    std::shared_ptr<const std::string> VersionReply(const std::string& channel) const;

    std::filesystem::path m_Root;
    std::unique_ptr<httplib::Server> m_Server;
    std::thread m_Thread;
    int m_Port = 0;

    mutable std::mutex m_Mutex;
    std::condition_variable m_Wake;
    bool m_Stopping = false;
    std::map<std::string, FaultRule, std::less<>> m_Faults;
    std::optional<std::string> m_VersionReply;
    std::vector<RequestRecord> m_Requests;
    std::function<void(const RequestRecord&)> m_Logger;
    size_t m_ChunkSize = 16 * 1024;
    bool m_TcpNoDelay = true;
    std::atomic<int> m_Active{0};
    std::atomic<int> m_MaxActive{0};
};

}  // namespace Tools
