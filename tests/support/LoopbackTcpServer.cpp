/*
 * Runs one io_context on its own thread, where accepting, reading and writing take place; the
 * test's calls post work to it or read recorded results under a lock. Received bytes pass from the
 * read buffer into pending, and whole frames are cut from there into frames. Each recorded change
 * signals a condition variable, on which the WaitFor calls sleep. Handlers hold a shared pointer
 * to the state, so it outlives the operations still pending.
 */
#include "tests/support/LoopbackTcpServer.h"

#include <asio.hpp>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

struct LoopbackTcpServer::Impl : std::enable_shared_from_this<LoopbackTcpServer::Impl> {
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor{io};
    std::thread thread;
    bool echo = false;

    mutable std::mutex lock;
    mutable std::condition_variable changed;
    std::shared_ptr<asio::ip::tcp::socket> client;
    int connections = 0;
    // Received bytes that do not yet make a whole frame; a frame may arrive over several reads.
    std::vector<uint8_t> pending;
    std::vector<RecordedFrame> frames;
    std::vector<size_t> reads;
    // This total and the records above run over the server's whole life; a new client does not
    // reset them.
    size_t received = 0;
    size_t written = 0;  // by SendInBackground
    std::array<uint8_t, 4096> buffer{};

    void Accept() {
        acceptor.async_accept([self = shared_from_this()](const std::error_code& ec, asio::ip::tcp::socket s) {
            if (ec) return;
            // Turns off Nagle's algorithm, which could hold back a small piece and join it to the
            // next, undoing the splits asked of Send.
            s.set_option(asio::ip::tcp::no_delay(true));
            auto sock = std::make_shared<asio::ip::tcp::socket>(std::move(s));
            {
                std::lock_guard g(self->lock);
                if (self->client) {
                    std::error_code e;
                    self->client->close(e);
                }
                self->client = sock;
                // Half a frame from the old client must not be joined to the new client's first
                // bytes.
                self->pending.clear();
                ++self->connections;
            }
            self->changed.notify_all();
            self->Read(sock);
            self->Accept();
        });
    }

    // Sends data from offset at onwards, one write at a time, each completion starting the next.
    // The chain ends when all is sent or a write fails, as when the client is closed. Holding sock
    // and data in the handler keeps both alive until then.
    void WriteOn(const std::shared_ptr<asio::ip::tcp::socket>& sock, std::shared_ptr<std::vector<uint8_t>> data,
                 size_t at) {
        constexpr size_t kPiece = 64 * 1024;
        if (at >= data->size()) return;
        const size_t n = std::min(kPiece, data->size() - at);
        sock->async_write_some(asio::buffer(data->data() + at, n),
                               [self = shared_from_this(), sock, data, at](const std::error_code& ec, size_t done) {
                                   if (ec) return;
                                   {
                                       std::lock_guard g(self->lock);
                                       self->written += done;
                                   }
                                   self->changed.notify_all();
                                   // A write may take fewer than n bytes, so the next one starts
                                   // after what was really taken, not after the whole piece.
                                   self->WriteOn(sock, data, at + done);
                               });
    }

