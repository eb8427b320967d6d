#include "engine/net/HttpClient.h"

#include "engine/core/Console.h"
#include "engine/core/MainThread.h"
#include "engine/core/Player.h"
#include "engine/text/AsciiCase.h"

#include <curl/curl.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <utility>

namespace Engine {

namespace {

// What a transfer sets on its handle beyond the options every transfer sets alike. A handle whose
// last transfer was plain (a GET with no range and no extra headers) and had the same keeps its
// options for the next such transfer, which sets only its URL, its size cap and its own callback
// data: a download of many files sets up a handle once, not once per file. Any other handle is
// reset and set up whole, so a transfer never carries a method, a body, a header, a range or a
// limit of the one before.
struct HandleSetup {
    long totalTimeoutMs = 0;
    long connectTimeoutMs = 0;
    long lowSpeedBytesPerSecond = 0;
    long lowSpeedSeconds = 0;
    long receiveBufferBytes = 0;
    bool operator==(const HandleSetup&) const = default;
};

struct IdleHandle {
    CURL* easy = nullptr;
    std::optional<HandleSetup> setup;  // none: reset already
};

}  // namespace

struct HttpRequest::Impl {
    CURL* easy = nullptr;
    std::optional<HandleSetup> setup;  // of a plain transfer
    curl_slist* headers = nullptr;
    HttpClient::Completion completion;
    std::function<bool(std::span<const uint8_t>)> onChunk;
    std::function<void(HttpRequest&)> onEnd;
    std::string body;  // the POST body must outlive the transfer
    int64_t maxBytes = 0;
    bool tooLarge = false;
    bool chunkAborted = false;

    ~Impl() {
        // The easy handle goes first because it still refers to the header list.
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

namespace {

struct ClientState {
    CURLM* multi = nullptr;
    std::unordered_map<CURL*, std::shared_ptr<HttpRequest>> running;
    std::vector<std::pair<std::shared_ptr<HttpRequest>, std::string>> failedToStart;
    int hookId = 0;
    // Inside curl_multi_perform, where the transfers' callbacks run: a request aborted there keeps
    // its handle until the perform has returned (the library forbids removing it from inside).
    bool inPerform = false;
    // Transfers sent from a callback during the perform: they join the multi after it.
    std::vector<CURL*> pendingAdd;
    // Ended, their completions not yet run (those that ended between frames wait for the pump).
    std::vector<std::shared_ptr<HttpRequest>> finished;
    bool betweenFrames = false;
    int64_t maxResponseBytes = HttpClient::kDefaultMaxResponseBytes;
    // Handles of ended transfers, reset, for the next ones: a download of many small files makes
    // one transfer per file.
    static constexpr size_t kIdleHandles = 16;
    std::vector<IdleHandle> idle;

    ClientState() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
    }
    ~ClientState() {
        for (auto& [easy, req] : running) curl_multi_remove_handle(multi, easy);
        running.clear();
        for (const auto& h : idle) curl_easy_cleanup(h.easy);
        curl_multi_cleanup(multi);
        curl_global_cleanup();
    }
};

ClientState& State() {
    static ClientState state;
    return state;
}

void EnsurePumped() {
    auto& s = State();
    if (s.hookId == 0 || !Player::HasHook(s.hookId))
        s.hookId = Player::AddHook(FrameHook::Pump, [] { HttpClient::Pump(); });
    if (!Player::HasFrameWait()) Player::SetFrameWait(&HttpClient::RunUntil);
}

}  // namespace

// The transfer's callbacks reach the request through this friend-free accessor.
struct HttpTransfer {
    // The announced body length, unless the body is content-encoded: the length is then that of
    // the encoded bytes, while the body is received decoded.
    static void ReadExpected(HttpRequest& req) {
        if (auto encoding = req.m_Head.Field("Content-Encoding")) {
            if (!encoding->empty() && !Text::EqualsIgnoreAsciiCase(*encoding, "identity")) return;
        }
        curl_off_t length = -1;
        if (curl_easy_getinfo(req.m_Impl->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length >= 0)
            req.m_Expected = length;
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* req = static_cast<HttpRequest*>(user);
        auto& impl = *req->m_Impl;
        const size_t n = size * count;
        if (req->m_Aborted) return 0;
        if (req->m_Expected < 0) ReadExpected(*req);  // known once the body starts
        if (req->m_Received + static_cast<int64_t>(n) > impl.maxBytes) {
            impl.tooLarge = true;
            return 0;
        }
        req->m_Received += static_cast<int64_t>(n);
        std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(data), n);
        if (impl.onChunk) {
            if (!impl.onChunk(bytes)) {
                impl.chunkAborted = true;
                return 0;
            }
            if (req->m_Aborted) return 0;  // the handler aborted it
        } else {
            req->m_Body.insert(req->m_Body.end(), bytes.begin(), bytes.end());
        }
        return n;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* req = static_cast<HttpRequest*>(user);
        if (req->m_Aborted) return 0;
        req->m_Head.Feed(std::string_view(data, size * count));
        return size * count;
    }

