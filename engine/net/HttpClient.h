#pragma once
// HttpClient: non-blocking HTTP on libcurl's multi interface, pumped by the frame loop in step 2
// (no thread of its own), and run by the wall-clock loop's wait between frames, which waits on
// the transfers' sockets up to the next frame's start, so bytes keep arriving between frames.
// Completions run in frame step 2, in the order the transfers finished, never inside Send and
// never between frames: a transfer that ends between frames is delivered in the next step 2.
//
//   Engine::HttpRequestOptions o;
//   o.url = "https://host/api/v2/version?";
//   auto req = Engine::HttpClient::Send(std::move(o), [](Engine::HttpRequest& r) {
//       if (r.Succeeded()) Use(r.Text()); else Engine::Console::Error("{}", r.Error());
//   });
//
// Every transfer: redirects followed (at most 10); http and https only, on redirects too (a
// file:// or any other scheme fails the request); TLS peers and host names always verified; a
// response body larger than the maximum (MaxResponseBytes, or the request's own) fails it.
// Success is "no network error and a final status below 400". Error() is the client's text for a
// network error and "HTTP/1.1 <code> <reason>" for an error status.
//
// Main thread only.

#include "engine/net/HttpResponseHead.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Engine {

class HttpRequest;

struct HttpRequestOptions {
    enum class Method { Get, Post };
    Method method = Method::Get;
    std::string url;
    std::string body;  // POST: sent as it stands
    std::string contentType = "application/x-www-form-urlencoded";
    std::vector<std::string> headers;  // extra "Name: value" lines
    long totalTimeoutMs = 0;           // 0: no total limit
    long connectTimeoutMs = 10000;     // 0: the library's default
    long lowSpeedBytesPerSecond = 1;   // abort when slower than this...
    long lowSpeedSeconds = 30;         // ...for this long (0: never)
    int64_t maxResponseBytes = -1;     // < 0: HttpClient::MaxResponseBytes()
    int64_t rangeFrom = -1;            // >= 0: asks for the body from this byte on ("Range: bytes=N-")
    long receiveBufferBytes = 0;       // > 0: the receive buffer asked of the transfer (a hint: chunks may be longer)
    // Streaming receive: each body chunk goes here instead of into Bytes() (main thread, during the
    // pump or the wait between frames). Return false to abort the transfer (it fails with "receive
    // aborted"). For the transfer's own bookkeeping (writing a file, counting bytes), never for
    // callbacks into game code.
    std::function<bool(std::span<const uint8_t>)> onChunk;
    // Runs as soon as the transfer has ended (the request is done, failed or not), before its
    // completion, possibly between frames; for the same kind of work as onChunk (closing a file,
    // starting the next transfer). Not run for an aborted transfer.
    std::function<void(HttpRequest&)> onEnd;
};

class HttpRequest {
public:
    bool IsDone() const { return m_Done; }
    bool Succeeded() const { return m_Done && m_Succeeded; }
    bool IsAborted() const { return m_Aborted; }
    int StatusCode() const { return m_Head.StatusCode(); }
    const std::string& Error() const { return m_Error; }
    const HttpResponseHead& Head() const { return m_Head; }
    std::string Text() const { return std::string(m_Body.begin(), m_Body.end()); }
    const std::vector<uint8_t>& Bytes() const { return m_Body; }
    int64_t ReceivedBytes() const { return m_Received; }
    // The body length the server announced (after a range: the remaining part), or -1; known
    // from the first body bytes on. -1 for a content-encoded body (the announced length is that of
    // the encoded bytes; the body is received decoded).
    int64_t ExpectedBytes() const { return m_Expected; }
    // Received over expected, 0..1; 0 while the length is unknown, 1 once done.
    float Progress() const;
    const std::string& Url() const { return m_Url; }

    // Stops the transfer; its completion never runs. No effect once done.
    void Abort();
    // Abort, then drops the body and head.
    void Release();

    struct Impl;
    ~HttpRequest();

private:
    friend class HttpClient;
    friend struct HttpTransfer;
    HttpRequest() = default;

    std::unique_ptr<Impl> m_Impl;
    std::string m_Url;
    HttpResponseHead m_Head;
    std::vector<uint8_t> m_Body;
    std::string m_Error;
    int64_t m_Received = 0;
    int64_t m_Expected = -1;
    bool m_Done = false;
    bool m_Succeeded = false;
    bool m_Aborted = false;
};

class HttpClient {
public:
    using Completion = std::function<void(HttpRequest&)>;

    // Starts a transfer. A request that cannot start (bad options) completes with an error in the
    // next frame's step 2, like any other failure.
    static std::shared_ptr<HttpRequest> Send(HttpRequestOptions options, Completion completion);

    static int ActiveCount();
    // Waits at most ms for network activity of the running transfers (tools and tests pumping real
    // sockets between frames; returns at once when nothing runs).
    static void WaitForActivity(int ms);
    // One pump outside the frame loop: progress, then the completions of finished transfers.
    static void Pump();
    // The frame wait: runs the transfers until the time given (returns early when none runs),
    // delivering no completion.
    static void RunUntil(std::chrono::steady_clock::time_point until);
    // True inside RunUntil: what onChunk or onEnd would hand on to game code waits for a frame.
    static bool BetweenFrames();

    static constexpr int64_t kDefaultMaxResponseBytes = 64ll * 1024 * 1024;
    static void SetMaxResponseBytes(int64_t bytes);
    static int64_t MaxResponseBytes();

    // Aborts every transfer (their completions never run).
    static void AbortAll();
};

}  // namespace Engine
