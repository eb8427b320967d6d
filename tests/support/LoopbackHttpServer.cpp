/*
 * Answers GET and POST requests through one handler that logs the request, copies the rule of its
 * path and then applies the rule's parts in a fixed order: hold, delay, failure, redirect, body.
 * The handler runs on the HTTP library's threads while the test calls in from its own, so rules,
 * counts, log and releases share one lock. Held answers sleep on a condition variable that Release
 * and the destructor signal.
 */
#include "tests/support/LoopbackHttpServer.h"

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <set>
#include <thread>

struct LoopbackHttpServer::Impl {
    httplib::Server server;
    std::thread thread;
    mutable std::mutex lock;
    std::map<std::string, HttpRule> rules;
    std::map<std::string, int> served;
    std::vector<HttpLoggedRequest> log;
    std::condition_variable releasedOrStopping;
    std::set<std::string> released;
    bool stopping = false;

    // Waits until the path is released; false when the server stops first.
    bool WaitForRelease(const std::string& path) {
        // The wait gives the lock up while it sleeps, so other requests and Release can go on. If
        // the path is released and the server is stopping, stopping wins and the result is false.
        std::unique_lock g(lock);
        releasedOrStopping.wait(g, [&] { return stopping || released.count(path) > 0; });
        return !stopping;
    }
};

// The lookup is case-sensitive, so the name must be spelled as the client sent it. A missing
// header and an empty one both give an empty string.
std::string HttpLoggedRequest::Header(const std::string& name) const {
    auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
}

std::string HttpLoggedRequest::Field(const std::string& name) const {
    auto it = form.find(name);
    return it == form.end() ? std::string() : it->second;
}

LoopbackHttpServer::LoopbackHttpServer() : m_Impl(std::make_unique<Impl>()) {
    auto* impl = m_Impl.get();
    auto handler = [impl](const httplib::Request& req, httplib::Response& res) {
        HttpLoggedRequest logged;
        logged.method = req.method;
        logged.path = req.path;
        logged.body = req.body;
        for (const auto& [k, v] : req.headers) logged.headers.emplace(k, v);
        for (const auto& [k, v] : req.params) logged.form.emplace(k, v);
        // The handler works on its own copy of the rule, so a slow or held answer does not keep
        // the lock, and a later SetRule does not alter an answer under way.
        HttpRule rule;
        bool known = false;
        int served = 0;
        {
            std::lock_guard g(impl->lock);
            // Logged before any hold or delay, so a test can see that a request has arrived while
            // its answer is still held.
            impl->log.push_back(logged);
            auto it = impl->rules.find(req.path);
            if (it != impl->rules.end()) {
                rule = it->second;
                known = true;
                // Takes the count before this request: with failFirst = 2, requests 0 and 1 fail
                // and request 2 gets the normal answer.
                served = impl->served[req.path]++;
            }
        }
        if (!known) {
            res.status = 404;
            res.set_content("no rule", "text/plain");
            return;
        }
        if (rule.holdAfterBytes == 0 && !impl->WaitForRelease(req.path)) {
            res.status = 503;
            res.set_content("stopped", "text/plain");
            return;
        }
        if (rule.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(rule.delayMs));
        if (served < rule.failFirst) {
            res.status = rule.failStatus;
            res.set_content("failed", "text/plain");
            return;
        }
        if (!rule.redirectTo.empty()) {
            res.set_redirect(rule.redirectTo);
            return;
        }
        res.status = rule.status;
        if (rule.dropAfterBytes >= 0) {
            auto body = std::make_shared<std::string>(rule.body);
            // With body "hello" and dropAfterBytes = 3, a length of 5 is announced, 3 bytes are
            // sent, and the next call, at offset 3, returns false. A value above the body size is
            // cut down to it.
            const size_t cut = std::min<size_t>(static_cast<size_t>(rule.dropAfterBytes), body->size());
            res.set_content_provider(body->size(), rule.contentType,
                                     [body, cut](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset >= cut) return false;  // drops the connection
                                         sink.write(body->data() + offset, cut - offset);
                                         return true;
                                     });
            return;
        }
        // Reached only when dropAfterBytes is negative, so a drop takes precedence over chunks.
        // The body is shared with the provider because that runs after this handler has returned.
        if (rule.chunkSize > 0) {
            auto body = std::make_shared<std::string>(rule.body);
            const size_t chunk = rule.chunkSize;
            const int pause = rule.chunkPauseMs;
            const int64_t hold = rule.holdAfterBytes;
            res.set_content_provider(
                body->size(), rule.contentType,
                [impl, path = req.path, body, chunk, pause, hold](size_t offset, size_t, httplib::DataSink& sink) {
                    // Checked at chunk starts only: with chunks of 4 and a hold at 5, the chunks
                    // at offsets 0 and 4 go out, and the wait comes at offset 8. Once the path is
                    // released, later chunks pass at once.
                    if (hold > 0 && offset >= static_cast<size_t>(hold) && !impl->WaitForRelease(path))
                        return false;  // drops the connection
                    size_t n = std::min(chunk, body->size() - offset);
                    sink.write(body->data() + offset, n);
                    if (pause > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pause));
                    return true;
                });
            return;
        }
        res.set_content(rule.body, rule.contentType.c_str());
    };
    // One request per connection: a client's idle kept-alive connection would hold stop() up.
    impl->server.set_keep_alive_max_count(1);
    impl->server.Get(".*", handler);
    impl->server.Post(".*", handler);
    m_Port = impl->server.bind_to_any_port("127.0.0.1");
    impl->thread = std::thread([impl] { impl->server.listen_after_bind(); });
    // Gives the listening thread time to come up before the test uses the server; the loop is
    // bounded, so it cannot spin forever.
    for (int i = 0; i < 100000 && !impl->server.is_running(); ++i) std::this_thread::yield();
}

// The held handlers must be woken first: a handler still waiting would keep the server from
// finishing, and the join would hang. The join must come before m_Impl is freed, as the handlers
// use it through a raw pointer.
LoopbackHttpServer::~LoopbackHttpServer() {
    {
        std::lock_guard g(m_Impl->lock);
        m_Impl->stopping = true;
    }
    m_Impl->releasedOrStopping.notify_all();
    m_Impl->server.stop();
    if (m_Impl->thread.joinable()) m_Impl->thread.join();
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_Port) + path;
}

void LoopbackHttpServer::SetRule(const std::string& path, HttpRule rule) {
    std::lock_guard g(m_Impl->lock);
    m_Impl->rules[path] = std::move(rule);
    // A new rule starts its failFirst count again. An earlier Release of the path stays in force,
    // so a new hold on it does not wait.
    m_Impl->served[path] = 0;
}

void LoopbackHttpServer::Release(const std::string& path) {
    {
        std::lock_guard g(m_Impl->lock);
        m_Impl->released.insert(path);
    }
    m_Impl->releasedOrStopping.notify_all();
}

std::vector<HttpLoggedRequest> LoopbackHttpServer::Requests() const {
    std::lock_guard g(m_Impl->lock);
    return m_Impl->log;
}

size_t LoopbackHttpServer::RequestCount(const std::string& path) const {
    std::lock_guard g(m_Impl->lock);
    // An empty path counts the whole log, including requests answered 404.
    if (path.empty()) return m_Impl->log.size();
    size_t n = 0;
    for (const auto& r : m_Impl->log) n += r.path == path;
    return n;
}
