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

// The callbacks only append to these vectors. Tests step frames and then compare whole vectors,
// which also catches a callback that runs twice.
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
    // A null body is stored as an empty one, so the tests do not tell the two apart.
    void Listen(uint16_t id) {
        fx.Bus().AddEventListener(id, Quarn::SocketEvent::OnActionHandler::From([this, id](const Bytes* body) {
                                      received.emplace_back(id, body ? *body : Bytes());
                                  }));
    }
};

}  // namespace

TEST_F(LoopbackTest, ConnectExchangeFramesAndDisconnect) {
    Listen(2);
    Connect(server.Port());
    // The result waits for the next frame even when the loopback connect has already finished.
    EXPECT_TRUE(connects.empty());
    fx.Frame();
    ASSERT_EQ(connects, std::vector<bool>{true});
    ASSERT_TRUE(server.WaitForConnections(1));

    server.Send(LoopbackTcpServer::Frame(2, Bytes{8, 7}), {3, 2});
    ASSERT_TRUE(fx.FramesUntil([&] { return !received.empty(); }));
    EXPECT_EQ(received[0], (std::pair<uint16_t, Bytes>{2, Bytes{8, 7}}));

    // All thirty packets are queued before a frame runs, so they may leave in shared batches. The
    // fill byte equals the index, which exposes a lost, merged or reordered packet.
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
        // The server lives only in this scope, so its port was real but has no listener left when
        // the connect is made.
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
    server.Send(Bytes(frame.begin(), frame.begin() + 20));  // half a frame, then the peer goes
    server.CloseClient();
    ASSERT_TRUE(fx.FramesUntil([&] { return !fx.Socket().MainSocket()->Client()->IsConnected(); }));

    Connect(server.Port());
    fx.Frame();
    ASSERT_EQ(connects, (std::vector<bool>{true, true}));
    ASSERT_TRUE(server.WaitForConnections(2));
    // If the 20 old bytes were still buffered, these new bytes would be read as the rest of the
    // old frame. The empty frame after it shows that a zero-length body is dispatched as well.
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
    // Frames of 0.25 s move game time on for the link check; the default dt of 0 would leave it
    // standing still.
    ASSERT_TRUE(fx.FramesUntil([&] { return !tries.empty(); }, 0.25f));
    EXPECT_EQ(fx.Socket().MainSocket()->reconnectTag, 2);
    // Two more seconds of game time give later checks the chance to raise a second try.
    for (int i = 0; i < 8; ++i) fx.Frame(0.25f);
    EXPECT_EQ(tries, std::vector<bool>{true});
}
