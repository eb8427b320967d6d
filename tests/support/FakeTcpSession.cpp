/*
 * Plays a TCP connection in memory: the state sits in fields guarded by m_Lock, and calls made by
 * the test take the network's place by running the stored Handlers. Until Start has stored them,
 * the driving calls reach no callback. Each callback is copied under the lock and run after it is
 * released, on the calling thread, so it may itself call Send, Probe or Close without deadlock.
 */
#include "tests/support/FakeTcpSession.h"

void FakeTcpSession::Start(const std::string& ipv4, uint16_t p, Handlers handlers) {
    {
        std::lock_guard g(m_Lock);
        m_Handlers = std::move(handlers);
        address = ipv4;
        port = p;
    }
    // Kept outside the block above because CompleteConnect takes m_Lock again, and a std::mutex
    // cannot be locked twice by one thread.
    if (completeOnStart) CompleteConnect(true);
}

bool FakeTcpSession::IsConnected() const {
    std::lock_guard g(m_Lock);
    return m_Connected;
}

void FakeTcpSession::Send(std::vector<uint8_t> bytes) {
    std::lock_guard g(m_Lock);
    if (m_Connected) m_Sent.push_back(std::move(bytes));
}

Engine::TcpSession::ProbeResult FakeTcpSession::Probe() {
    std::lock_guard g(m_Lock);
    ++probes;
    return probeResult;
}

void FakeTcpSession::Close() {
    std::lock_guard g(m_Lock);
    m_Closed = true;
    m_Connected = false;
}

void FakeTcpSession::CompleteConnect(bool ok, const std::string& error) {
    Handlers h;
    {
        std::lock_guard g(m_Lock);
        // After Close, m_Connected stays false, yet onConnect still runs below: this stages a late
        // completion.
        if (!m_Closed) m_Connected = ok;
        h = m_Handlers;
    }
    if (h.onConnect) h.onConnect(ok, ok ? std::string() : error);
}

bool FakeTcpSession::Deliver(std::span<const uint8_t> bytes) {
    Handlers h;
    {
        std::lock_guard g(m_Lock);
        h = m_Handlers;
    }
    // With no onData handler the answer counts as true, so reading is not paused.
    const bool more = !h.onData || h.onData(bytes);
    std::lock_guard g(m_Lock);
    m_ReadPaused = !more;
    return more;
}

void FakeTcpSession::ResumeReading() {
    {
        std::lock_guard g(m_Lock);
        ++resumes;
        if (m_Closed || !m_ReadPaused) return;
    }
    // The empty span only asks the handler again; its answer sets m_ReadPaused anew, so reading
    // may stay paused.
    Deliver({});
}

bool FakeTcpSession::ReadingPaused() const {
    std::lock_guard g(m_Lock);
    return m_ReadPaused;
}

void FakeTcpSession::PeerClose() {
    Handlers h;
    {
        std::lock_guard g(m_Lock);
        m_Connected = false;
        h = m_Handlers;
    }
    if (h.onClosed) h.onClosed(true, "");
}

std::vector<std::vector<uint8_t>> FakeTcpSession::Sent() const {
    std::lock_guard g(m_Lock);
    return m_Sent;
}

void FakeTcpSession::ClearSent() {
    std::lock_guard g(m_Lock);
    m_Sent.clear();
}

bool FakeTcpSession::Closed() const {
    std::lock_guard g(m_Lock);
    return m_Closed;
}
