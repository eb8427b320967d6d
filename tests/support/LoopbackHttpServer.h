#pragma once
// LoopbackHttpServer: an HTTP server on 127.0.0.1 (a free port) for tests of the HTTP client and
// everything above it. Each path answers by its rule: a status and body, a delay before the
// answer, the body in chunks with a pause after each, a connection dropped after N body bytes, the
// first N requests failed with another status, a redirect, or an answer held at a point until the
// test releases it. Every request is logged (method, path, headers, body, decoded form fields) and
// counted.
//
//   LoopbackHttpServer server;
//   server.SetRule("/v", HttpRule().Status(500));
//   auto url = server.Url("/v");
//
// A held answer orders events without timing: it waits until Release(path) (or the server's end),
// whatever the threads' speed.
//
//   server.SetRule("/slow", HttpRule().HoldAfter(0));  // nothing is sent...
//   ...                                               // ...while the test sees other answers
//   server.Release("/slow");

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct HttpRule {
    int status = 200;
    std::string body = "ok";
    std::string contentType = "text/plain";
    int delayMs = 0;              // before answering
    size_t chunkSize = 0;         // > 0: the body in chunks of this size...
    int chunkPauseMs = 0;         // ...with this pause after each
    int64_t dropAfterBytes = -1;  // >= 0: announce the whole body, close after this many bytes
    int failFirst = 0;            // the first N requests get failStatus
    int failStatus = 500;
    std::string redirectTo;       // non-empty: 302 to this location
    int64_t holdAfterBytes = -1;  // >= 0: stop after this many body bytes (0: before the answer)
                                  // until Release(path); with chunks, at a chunk's start

    // Chained setters: HttpRule().Status(500).Body("boom")
    HttpRule& Status(int v) {
        status = v;
        return *this;
    }
    HttpRule& Body(std::string v) {
        body = std::move(v);
        return *this;
    }
    HttpRule& ContentType(std::string v) {
        contentType = std::move(v);
        return *this;
    }
    HttpRule& DelayMs(int v) {
        delayMs = v;
        return *this;
    }
    HttpRule& Chunks(size_t size, int pauseMs) {
        chunkSize = size;
        chunkPauseMs = pauseMs;
        return *this;
    }
    HttpRule& DropAfter(int64_t v) {
        dropAfterBytes = v;
        return *this;
    }
    HttpRule& FailFirst(int n, int withStatus = 500) {
        failFirst = n;
        failStatus = withStatus;
        return *this;
    }
    HttpRule& RedirectTo(std::string v) {
        redirectTo = std::move(v);
        return *this;
    }
    HttpRule& HoldAfter(int64_t bytes) {
        holdAfterBytes = bytes;
        return *this;
    }
};

struct HttpLoggedRequest {
    std::string method;
    std::string path;
    std::string body;
    std::multimap<std::string, std::string> headers;
    std::multimap<std::string, std::string> form;  // decoded url-encoded body or query fields
    std::string Header(const std::string& name) const;
    std::string Field(const std::string& name) const;
};

class LoopbackHttpServer {
public:
    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int Port() const { return m_Port; }
    std::string Url(const std::string& path) const;

    // Paths without a rule answer 404.
    void SetRule(const std::string& path, HttpRule rule);
    // Lets the held answers of the path (and every later one) go on.
    void Release(const std::string& path);

    std::vector<HttpLoggedRequest> Requests() const;
    size_t RequestCount(const std::string& path = "") const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
    int m_Port = 0;
};