    void Read(const std::shared_ptr<asio::ip::tcp::socket>& sock) {
        sock->async_read_some(
            asio::buffer(buffer), [self = shared_from_this(), sock](const std::error_code& ec, size_t n) {
                if (ec) return;
                {
                    std::lock_guard g(self->lock);
                    // A read that completed just before its client was replaced can still arrive
                    // here; its bytes belong to no current client and are dropped.
                    if (sock != self->client) return;
                    self->received += n;
                    self->reads.push_back(n);
                    self->pending.insert(self->pending.end(), self->buffer.begin(), self->buffer.begin() + n);
                    size_t pos = 0;
                    // Cuts off as many whole frames as there are. With 15 bytes pending and a
                    // first body of 3, one frame of 11 bytes is taken, and the 4 bytes left, too
                    // few for a header, stay for the next read.
                    while (self->pending.size() - pos >= 8) {
                        auto le = [&](size_t at) {
                            // Each byte is widened to uint32_t before the shift, so a top byte of
                            // 128 or more does not shift into an int's sign bit.
                            return uint32_t{self->pending[at]} | uint32_t{self->pending[at + 1]} << 8 |
                                   uint32_t{self->pending[at + 2]} << 16 | uint32_t{self->pending[at + 3]} << 24;
                        };
                        uint32_t id = le(pos), len = le(pos + 4);
                        // The loop condition ensures at least 8 bytes, so this subtraction cannot
                        // wrap, and even a huge len just means waiting for more.
                        if (self->pending.size() - pos - 8 < len) break;
                        RecordedFrame f;
                        f.id = id;
                        f.body.assign(self->pending.begin() + pos + 8, self->pending.begin() + pos + 8 + len);
                        self->frames.push_back(std::move(f));
                        pos += 8 + len;
                    }
                    self->pending.erase(self->pending.begin(), self->pending.begin() + pos);
                }
                self->changed.notify_all();
                if (self->echo) {
                    auto copy = std::make_shared<std::vector<uint8_t>>(self->buffer.begin(), self->buffer.begin() + n);
                    asio::write(*sock, asio::buffer(*copy));
                }
                // The next read starts only now because it overwrites buffer, which the steps
                // above still use.
                self->Read(sock);
            });
    }
};

LoopbackTcpServer::LoopbackTcpServer(bool echo) : m_Impl(std::make_shared<Impl>()) {
    m_Impl->echo = echo;
    // Port 0 lets the system pick a free port; Port() reads back which one.
    asio::ip::tcp::endpoint ep(asio::ip::make_address_v4("127.0.0.1"), 0);
    m_Impl->acceptor.open(ep.protocol());
    m_Impl->acceptor.set_option(asio::socket_base::reuse_address(true));
    m_Impl->acceptor.bind(ep);
    m_Impl->acceptor.listen();
    // An accept must be pending before the thread starts, since run() returns as soon as it has no
    // work.
    m_Impl->Accept();
    m_Impl->thread = std::thread([impl = m_Impl.get()] { impl->io.run(); });
}

LoopbackTcpServer::~LoopbackTcpServer() {
    // Closing everything ends the pending operations; run() then returns by itself, so no handler
    // (each holds the server state) is left behind.
    asio::post(m_Impl->io, [impl = m_Impl.get()] {
        std::error_code ec;
        impl->acceptor.close(ec);
        std::lock_guard g(impl->lock);
        if (impl->client) impl->client->close(ec);
        impl->client.reset();
    });
    if (m_Impl->thread.joinable()) m_Impl->thread.join();
}

uint16_t LoopbackTcpServer::Port() const {
    return m_Impl->acceptor.local_endpoint().port();
}

// Counts connections ever accepted, not those open now: after a reconnect the count is 2, though
// one client remains.
bool LoopbackTcpServer::WaitForConnections(int count, int ms) {
    std::unique_lock g(m_Impl->lock);
    return m_Impl->changed.wait_for(g, std::chrono::milliseconds(ms), [&] { return m_Impl->connections >= count; });
}

int LoopbackTcpServer::Connections() const {
    std::lock_guard g(m_Impl->lock);
    return m_Impl->connections;
}

// Blocks until the io thread has done the writes, which is why it may capture the local promise by
// reference. With no client connected nothing is written and the call still returns.
void LoopbackTcpServer::Send(std::span<const uint8_t> bytes, const std::vector<size_t>& pieces) {
    auto data = std::make_shared<std::vector<uint8_t>>(bytes.begin(), bytes.end());
    std::promise<void> done;
    auto finished = done.get_future();
    asio::post(m_Impl->io, [impl = m_Impl, data, pieces, &done] {
        std::shared_ptr<asio::ip::tcp::socket> sock;
        {
            std::lock_guard g(impl->lock);
            sock = impl->client;
        }
        if (sock) {
            std::error_code ec;
            size_t at = 0;
            for (size_t p : pieces) {
                // Pieces are clamped to what is left: 10 bytes with pieces {3, 4} go out as 3, 4
                // and 3, and with {8, 5} as 8 and 2. Pieces of size 0 are skipped.
                p = std::min(p, data->size() - at);
                if (p == 0) continue;
                asio::write(*sock, asio::buffer(data->data() + at, p), ec);
                at += p;
            }
            if (at < data->size()) asio::write(*sock, asio::buffer(data->data() + at, data->size() - at), ec);
        }
        done.set_value();
    });
    finished.wait();
}