    static void Finish(HttpRequest& req, CURLcode code) {
        auto& impl = *req.m_Impl;
        ReadExpected(req);
        long status = 0;
        curl_easy_getinfo(impl.easy, CURLINFO_RESPONSE_CODE, &status);
        req.m_Done = true;
        if (impl.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            req.m_Error = "response larger than " + std::to_string(impl.maxBytes) + " bytes";
        } else if (impl.chunkAborted) {
            req.m_Error = "receive aborted";
        } else if (code != CURLE_OK) {
            req.m_Error = curl_easy_strerror(code);
        } else if (status >= 400) {
            req.m_Error = HttpResponseHead::StatusText(static_cast<int>(status), req.m_Head.Reason());
        } else {
            req.m_Succeeded = true;
        }
        if (!req.m_Succeeded) req.m_Body.clear();
    }

    // Runs the transfers once; those that ended leave the multi handle with their result, run their
    // onEnd and wait in s.finished for their completions.
    static void Progress(ClientState& s) {
        if (s.running.empty()) return;
        int stillRunning = 0;
        s.inPerform = true;
        curl_multi_perform(s.multi, &stillRunning);
        s.inPerform = false;
        // Transfers aborted by a callback during the perform leave now, their completions unrun.
        for (auto it = s.running.begin(); it != s.running.end();) {
            if (!it->second->m_Aborted) {
                ++it;
                continue;
            }
            auto req = std::move(it->second);
            it = s.running.erase(it);
            curl_multi_remove_handle(s.multi, req->m_Impl->easy);
            req->m_Impl.reset();
        }
        for (CURL* e : std::exchange(s.pendingAdd, {})) {
            auto it = s.running.find(e);
            if (it == s.running.end()) continue;
            if (CURLMcode mc = curl_multi_add_handle(s.multi, e); mc != CURLM_OK) {
                s.failedToStart.emplace_back(std::move(it->second), curl_multi_strerror(mc));
                s.running.erase(it);
            }
        }
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(s.multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = s.running.find(msg->easy_handle);
            if (it == s.running.end()) continue;
            auto req = std::move(it->second);
            s.running.erase(it);
            curl_multi_remove_handle(s.multi, msg->easy_handle);
            HttpTransfer::Finish(*req, msg->data.result);
            // Moved out first: the hook may release the request, and its Impl with it.
            if (auto onEnd = std::move(req->m_Impl->onEnd)) {
                try {
                    onEnd(*req);
                } catch (const std::exception& ex) {
                    Console::Error("HTTP end of {} raised: {}", req->m_Url, ex.what());
                } catch (...) {
                    Console::Error("HTTP end of {} raised", req->m_Url);
                }
            }
            // The handle is done with (the request keeps what it received): it serves the next.
            if (req->m_Impl && req->m_Impl->easy && s.idle.size() < ClientState::kIdleHandles) {
                auto& impl = *req->m_Impl;
                // Only a plain transfer's options are kept: the others point into its request.
                if (!impl.setup) curl_easy_reset(impl.easy);
                s.idle.push_back({std::exchange(impl.easy, nullptr), impl.setup});
            }
            s.finished.push_back(std::move(req));
        }
    }
};

float HttpRequest::Progress() const {
    // Finished means full, also after a failure or an abort.
    if (m_Done) return 1.0f;
    if (m_Expected <= 0) return 0.0f;
    return std::clamp(static_cast<float>(static_cast<double>(m_Received) / static_cast<double>(m_Expected)), 0.0f,
                      1.0f);
}

void HttpRequest::Abort() {
    if (m_Done) return;
    auto& s = State();
    m_Done = true;
    m_Aborted = true;
    m_Error = "aborted";
    if (m_Impl) m_Impl->completion = nullptr;
    if (s.inPerform) return;  // the pump removes it once the perform has returned
    if (m_Impl && m_Impl->easy) {
        curl_multi_remove_handle(s.multi, m_Impl->easy);
        auto it = s.running.find(m_Impl->easy);
        if (it != s.running.end()) {
            auto keep = std::move(it->second);  // this object may be the last owner's
            s.running.erase(it);
            m_Impl->completion = nullptr;
            return;
        }
    }
    if (m_Impl) m_Impl->completion = nullptr;
}

void HttpRequest::Release() {
    Abort();
    m_Body.clear();
    m_Body.shrink_to_fit();
    m_Head.Clear();
    // Inside a transfer's callback a running handle is still in use: the pump drops it afterwards.
    auto& s = State();
    if (s.inPerform && m_Impl && s.running.count(m_Impl->easy)) return;
    m_Impl.reset();
}

// Defined here because deleting m_Impl needs the complete Impl type.
HttpRequest::~HttpRequest() = default;

std::shared_ptr<HttpRequest> HttpClient::Send(HttpRequestOptions o, Completion completion) {
    AssertMainThread();
    auto& s = State();
    EnsurePumped();
    std::shared_ptr<HttpRequest> req(new HttpRequest());
    req->m_Url = std::move(o.url);
    req->m_Impl = std::make_unique<HttpRequest::Impl>();
    auto& impl = *req->m_Impl;
    impl.completion = std::move(completion);
    impl.onChunk = std::move(o.onChunk);
    impl.onEnd = std::move(o.onEnd);
    impl.body = std::move(o.body);
    impl.maxBytes = o.maxResponseBytes >= 0 ? o.maxResponseBytes : s.maxResponseBytes;
    const bool plain = o.method == HttpRequestOptions::Method::Get && o.rangeFrom < 0 && o.headers.empty();
    const HandleSetup setup{o.totalTimeoutMs, o.connectTimeoutMs, o.lowSpeedSeconds > 0 ? o.lowSpeedBytesPerSecond : 0,
                            o.lowSpeedSeconds, o.receiveBufferBytes};
    if (plain) impl.setup = setup;
    bool setUp = false;
    if (!s.idle.empty()) {
        auto it = s.idle.end() - 1;
        if (plain) {
            auto same =
                std::find_if(s.idle.rbegin(), s.idle.rend(), [&](const IdleHandle& h) { return h.setup == setup; });
            if (same != s.idle.rend()) it = std::prev(same.base());
        }
        impl.easy = it->easy;
        setUp = plain && it->setup == setup;
        if (it->setup && !setUp) curl_easy_reset(impl.easy);
        s.idle.erase(it);
    } else {
        impl.easy = curl_easy_init();
    }
    if (!impl.easy) {
        s.failedToStart.emplace_back(req, "cannot create a transfer");
        return req;
    }
    CURL* e = impl.easy;
    curl_easy_setopt(e, CURLOPT_URL, req->m_Url.c_str());
    if (impl.maxBytes >= 0) curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(impl.maxBytes));
    curl_easy_setopt(e, CURLOPT_WRITEDATA, req.get());
    curl_easy_setopt(e, CURLOPT_HEADERDATA, req.get());
    if (!setUp) {
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpTransfer::OnBody);
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &HttpTransfer::OnHeader);
        if (o.totalTimeoutMs > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, o.totalTimeoutMs);
        if (o.connectTimeoutMs > 0) curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, o.connectTimeoutMs);
        if (o.lowSpeedSeconds > 0) {
            curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, o.lowSpeedBytesPerSecond);
            curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, o.lowSpeedSeconds);
        }
        if (o.receiveBufferBytes > 0) curl_easy_setopt(e, CURLOPT_BUFFERSIZE, o.receiveBufferBytes);
    }
    if (o.rangeFrom >= 0) {
        std::string range = std::to_string(o.rangeFrom) + "-";
        curl_easy_setopt(e, CURLOPT_RANGE, range.c_str());  // copied by the library
    }
    if (o.method == HttpRequestOptions::Method::Post) {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, impl.body.c_str());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(impl.body.size()));
        o.headers.push_back("Content-Type: " + o.contentType);
    }
    for (const auto& h : o.headers) impl.headers = curl_slist_append(impl.headers, h.c_str());
    if (impl.headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, impl.headers);
    if (s.inPerform) {
        s.pendingAdd.push_back(e);
        s.running.emplace(e, req);
        return req;
    }
    if (CURLMcode mc = curl_multi_add_handle(s.multi, e); mc != CURLM_OK) {
        s.failedToStart.emplace_back(req, curl_multi_strerror(mc));
        return req;
    }
    s.running.emplace(e, req);
    return req;
}

