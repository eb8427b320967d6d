#pragma once
// FakeTcpSession: a connection with no socket behind it, for the connect outcomes that a loopback
// server cannot stage on demand (a wait that times out, a completion arriving after it) and for
// send batching frame by frame. The test drives it: it completes the connect, delivers bytes,
// closes from the peer side, and reads the batches the routine sent. Thread-safe.
// Deliver plays the I/O thread: call it from one thread at a time.

#include "engine/net/TcpSession.h"

#include <mutex>

class FakeTcpSession : public Engine::TcpSession {
public:
    // What WaitConnect answers; with completeOnStart the connect completes (ok) inside Start.
    bool waitResult = true;
    bool completeOnStart = true;
    ProbeResult probeResult{ProbeStatus::Sent, 8, 0};

    void Start(const std::string& ipv4, uint16_t port, Handlers handlers) override;
    bool WaitConnect(int) override { return waitResult; }
    bool IsConnected() const override;
    void Send(std::vector<uint8_t> bytes) override;
    ProbeResult Probe() override;
    size_t Available() override { return 0; }
    bool PollReadable(int) override { return false; }
    std::string RemoteEndPoint() const override { return "fake:0"; }
    void ResumeReading() override;
    void Close() override;

    // Driving the peer side.
    void CompleteConnect(bool ok, const std::string& error = "refused");
    // Returns what the routine answered: false pauses reading, and then nothing should be
    // delivered until it resumes (which, here, offers it no bytes at once, on the caller's thread).
    bool Deliver(std::span<const uint8_t> bytes);
    bool ReadingPaused() const;
    int resumes = 0;
    void PeerClose();

    std::vector<std::vector<uint8_t>> Sent() const;
    void ClearSent();
    bool Closed() const;
    int probes = 0;
    std::string address;
    uint16_t port = 0;

private:
    mutable std::mutex m_Lock;
    Handlers m_Handlers;
    bool m_Connected = false;
    bool m_Closed = false;
    bool m_ReadPaused = false;
    std::vector<std::vector<uint8_t>> m_Sent;
};