void LoopbackTcpServer::SendFrame(uint32_t id, std::span<const uint8_t> body) {
    auto f = Frame(id, body);
    Send(f);
}

// Returns without waiting, so the bytes are moved into shared storage that lasts as long as the
// writes. This is for a client that reads slowly or not at all, where Send would block.
void LoopbackTcpServer::SendInBackground(std::vector<uint8_t> bytes) {
    auto data = std::make_shared<std::vector<uint8_t>>(std::move(bytes));
    asio::post(m_Impl->io, [impl = m_Impl, data] {
        std::shared_ptr<asio::ip::tcp::socket> sock;
        {
            std::lock_guard g(impl->lock);
            sock = impl->client;
        }
        if (sock) impl->WriteOn(sock, data, 0);
    });
}

size_t LoopbackTcpServer::BytesWritten() const {
    std::lock_guard g(m_Impl->lock);
    return m_Impl->written;
}

// Returns once the socket is closed and forgotten, so a Send that follows finds no client unless a
// new one has connected.
void LoopbackTcpServer::CloseClient() {
    std::promise<void> done;
    auto finished = done.get_future();
    asio::post(m_Impl->io, [impl = m_Impl, &done] {
        std::lock_guard g(impl->lock);
        if (impl->client) {
            std::error_code ec;
            impl->client->shutdown(asio::ip::tcp::socket::shutdown_both, ec);
            impl->client->close(ec);
            impl->client.reset();
        }
        done.set_value();
    });
    finished.wait();
}

void LoopbackTcpServer::StopAccepting() {
    std::promise<void> done;
    auto finished = done.get_future();
    asio::post(m_Impl->io, [impl = m_Impl, &done] {
        std::error_code ec;
        // Cancelling ends the pending accept with an error, on which its handler returns without
        // starting another. The current client is left connected.
        impl->acceptor.cancel(ec);
        done.set_value();
    });
    finished.wait();
}

std::vector<RecordedFrame> LoopbackTcpServer::Frames() const {
    std::lock_guard g(m_Impl->lock);
    return m_Impl->frames;
}

// Counts all frames since the server started, so a wait for the next frame needs the earlier ones
// added in.
bool LoopbackTcpServer::WaitForFrames(size_t count, int ms) const {
    std::unique_lock g(m_Impl->lock);
    return m_Impl->changed.wait_for(g, std::chrono::milliseconds(ms), [&] { return m_Impl->frames.size() >= count; });
}

// Includes the 8-byte headers and any unfinished frame, so it can exceed the sum of the recorded
// bodies.
size_t LoopbackTcpServer::BytesReceived() const {
    std::lock_guard g(m_Impl->lock);
    return m_Impl->received;
}

// An entry is at most the size of buffer, 4096, so a larger batch from the client shows up as
// several reads.
std::vector<size_t> LoopbackTcpServer::Reads() const {
    std::lock_guard g(m_Impl->lock);
    return m_Impl->reads;
}

// Writes both header numbers lowest byte first: id 0x0102 with a 3-byte body gives 02 01 00 00 03
// 00 00 00, then the body, 11 bytes in all.
std::vector<uint8_t> LoopbackTcpServer::Frame(uint32_t id, std::span<const uint8_t> body) {
    std::vector<uint8_t> f(8 + body.size());
    for (int i = 0; i < 4; ++i) {
        f[i] = static_cast<uint8_t>(id >> (8 * i));
        f[4 + i] = static_cast<uint8_t>(body.size() >> (8 * i));
    }
    std::copy(body.begin(), body.end(), f.begin() + 8);
    return f;
}
