#include "engine/net/TcpSession.h"

#include "engine/net/NetIoThread.h"

#include <asio/connect.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace Engine {
namespace {

class AsioTcpSession final : public TcpSession, public std::enable_shared_from_this<AsioTcpSession> {
public:
    explicit AsioTcpSession(size_t readChunk)
        : m_Io(NetIoThread::Get()), m_Socket(m_Io->Context()), m_ReadBuffer(std::max<size_t>(readChunk, 1)) {}
    ~AsioTcpSession() override {
        std::error_code ec;
        m_Socket.close(ec);
    }

    void Start(const std::string& ipv4, uint16_t port, Handlers handlers) override {
        std::lock_guard lock(m_Mutex);
        m_Handlers = std::move(handlers);
        std::error_code ec;
        auto address = asio::ip::make_address_v4(ipv4, ec);
        if (!ec) m_Socket.open(asio::ip::tcp::v4(), ec);
        // The failure is posted rather than handled here because OnConnect locks m_Mutex, which
        // Start still holds.
        if (ec) {
            // Reported from the I/O thread like any other outcome.
            asio::post(m_Io->Context(), [self = shared_from_this(), ec] { self->OnConnect(ec); });
            return;
        }
        m_Socket.async_connect(asio::ip::tcp::endpoint(address, port),
                               [self = shared_from_this()](const std::error_code& e) { self->OnConnect(e); });
    }

    bool WaitConnect(int ms) override {
        std::unique_lock lock(m_Mutex);
        // The predicate covers spurious wake-ups and a completion that came before the wait. True
        // means the attempt is over, also by failure or Close, so the caller still has to ask
        // IsConnected.
        return m_ConnectCv.wait_for(lock, std::chrono::milliseconds(ms < 0 ? 0 : ms), [&] { return m_ConnectDone; });
    }

    bool IsConnected() const override { return m_Connected.load(std::memory_order_acquire); }

    void Send(std::vector<uint8_t> bytes) override {
        std::lock_guard lock(m_Mutex);
        if (m_Closed || !IsConnected() || bytes.empty()) return;
        m_WriteQueue.push_back(std::move(bytes));
        if (!m_Writing) WriteFrontLocked();
    }

    // The batches are one stream of bytes to the socket: they go as one buffer.
    void SendBatches(std::vector<uint8_t> bytes, std::span<const size_t>) override { Send(std::move(bytes)); }

    ProbeResult Probe() override {
        std::lock_guard lock(m_Mutex);
        ProbeResult r;
        if (m_Closed || !m_Socket.is_open()) {
            r.errorCode = EBADF;
            return r;
        }
        static constexpr std::array<uint8_t, 8> kZeros{};
        if (m_Writing) {
            // Never beside a write in flight: the probe goes out behind it.
            m_WriteQueue.emplace_back(kZeros.begin(), kZeros.end());
            r.status = ProbeStatus::Sent;
            r.bytes = 8;
            return r;
        }
        ssize_t n = ::send(m_Socket.native_handle(), kZeros.data(), kZeros.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n >= 0) {
            r.status = ProbeStatus::Sent;
            r.bytes = static_cast<int>(n);
            // After a short send, say n = 3, the other 5 zeros are queued so that the stream keeps
            // whole 8-byte probes. The queue is empty here because m_Writing is false, so they go
            // out next.
            if (n < 8) {
                m_WriteQueue.emplace_back(kZeros.begin() + n, kZeros.end());
                WriteFrontLocked();
            }
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            r.status = ProbeStatus::WouldBlock;
            r.errorCode = errno;
        } else {
            r.errorCode = errno;
            m_Connected.store(false, std::memory_order_release);
        }
        return r;
    }

    size_t Available() override {
        std::lock_guard lock(m_Mutex);
        std::error_code ec;
        if (!m_Socket.is_open()) return 0;
        size_t n = m_Socket.available(ec);
        return ec ? 0 : n;
    }

    bool PollReadable(int ms) override {
        int fd = -1;
        {
            std::lock_guard lock(m_Mutex);
            if (m_Closed || !m_Socket.is_open()) return false;
            fd = m_Socket.native_handle();
        }
        pollfd p{fd, POLLIN, 0};
        // poll also counts an error or hang-up as an event, so true does not promise data. A
        // timeout and a failed poll both give false.
        return ::poll(&p, 1, ms) > 0;
    }

    std::string RemoteEndPoint() const override {
        std::lock_guard lock(m_Mutex);
        return m_Remote;
    }

