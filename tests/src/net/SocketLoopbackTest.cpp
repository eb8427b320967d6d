// The game-server connection over real loopback sockets (these also run under the thread
// sanitizer in CI).
#include "NetFixture.h"

#include "src/net/FrameCutter.h"
#include "tests/support/LoopbackTcpServer.h"

#include <gtest/gtest.h>

using Quarn::BaseAction;
using Quarn::FrameCutter;

namespace {

using Bytes = std::vector<uint8_t>;

// Collects what the callbacks report, in call order. The callbacks capture the fixture itself, so
// the lists stay valid however many frames pass before a result arrives.
struct LoopbackTest : ::testing::Test {
    NetFixture fx;
    LoopbackTcpServer server;
    std::vector<bool> connects;
    std::vector<bool> tries;
    std::vector<std::pair<uint16_t, Bytes>> received;

    void Connect(uint16_t port, bool withTry = true) {
        fx.Socket().ConnectToMainSocket(
            "127.0.0.1", port, BaseAction<bool>::From([this](bool ok) { connects.push_back(ok); }),
            withTry ? BaseAction<bool>::From([this](bool b) { tries.push_back(b); }) : BaseAction<bool>());
    }
    void Listen(uint16_t id) {
        fx.Bus().AddEventListener(id,
                                  Quarn::SocketEvent::OnActionHandler::From([this, id](std::span<const uint8_t> body) {
                                      // The span is a view into the receive buffer and is only
                                      // good for the length of the call, so the bytes are copied.
                                      received.emplace_back(id, Bytes(body.begin(), body.end()));
                                  }));
    }
};

}  // namespace

TEST_F(LoopbackTest, ConnectExchangeFramesAndDisconnect) {
    Listen(2);
    Connect(server.Port());
    // The result is handed over by a frame, not from inside the connect call.
    EXPECT_TRUE(connects.empty());
    fx.Frame();
    ASSERT_EQ(connects, std::vector<bool>{true});
    ASSERT_TRUE(server.WaitForConnections(1));

    // Id 2 with the body 08 07 is a Welcome message whose pid is 7.
    server.Send(LoopbackTcpServer::Frame(2, Bytes{8, 7}), {3, 2});
    ASSERT_TRUE(fx.FramesUntil([&] { return !received.empty(); }));
    EXPECT_EQ(received[0], (std::pair<uint16_t, Bytes>{2, Bytes{8, 7}}));

    // Each body is filled with its own index, so a lost, merged or swapped frame shows up in the
    // comparison.
    for (int i = 0; i < 30; ++i) fx.Socket().SendAsync(3, Bytes(100, uint8_t(i)));
    ASSERT_TRUE(fx.FramesUntil([&] { return server.Frames().size() >= 30; }));
    auto frames = server.Frames();
    for (int i = 0; i < 30; ++i) ASSERT_EQ(frames[size_t(i)], (RecordedFrame{3, Bytes(100, uint8_t(i))}));

    fx.Socket().DisConnect();
    EXPECT_EQ(fx.Socket().MainSocket(), nullptr);
    EXPECT_TRUE(fx.World().Capture().Contains("DisConnect .........."));
}

TEST_F(LoopbackTest, RefusedConnectFailsOnTheNextFrame) {
    uint16_t port = 0;
    {
        // The inner scope destroys this server before the connect, which leaves a port number with
        // nobody listening on it.
        LoopbackTcpServer gone;
        port = gone.Port();
    }
    Connect(port);
    fx.Frame();
    EXPECT_EQ(connects, std::vector<bool>{false});
}

TEST_F(LoopbackTest, ReconnectAfterAHalfFrameStartsClean) {
    Listen(5);
    Connect(server.Port());
    fx.Frame();
    ASSERT_TRUE(server.WaitForConnections(1));
    auto frame = LoopbackTcpServer::Frame(5, Bytes(40, 1));
    // The frame is 8 header bytes plus 40 of body, so 20 bytes cover the header and 12 body bytes,
    // and 28 are still owed. If they were still expected after the reconnect, the 9-byte and
    // 8-byte frames sent there would be swallowed as the rest of this body and nothing would be
    // dispatched.
    server.Send(Bytes(frame.begin(), frame.begin() + 20));  // half a frame, then the peer goes
    server.CloseClient();
    ASSERT_TRUE(fx.FramesUntil([&] { return !fx.Socket().MainSocket()->Client()->IsConnected(); }));

    Connect(server.Port());
    fx.Frame();
    ASSERT_EQ(connects, (std::vector<bool>{true, true}));
    ASSERT_TRUE(server.WaitForConnections(2));
    server.Send(LoopbackTcpServer::Frame(5, Bytes{9}));
    server.Send(LoopbackTcpServer::Frame(5, {}));
    ASSERT_TRUE(fx.FramesUntil([&] { return received.size() >= 2; }));
    EXPECT_EQ(received, (std::vector<std::pair<uint16_t, Bytes>>{{5, Bytes{9}}, {5, {}}}));
}

TEST_F(LoopbackTest, PeerCloseIsFoundByTheLinkCheckAndRaisesOneReconnectTry) {
    Connect(server.Port());
    fx.Frame();
    ASSERT_TRUE(server.WaitForConnections(1));
    server.CloseClient();
    ASSERT_TRUE(fx.FramesUntil([&] { return !tries.empty(); }, 0.25f));
    EXPECT_EQ(fx.Socket().MainSocket()->reconnectTag, 2);
    // Two more seconds of frame time, in which further link checks must not raise a second try.
    for (int i = 0; i < 8; ++i) fx.Frame(0.25f);
    EXPECT_EQ(tries, std::vector<bool>{true});
}

