/*
 * Connects TcpSession to servers on the loopback interface and checks connecting, ordered sending,
 * receiving, pausing, probing and the end of a link. The session reports through the handlers of a
 * Recorder, which counts in atomics and stores bytes under a lock, so the test's thread can look
 * while handlers run. A test starts the session, waits for the connect and then polls with WaitFor
 * for the effect it expects. The Recorder is declared before the session, so it is destroyed after
 * it.
 */
#include "engine/net/TcpSession.h"
#include "tests/support/LoopbackTcpServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace {

// The condition is tried before the clock, so one that already holds succeeds at once. It runs on
// the test's thread and may read only what handlers change atomically or under the lock.
template <class P>
bool WaitFor(P pred, int ms = 5000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::yield();
    }
    return true;
}

struct Recorder {
    std::mutex lock;
    std::vector<uint8_t> bytes;
    std::atomic<int> connects{0}, failures{0}, eofs{0}, errors{0};
    std::atomic<int> chunks{0}, emptyChunks{0};
    std::atomic<bool> keepReading{true};  // what onData answers
    // The lambdas hold the address of this Recorder, so it must neither move nor go away while the
    // session can still call them.
    Engine::TcpSession::Handlers Handlers() {
        return {.onConnect = [this](bool ok, const std::string&) { ok ? ++connects : ++failures; },
                .onData =
                    [this](std::span<const uint8_t> b) {
                        // The answer is read before the chunk is counted: a test that sees the
                        // count and then changes the answer never changes this call's.
                        const bool more = keepReading.load();
                        // Counted before the bytes are stored: whoever sees the bytes sees the
                        // count too, but not the other way round. An empty span is the offer made
                        // on a resume and not data.
                        b.empty() ? ++emptyChunks : ++chunks;
                        std::lock_guard g(lock);
                        bytes.insert(bytes.end(), b.begin(), b.end());
                        return more;
                    },
                .onClosed = [this](bool eof, const std::string&) { eof ? ++eofs : ++errors; }};
    }
    size_t Size() {
        std::lock_guard g(lock);
        return bytes.size();
    }
};

}  // namespace

TEST(TcpSession, ConnectsSendsInOrderReceivesAndSeesThePeerClose) {
    LoopbackTcpServer server;
    Recorder rec;
    auto s = Engine::TcpSession::Create();
    s->Start("127.0.0.1", server.Port(), rec.Handlers());
    ASSERT_TRUE(s->WaitConnect(5000));
    EXPECT_EQ(rec.connects, 1);
    EXPECT_TRUE(s->IsConnected());
    ASSERT_TRUE(server.WaitForConnections(1));

    // Many sends queued at once go out one after another, never interleaved.
    for (uint32_t i = 0; i < 200; ++i) {
        // Length and content both depend on i (frame 5 has 305 bytes of value 5), so mixed frames
        // fail one of the checks below.
        std::vector<uint8_t> body(300 + i, static_cast<uint8_t>(i));
        s->Send(LoopbackTcpServer::Frame(i, body));
    }
    ASSERT_TRUE(server.WaitForFrames(200));
    auto frames = server.Frames();
    for (uint32_t i = 0; i < 200; ++i) {
        ASSERT_EQ(frames[i].id, i);
        ASSERT_EQ(frames[i].body, std::vector<uint8_t>(300 + i, static_cast<uint8_t>(i)));
    }

    std::vector<uint8_t> big(5000, 7);
    // TCP keeps no message boundaries, so the test waits for the total and not for a number of
    // chunks.
    server.Send(big, {1, 2, 3, 1000});
    ASSERT_TRUE(WaitFor([&] { return rec.Size() == big.size(); }));

    server.CloseClient();
    ASSERT_TRUE(WaitFor([&] { return rec.eofs.load() == 1; }));
    EXPECT_FALSE(s->IsConnected());
    s->Close();
    EXPECT_EQ(s->Probe().status, Engine::TcpSession::ProbeStatus::Failed);
}

TEST(TcpSession, RefusedConnectReportsFailure) {
    uint16_t port = 0;
    {
        LoopbackTcpServer gone;
        // The port number outlives the server, so nobody listens on it when the session connects.
        port = gone.Port();
    }
    Recorder rec;
    auto s = Engine::TcpSession::Create();
    s->Start("127.0.0.1", port, rec.Handlers());
    // True here means that the attempt has ended, not that it succeeded; the failure is told by
    // the handler and by IsConnected.
    ASSERT_TRUE(s->WaitConnect(5000));
    EXPECT_EQ(rec.failures, 1);
    EXPECT_FALSE(s->IsConnected());
}

TEST(TcpSession, ProbeOfALiveLinkSendsEightZeroBytes) {
    LoopbackTcpServer server;
    Recorder rec;
    auto s = Engine::TcpSession::Create();
    s->Start("127.0.0.1", server.Port(), rec.Handlers());
    ASSERT_TRUE(s->WaitConnect(5000));
    auto r = s->Probe();
    EXPECT_EQ(r.status, Engine::TcpSession::ProbeStatus::Sent);
    EXPECT_EQ(r.bytes, 8);
    ASSERT_TRUE(server.WaitForFrames(1));
    // The server reads the eight zero bytes as a frame with id 0 and no body.
    EXPECT_EQ(server.Frames()[0], (RecordedFrame{0, {}}));
}

TEST(TcpSession, ReadingPausedByTheOwnerLeavesTheRestInTheSocketUntilResumed) {
    LoopbackTcpServer server;
    Recorder rec;
    rec.keepReading = false;
    // Reads smaller than what the server sends, so that some is left behind the pause.
    auto s = Engine::TcpSession::Create(1024);
    s->Start("127.0.0.1", server.Port(), rec.Handlers());
    ASSERT_TRUE(s->WaitConnect(5000));
    ASSERT_TRUE(server.WaitForConnections(1));

    std::vector<uint8_t> bytes(6000);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 31);
    server.Send(bytes);
    // One chunk is taken; everything after it stays unread in the socket.
    ASSERT_TRUE(WaitFor([&] { return rec.Size() > 0 && s->Available() == bytes.size() - rec.Size(); }));
    EXPECT_EQ(rec.chunks, 1);
    EXPECT_TRUE(s->IsConnected());

    // A resume first offers the owner nothing; answering false keeps reading paused.
    s->ResumeReading();
    ASSERT_TRUE(WaitFor([&] { return rec.emptyChunks == 1; }));
    EXPECT_EQ(rec.chunks, 1);

    rec.keepReading = true;
    s->ResumeReading();
    s->ResumeReading();  // reading already goes on: no second reader
    ASSERT_TRUE(WaitFor([&] { return rec.Size() == bytes.size(); }));
    EXPECT_EQ(rec.bytes, bytes);
    // One empty offer for each resume that found reading paused: the refused one and the accepted
    // one.
    EXPECT_EQ(rec.emptyChunks, 2);

    server.CloseClient();
    ASSERT_TRUE(WaitFor([&] { return rec.eofs.load() == 1; }));
}