    void Close() override {
        std::lock_guard lock(m_Mutex);
        if (m_Closed) return;
        // A completion that checks this flag from now on returns without calling its handler, so
        // the owner should not wait for an onClosed after its own Close.
        m_Closed = true;
        m_Connected.store(false, std::memory_order_release);
        std::error_code ec;
        if (m_Socket.is_open()) {
            m_Socket.shutdown(asio::ip::tcp::socket::shutdown_both, ec);
            m_Socket.close(ec);
        }
        m_WriteQueue.clear();
        // Releases a WaitConnect still blocked on the attempt that is now given up.
        m_ConnectDone = true;
        m_ConnectCv.notify_all();
    }

private:
    void OnConnect(const std::error_code& ec) {
        bool ok = !ec;
        std::string error = ec ? ec.message() : std::string();
        bool closed = false;
        {
            std::lock_guard lock(m_Mutex);
            closed = m_Closed;
            if (closed) ok = false;
            if (ok) {
                std::error_code e2;
                auto ep = m_Socket.remote_endpoint(e2);
                if (!e2) m_Remote = ep.address().to_string() + ":" + std::to_string(ep.port());
                // Set before onConnect runs, so that handler can already Send.
                m_Connected.store(true, std::memory_order_release);
            }
        }
        // Called with m_Mutex released: a handler that calls Send or Close locks it again, and
        // std::mutex is not recursive.
        if (!closed && m_Handlers.onConnect) m_Handlers.onConnect(ok, error);
        {
            std::lock_guard lock(m_Mutex);
            m_ConnectDone = true;
            // Reading starts only after onConnect has returned, so no onData can come before it.
            if (ok) StartReadLocked();
        }
        m_ConnectCv.notify_all();
    }

    void StartReadLocked() {
        if (m_Closed) return;
        m_Socket.async_read_some(
            asio::buffer(m_ReadBuffer),
            [self = shared_from_this()](const std::error_code& ec, size_t n) { self->OnRead(ec, n); });
    }

    void OnRead(const std::error_code& ec, size_t n) {
        {
            std::lock_guard lock(m_Mutex);
            if (m_Closed) return;
        }
        if (ec || n == 0) {
            m_Connected.store(false, std::memory_order_release);
            bool eof = ec == asio::error::eof || (!ec && n == 0);
            if (m_Handlers.onClosed) m_Handlers.onClosed(eof, eof ? std::string() : ec.message());
            return;
        }
        const bool more = !m_Handlers.onData || m_Handlers.onData(std::span<const uint8_t>(m_ReadBuffer.data(), n));
        std::lock_guard lock(m_Mutex);
        if (more)
            StartReadLocked();
        else
            m_ReadPaused = true;
    }

    void ResumeReading() override {
        asio::post(m_Io->Context(), [self = shared_from_this()] { self->OnResume(); });
    }

    void OnResume() {
        {
            std::lock_guard lock(m_Mutex);
            if (m_Closed || !m_ReadPaused) return;
            m_ReadPaused = false;
        }
        const bool more = !m_Handlers.onData || m_Handlers.onData({});
        std::lock_guard lock(m_Mutex);
        if (more)
            StartReadLocked();
        else
            m_ReadPaused = true;
    }

    void WriteFrontLocked() {
        if (m_Closed || m_WriteQueue.empty()) {
            m_Writing = false;
            return;
        }
        m_Writing = true;
        // Everything queued leaves in one gathered write (up to kGather buffers): a burst of
        // batches costs one system call, not one each. The queue's elements stay where they are
        // while more are appended behind them.
        m_Gather.clear();
        for (const auto& b : m_WriteQueue) {
            if (m_Gather.size() == kGather) break;
            m_Gather.push_back(asio::buffer(b));
        }
        asio::async_write(m_Socket, m_Gather,
                          [self = shared_from_this()](const std::error_code& ec, size_t) { self->OnWrite(ec); });
    }

    void OnWrite(const std::error_code& ec) {
        std::lock_guard lock(m_Mutex);
        if (m_Closed) {
            m_Writing = false;
            return;
        }
        for (size_t i = 0; i < m_Gather.size() && !m_WriteQueue.empty(); ++i) m_WriteQueue.pop_front();
        m_Gather.clear();
        if (ec) {
            m_Connected.store(false, std::memory_order_release);
            m_WriteQueue.clear();
            m_Writing = false;
            return;
        }
        WriteFrontLocked();
    }

    std::shared_ptr<NetIoThread> m_Io;
    asio::ip::tcp::socket m_Socket;
    mutable std::mutex m_Mutex;  // the socket, the write queue and the flags below
    std::condition_variable m_ConnectCv;
    bool m_ConnectDone = false;
    bool m_Closed = false;
    bool m_Writing = false;
    bool m_ReadPaused = false;  // onData asked for a pause; set and read on the I/O thread only
    std::atomic<bool> m_Connected{false};
    Handlers m_Handlers;
    std::deque<std::vector<uint8_t>> m_WriteQueue;
    static constexpr size_t kGather = 64;
    std::vector<asio::const_buffer> m_Gather;  // the buffers of the write in flight (front of the queue)
    std::vector<uint8_t> m_ReadBuffer;
    std::string m_Remote;
};

}  // namespace

// The owner's handle: the session's own handlers keep it alive while operations are pending, so
// the last owner reference going away closes it, which ends them.
struct SessionHandle {
    explicit SessionHandle(size_t readChunk) : session(std::make_shared<AsioTcpSession>(readChunk)) {}
    std::shared_ptr<AsioTcpSession> session;
    ~SessionHandle() { session->Close(); }
};

std::shared_ptr<TcpSession> TcpSession::Create(size_t readChunk) {
    auto handle = std::make_shared<SessionHandle>(readChunk);
    TcpSession* session = handle->session.get();
    return std::shared_ptr<TcpSession>(std::move(handle), session);
}

}  // namespace Engine