TEST_F(LoopbackTest, AFloodIsHeldAtTheQueueBoundByBackPressureAndArrivesWhole) {
    auto& socket = fx.Socket();
    socket.MaxReceiveQueueFrames = 32;
    socket.MaxReceiveQueueBytes = 64 * 1024;
    // Every fifth frame is empty (id 8); the others carry their number first (id 9), and sizes run
    // from a 12-byte frame to several reads' worth.
    auto bodySize = [](uint32_t n) { return n % 3 == 0 ? size_t{4} : 4 + size_t(n) * 7919 % 6000; };
    uint32_t next = 0;
    bool inOrder = true;
    fx.Bus().AddEventListener(8, Quarn::SocketEvent::OnActionHandler::From([&](std::span<const uint8_t> body) {
                                  inOrder = inOrder && next % 5 == 0 && body.empty();
                                  ++next;
                              }));
    fx.Bus().AddEventListener(9, Quarn::SocketEvent::OnActionHandler::From([&](std::span<const uint8_t> body) {
                                  // The size comparison comes first because bodySize is at least
                                  // 4, which makes the four-byte read that follows valid. The last
                                  // byte is checked only in longer bodies: in a 4-byte body the
                                  // number has overwritten the whole fill.
                                  inOrder = inOrder && body.size() == bodySize(next) &&
                                            FrameCutter::ReadLE32(body.data()) == next &&
                                            (body.size() == 4 || body.back() == uint8_t(next));
                                  ++next;
                              }));
    Connect(server.Port());
    fx.Frame();
    ASSERT_EQ(connects, std::vector<bool>{true});
    ASSERT_TRUE(server.WaitForConnections(1));
    auto routine = socket.MainSocket();

    // Far more than the bound, and than the two sockets' buffers can hold.
    Bytes flood;
    uint32_t count = 0;
    for (; flood.size() < (64u << 20); ++count) {
        Bytes body;
        if (count % 5 != 0) {
            // Number 1 gets 4 + 7919 % 6000 = 1923 bytes and number 3 just the 4 of its number.
            // The largest possible frame is 6011 bytes, far below the 64 KiB bound, so no frame
            // here needs the exception for a single oversized one.
            body.assign(bodySize(count), uint8_t(count));
            FrameCutter::WriteLE32(body.data(), count);
        }
        auto f = LoopbackTcpServer::Frame(count % 5 == 0 ? 8 : 9, body);
        flood.insert(flood.end(), f.begin(), f.end());
    }
    // Taken before the move, which gives the buffer away.
    const size_t total = flood.size();
    server.SendInBackground(std::move(flood));

    // Nothing is dispatched yet: the queue fills, reading stops, and the server's bytes back up
    // into the sockets instead of the host's memory.
    auto within = [&](const Quarn::SocketTcpRoutine::ReceiveQueueLoad& l) {
        return l.frames <= 32 && l.bytes <= 64 * 1024;
    };
    ASSERT_TRUE(NetFixture::WaitFor([&] { return routine->ReceiveLoad().paused; }));
    // Unread bytes in the socket show that reading has really stopped, not merely that the flag
    // was set.
    ASSERT_TRUE(NetFixture::WaitFor([&] { return routine->Client()->Available() > 0; }));
    EXPECT_TRUE(within(routine->ReceiveLoad()));
    EXPECT_LT(server.BytesWritten(), total);

    socket.MaxReceiveCount = 1000;  // drain quickly
    bool stayedWithin = true;
    ASSERT_TRUE(fx.FramesUntil(
        [&] {
            stayedWithin = stayedWithin && within(routine->ReceiveLoad());
            // Stops at the first wrong frame too, so the check below reports its position without
            // waiting for the whole flood.
            return next == count || !inOrder;
        },
        0, 120000));
    EXPECT_TRUE(inOrder) << "frame " << next;
    EXPECT_TRUE(stayedWithin);
    EXPECT_EQ(server.BytesWritten(), total);
    const auto load = routine->ReceiveLoad();
    EXPECT_EQ(load.frames, 0u);
    // The peaks also cover moments between two frames, which the sampling in the loop above cannot
    // see.
    EXPECT_LE(load.peakFrames, 32u);
    EXPECT_LE(load.peakBytes, 64u * 1024);

    // Fill it again, then drop the link: the frames waiting go with it.
    Bytes more;
    for (int i = 0; i < 200; ++i) {
        auto f = LoopbackTcpServer::Frame(8, {});
        more.insert(more.end(), f.begin(), f.end());
    }
    server.SendInBackground(std::move(more));
    // 200 empty frames are only 1600 bytes, so it is the bound of 32 frames that pauses reading
    // this time.
    ASSERT_TRUE(NetFixture::WaitFor([&] { return routine->ReceiveLoad().paused; }));
    socket.DisConnect();
    // The routine is read through the pointer taken earlier, because MainSocket() is null after
    // DisConnect.
    EXPECT_EQ(routine->ReceiveLoad().frames, 0u);
    EXPECT_EQ(routine->ReceiveLoad().bytes, 0u);
    const uint32_t dispatched = next;
    // With a budget of 1000 these frames would dispatch leftovers at once, so an unchanged counter
    // means the queue was really dropped.
    for (int i = 0; i < 5; ++i) fx.Frame();
    EXPECT_EQ(next, dispatched);
}