void HttpClient::Pump() {
    auto& s = State();
    std::vector<std::shared_ptr<HttpRequest>> finished = std::exchange(s.finished, {});
    for (auto& [req, error] : s.failedToStart) {
        if (req->m_Done) continue;
        req->m_Done = true;
        req->m_Error = error;
        finished.push_back(req);
    }
    s.failedToStart.clear();
    HttpTransfer::Progress(s);
    for (auto& req : std::exchange(s.finished, {})) finished.push_back(std::move(req));
    for (auto& req : finished) {
        if (req->m_Aborted || !req->m_Impl) continue;
        auto completion = std::move(req->m_Impl->completion);
        if (!completion) continue;
        try {
            completion(*req);
        } catch (const std::exception& ex) {
            Console::Error("HTTP completion of {} raised: {}", req->m_Url, ex.what());
        } catch (...) {
            Console::Error("HTTP completion of {} raised", req->m_Url);
        }
    }
}

void HttpClient::RunUntil(std::chrono::steady_clock::time_point until) {
    auto& s = State();
    s.betweenFrames = true;
    while (!s.running.empty()) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= until) break;
        // Rounded up, so the last wait does not spin on a fraction of a millisecond.
        const auto ms = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
        int fds = 0;
        curl_multi_poll(s.multi, nullptr, 0, static_cast<int>(ms), &fds);
        HttpTransfer::Progress(s);
    }
    s.betweenFrames = false;
}

bool HttpClient::BetweenFrames() {
    return State().betweenFrames;
}

int HttpClient::ActiveCount() {
    auto& s = State();
    return static_cast<int>(s.running.size() + s.failedToStart.size() + s.finished.size());
}

void HttpClient::WaitForActivity(int ms) {
    auto& s = State();
    if (s.running.empty() || !s.failedToStart.empty() || !s.finished.empty()) return;
    int fds = 0;
    curl_multi_poll(s.multi, nullptr, 0, ms, &fds);
}

void HttpClient::SetMaxResponseBytes(int64_t bytes) {
    // Applies to later requests only, since Send copies the limit.
    State().maxResponseBytes = bytes < 0 ? kDefaultMaxResponseBytes : bytes;
}

int64_t HttpClient::MaxResponseBytes() {
    return State().maxResponseBytes;
}

void HttpClient::AbortAll() {
    auto& s = State();
    std::vector<std::shared_ptr<HttpRequest>> all;
    for (auto& [easy, req] : s.running) all.push_back(req);
    for (auto& [req, error] : s.failedToStart) all.push_back(req);
    s.failedToStart.clear();
    s.finished.clear();
    for (auto& req : all) req->Abort();
}

}  // namespace Engine
