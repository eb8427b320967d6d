#pragma once
// TcpSession: one attempt at one IPv4 TCP connection. Asynchronous connect, a receive loop and a
// write chain, all completing on the socket layer's single I/O thread; the owner waits for the
// connect on its own thread with a bound. Each connect attempt gets a new session, so nothing of
// an old attempt (bytes, flags, late completions) can reach a new one.
//
//   auto s = Engine::TcpSession::Create();
//   s->Start("127.0.0.1", 7000, {.onConnect = ..., .onData = ..., .onClosed = ...});
//   if (!s->WaitConnect(5000)) ...;         // the completion did not arrive in time
//   s->Send(bytes);                          // queued behind the write in flight, never overlapping
//
// A receive handler that cannot take more pauses reading (its owner's queue is full); the owner
// resumes it once it has room.
//
// IsConnected() is set by a successful connect and cleared by Close, a failed send or receive and
// the end of the stream. Handlers run on the I/O thread, one at a time; one may still be running
// while Close returns, so owners drop what arrives for an attempt they gave up. Sends use
// MSG_NOSIGNAL: a peer that went away never raises SIGPIPE.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

class TcpSession {
public:
    struct Handlers {
        std::function<void(bool ok, const std::string& error)> onConnect;
        // Returns whether to read on. False pauses reading: nothing more is taken from the socket
        // (so the peer's sends back up in TCP) until ResumeReading.
        std::function<bool(std::span<const uint8_t> bytes)> onData;
        // The stream ended: endOfStream for an orderly close by the peer, else error is the reason.
        std::function<void(bool endOfStream, const std::string& error)> onClosed;
    };
    enum class ProbeStatus { Sent, WouldBlock, Failed };
    struct ProbeResult {
        ProbeStatus status = ProbeStatus::Failed;
        int bytes = 0;
        int errorCode = 0;
    };

    // The most one read takes from the socket. Neither the peer nor the owner can tell the size
    // (the owner cuts frames from whatever arrives); a large one lets a burst of small frames cost
    // one system call and one hand-over per read instead of one per kilobyte.
    static constexpr size_t kReceiveChunk = 64 * 1024;

    virtual ~TcpSession() = default;

    // Begins the connect to a dotted IPv4 address; receiving starts once it succeeds.
    virtual void Start(const std::string& ipv4, uint16_t port, Handlers handlers) = 0;
    // Waits up to ms for the connect completion (its onConnect has returned by then).
    virtual bool WaitConnect(int ms) = 0;
    virtual bool IsConnected() const = 0;
    // Appends the whole buffer to the write chain; dropped when not connected.
    virtual void Send(std::vector<uint8_t> bytes) = 0;
    // Sends the batches bytes[0, ends[0]), bytes[ends[0], ends[1]), ... in order, as Send would
    // one by one, handed over at once: a burst takes the write chain once and leaves in one write.
    virtual void SendBatches(std::vector<uint8_t> bytes, std::span<const size_t> ends) {
        size_t begin = 0;
        for (size_t end : ends) {
            Send(std::vector<uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(begin),
                                      bytes.begin() + static_cast<std::ptrdiff_t>(end)));
            begin = end;
        }
    }
    // The link probe: 8 zero bytes sent without waiting (behind the write chain when a write is in
    // flight); a full send buffer reports WouldBlock.
    virtual ProbeResult Probe() = 0;
    virtual size_t Available() = 0;
    // True when the socket turns readable (or hung up) within ms.
    virtual bool PollReadable(int ms) = 0;
    virtual std::string RemoteEndPoint() const = 0;
    // Ends a pause asked for by onData (any thread; nothing happens while reading goes on). On the
    // I/O thread onData is first called with no bytes, so the owner can pass on what it held back;
    // reading goes on when that call returns true and stays paused otherwise.
    virtual void ResumeReading() = 0;
    // Shuts both directions and closes; idempotent.
    virtual void Close() = 0;

    // A real socket on the I/O thread, reading up to readChunk bytes at a time (at least 1).
    static std::shared_ptr<TcpSession> Create(size_t readChunk = kReceiveChunk);
};

}  // namespace Engine
