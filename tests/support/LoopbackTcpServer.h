#pragma once
// LoopbackTcpServer: a TCP server on 127.0.0.1 (a free port) speaking the game-server frame format
// (u32 LE id, u32 LE body length, body), for tests of the connection. It accepts one client at a
// time (a new one replaces the old), records every frame the client sends, sends chosen bytes in
// chosen pieces, closes the client on demand, and can echo what it receives. Waits are bounded by
// wall-clock time and return false when the bound passes.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct RecordedFrame {
    uint32_t id = 0;
    std::vector<uint8_t> body;
    bool operator==(const RecordedFrame&) const = default;
};

class LoopbackTcpServer {
public:
    explicit LoopbackTcpServer(bool echo = false);
    ~LoopbackTcpServer();
    LoopbackTcpServer(const LoopbackTcpServer&) = delete;
    LoopbackTcpServer& operator=(const LoopbackTcpServer&) = delete;

    uint16_t Port() const;

    bool WaitForConnections(int count, int ms = 5000);
    int Connections() const;
    // Writes bytes to the current client, one write per piece (pieces: sizes, the rest goes last).
    void Send(std::span<const uint8_t> bytes, const std::vector<size_t>& pieces = {});
    void SendFrame(uint32_t id, std::span<const uint8_t> body);
    // Starts writing bytes to the current client without waiting for them to be taken: the
    // writes go on in the background as fast as the client reads. BytesWritten() is the progress.
    void SendInBackground(std::vector<uint8_t> bytes);
    size_t BytesWritten() const;
    void CloseClient();
    // Stops accepting (the port stays bound, so connects are left unanswered or refused).
    void StopAccepting();

    std::vector<RecordedFrame> Frames() const;
    bool WaitForFrames(size_t count, int ms = 5000) const;
    size_t BytesReceived() const;
    // Received byte counts, one entry per read the server made.
    std::vector<size_t> Reads() const;

    static std::vector<uint8_t> Frame(uint32_t id, std::span<const uint8_t> body);

private:
    struct Impl;
    std::shared_ptr<Impl> m_Impl;
};
