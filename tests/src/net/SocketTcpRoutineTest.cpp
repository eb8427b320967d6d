/*
 * Drives the connection routine and its manager frame by frame, mostly against fake sessions, so
 * that timing, chunking and failures are under the test's control. A connect creates a fake
 * session, a frame reports the result, and after that the tests deliver chunks or inspect sent
 * batches between updates. Results gathers the connect and reconnect-try callbacks, while
 * listeners on the bus copy dispatched bodies into received. Most tests have to connect first,
 * since Session() refers to the newest fake and needs one to exist. Some call OnUpdate on the
 * routine directly, to count exactly what one update sends or dispatches.
 */
#include "NetFixture.h"

#include "engine/core/Application.h"
#include "src/base/ArgumentException.h"
#include "src/net/FrameCutter.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

using Quarn::BaseAction;
using Quarn::FrameCutter;
using Quarn::SocketTcpRoutine;

namespace {

using Bytes = std::vector<uint8_t>;

// Both factories return callbacks that capture this object, so it has to stay in place while a
// connection may still report.
struct Results {
    std::vector<bool> connects;
    std::vector<bool> tries;
    BaseAction<bool> OnConnect() {
        return BaseAction<bool>::From([this](bool ok) { connects.push_back(ok); });
    }
    BaseAction<bool> OnTry() {
        return BaseAction<bool>::From([this](bool b) { tries.push_back(b); });
    }
};

struct RoutineTest : ::testing::Test {
    NetFixture fx;
    Results results;
    std::vector<std::pair<uint16_t, Bytes>> received;

    std::shared_ptr<SocketTcpRoutine> Main() { return fx.Socket().MainSocket(); }
    // Refers to the newest session. After a reconnect this is a different object, so tests that
    // still need the old link keep their own pointer to it.
    FakeTcpSession& Session() { return *fx.Sessions().back(); }

    // Connects the main routine to a fake that accepts, and reports the result.
    void ConnectFake(bool withTry = false) {
        fx.UseFakeSessions();
        fx.Socket().ConnectToMainSocket("127.0.0.1", 7000, results.OnConnect(),
                                        withTry ? results.OnTry() : BaseAction<bool>());
        fx.Frame();
    }
    void Listen(uint16_t id) {
        fx.Bus().AddEventListener(id,
                                  Quarn::SocketEvent::OnActionHandler::From([this, id](std::span<const uint8_t> body) {
                                      received.emplace_back(id, Bytes(body.begin(), body.end()));
                                  }));
    }
    // Reading also clears the record, so each call returns just the batches sent since the
    // previous one.
    std::vector<size_t> SentSizes() {
        std::vector<size_t> sizes;
        for (const auto& b : Session().Sent()) sizes.push_back(b.size());
        Session().ClearSent();
        return sizes;
    }
};

}  // namespace

TEST_F(RoutineTest, AddressTextChecks) {
    struct Case {
        const char* text;
        bool ip, domain;
    };
    const std::vector<Case> cases = {
        {"1.2.3.4", true, true},
        {"999.1.1.1", true, true},
        {"1.2.3", false, true},
        {"1.2.3.4\n", false, false},
        {"2001:db8:0:0:0:0:2:1", true, false},
        {"::1", false, false},
        {"a-b.c", false, true},
        {"-a.c", false, false},
        {"a..b", false, false},
        {"example.com.", false, false},
        {"localhost", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SocketTcpRoutine::IsIPAddress(c.text), c.ip);
        EXPECT_EQ(SocketTcpRoutine::IsDomainName(c.text), c.domain);
    }
    // 63 characters is the longest label DNS allows, so the pair sits on both sides of that limit.
    EXPECT_TRUE(SocketTcpRoutine::IsDomainName("a." + std::string(63, 'b')));
    EXPECT_FALSE(SocketTcpRoutine::IsDomainName("a." + std::string(64, 'b')));
}

TEST_F(RoutineTest, BadAddressesFailOnTheNextFrameWithTheirOwnLine) {
    fx.UseFakeSessions();
    struct Case {
        const char* address;
        const char* line;
    };
    // Each entry fails at a different stage: text that is neither form, an IPv6 address, a dotted
    // quad with a number out of range, and a well-formed name that does not resolve. The .invalid
    // ending is reserved, so no real host can answer to it.
    const std::vector<Case> cases = {
        {"not an address!", "IP地址或者域名不合法"},
        {"2001:db8:0:0:0:0:2:1", "IPv4 only"},
        {"999.1.1.1", "not a valid IPv4 address"},
        {"no-such-host.invalid", "域名解析 : no-such-host.invalid failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        results.connects.clear();
        fx.World().Capture().Clear();
        fx.Socket().ConnectToMainSocket(c.address, 7000, results.OnConnect(), {});
        EXPECT_TRUE(results.connects.empty());  // never inside the call
        // The log line is written during the call, although the callback has to wait for the
        // frame.
        EXPECT_TRUE(fx.World().Capture().Contains(c.line));
        fx.Frame();
        EXPECT_EQ(results.connects, std::vector<bool>{false});
        fx.Frame();
        // A second frame must not report the same failure again.
        EXPECT_EQ(results.connects.size(), 1u);
        EXPECT_EQ(fx.Socket().RoutineCount(), 0u);  // a failed routine leaves the list
    }
    // Two attempts before the first is reported: the routine is listed (and ticked) once.
    fx.Socket().ConnectToMainSocket("bad address", 1, {}, {});
    fx.Socket().ConnectToMainSocket("bad address", 1, {}, {});
    EXPECT_EQ(fx.Socket().RoutineCount(), 1u);
    // None of these attempts got as far as creating a session.
    EXPECT_TRUE(fx.Sessions().empty());
}

TEST_F(RoutineTest, TimeOutReportsOneFailureAndALateCompletionIsIgnored) {
    // The fake neither completes the connect nor lets the wait for it succeed, which forces the
    // time-out path inside the call.
    fx.UseFakeSessions([](FakeTcpSession& s) {
        s.completeOnStart = false;
        s.waitResult = false;
    });
    fx.Socket().ConnectToMainSocket("127.0.0.1", 7000, results.OnConnect(), {});
    EXPECT_TRUE(fx.World().Capture().Contains("Connected time out"));
    EXPECT_TRUE(Session().Closed());
    fx.Frame();
    // The old session now claims success and even delivers a frame. Neither may turn the reported
    // failure into a connection or put anything in the queue.
    Session().CompleteConnect(true);
    Session().Deliver(FrameCutter::MakeFrame(5, Bytes{1}));
    for (int i = 0; i < 400; ++i) fx.Frame(0.02f);  // past the per-frame time-out as well
    EXPECT_EQ(results.connects, std::vector<bool>{false});
    EXPECT_EQ(Main()->QueuedFrames(), 0u);
    EXPECT_FALSE(fx.Socket().m_IsConnectToMainSocket);
}

TEST_F(RoutineTest, SendBatchesAndTheirCarriedBudget) {
    ConnectFake();
    ASSERT_EQ(results.connects, std::vector<bool>{true});
    ASSERT_TRUE(fx.Socket().m_IsConnectToMainSocket);
    struct Frame {
        std::vector<size_t> queued;
        std::vector<size_t> sent;
    };
    struct Case {
        const char* name;
        std::vector<Frame> frames;
    };
    // Packets are joined while they fit: three of 300 make 900, and a fourth would make 1200, so
    // it starts the next batch. A packet of 1500 is sent whole by itself. In the last case the one
    // batch of the first frame still counts in the second, which therefore sends four (1 + 4 = 5)
    // and leaves two for the third.
    const std::vector<Case> cases = {
        {"ten of 300", {{std::vector<size_t>(10, 300), {900, 900, 900, 300}}}},
        {"a large packet alone", {{{1500, 300}, {1500, 300}}}},
        {"one per frame", {{{50}, {50}}, {{50}, {50}}, {{50}, {50}}}},
        {"budget carried",
         {{{1000}, {1000}}, {std::vector<size_t>(6, 1000), {1000, 1000, 1000, 1000}}, {{}, {1000, 1000}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The count outlives a case, so it is reset; otherwise the numbers expected here would
        // depend on the case before.
        Main()->m_SendCount = 0;
        SentSizes();
        for (const auto& f : c.frames) {
            // SenAsync queues the bytes as given, which is why the sizes sent equal the sizes
            // queued. SendAsync, used in the next test, puts an id and length header in front.
            for (size_t n : f.queued) Main()->SenAsync(Bytes(n, 1));
            Main()->OnUpdate();
            EXPECT_EQ(SentSizes(), f.sent);
        }
    }
}

// A queue that the budget never lets run dry, fed over many frames: every packet leaves once,
// whole, in order, one batch per packet too large to share one.
TEST_F(RoutineTest, ALongQueueLeavesWholeAndInOrderOverManyFrames) {
    ConnectFake();
    Bytes queued;
    uint32_t next = 0;
    auto queue = [&](int n) {
        for (int i = 0; i < n; ++i, ++next) {
            // 992 bytes and the 8-byte header make a frame of 1000, too large for two to share a
            // batch. The sequence number makes each packet distinct.
            Bytes body(992, uint8_t(next));
            FrameCutter::WriteLE32(body.data(), next);
            Main()->SendAsync(static_cast<int32_t>(next), body);
            auto f = FrameCutter::MakeFrame(static_cast<int32_t>(next), body);
            queued.insert(queued.end(), f.begin(), f.end());
        }
    };
    Bytes sent;
    bool batchesOfOne = true;
    auto collect = [&] {
        for (const auto& b : Session().Sent()) {
            batchesOfOne = batchesOfOne && b.size() == 1000;
            sent.insert(sent.end(), b.begin(), b.end());
        }
        Session().ClearSent();
    };
    for (int frame = 0; frame < 60; ++frame) {
        queue(7);
        Main()->OnUpdate();
        collect();
    }
    // 60 frames queue 7 packets each, 420 in all, and send 5 each, 300 in all, which leaves 120.
    // The 30 frames below could send 150, so the queue runs dry.
    EXPECT_EQ(Main()->QueuedPackets(), 120u);
    for (int frame = 0; frame < 30; ++frame) {
        Main()->OnUpdate();
        collect();
    }
    EXPECT_EQ(Main()->QueuedPackets(), 0u);
    EXPECT_TRUE(batchesOfOne);
    // Comparing the joined bytes catches a lost, repeated, reordered or damaged packet in one
    // check.
    EXPECT_EQ(sent, queued);
}

TEST_F(RoutineTest, ReceiveBudgetAndDispatchByLowSixteenBits) {
    ConnectFake();
    Listen(0x2345);
    // The frame that completed the connect may already have moved the count, so the test starts
    // from a known value.
    Main()->m_ReceiveCount = 0;
    // Only the low 16 bits of the id choose the listener: 0x12345 arrives at the one for 0x2345.
    for (int i = 0; i < 20; ++i) Session().Deliver(FrameCutter::MakeFrame(0x12345, Bytes{uint8_t(i)}));
    std::vector<size_t> perFrame;
    for (int f = 0; f < 4; ++f) {
        size_t before = received.size();
        Main()->OnUpdate();
        perFrame.push_back(received.size() - before);
    }
    // Starting from 0, one update dispatches six frames, and the 20 are spread as 6 + 6 + 6 + 2.
    EXPECT_EQ(perFrame, (std::vector<size_t>{6, 6, 6, 2}));
    for (int i = 0; i < 20; ++i) ASSERT_EQ(received[size_t(i)].second, Bytes{uint8_t(i)});

    // The count carries over idle frames: from 0, the seventh frame takes nothing.
    Main()->m_ReceiveCount = 0;
    for (int f = 0; f < 6; ++f) Main()->OnUpdate();
    Session().Deliver(FrameCutter::MakeFrame(0x2345, {}));
    size_t before = received.size();
    Main()->OnUpdate();
    EXPECT_EQ(received.size(), before);
    // The update that took nothing also started a new count, so the waiting frame goes out now and
    // is delayed by one update, not lost.
    Main()->OnUpdate();
    EXPECT_EQ(received.size(), before + 1);
}

TEST_F(RoutineTest, OversizedFrameClosesTheConnectionLikeAPeerClose) {
    ConnectFake();
    Listen(1);
    // The first length is one byte above 4 MiB. The second wraps to 0 in 32 bits once the 8 header
    // bytes are added, so a sum of that width would look small.
    for (uint32_t length : {(4u << 20) + 1, 0xFFFFFFF8u}) {
        SCOPED_TRACE(length);
        fx.World().Capture().Clear();
        Bytes header(8);
        FrameCutter::WriteLE32(header.data(), 1);
        FrameCutter::WriteLE32(header.data() + 4, length);
        // Only the header is delivered: the length must be refused as soon as it is known, without
        // waiting for a body.
        Session().Deliver(header);
        EXPECT_TRUE(Session().Closed());
        EXPECT_TRUE(fx.World().Capture().Contains("above the limit"));
        // A valid frame on the same session after the refusal must be ignored, because the
        // position in the stream can no longer be relied on.
        Session().Deliver(FrameCutter::MakeFrame(1, {}));
        Main()->OnUpdate();
        EXPECT_TRUE(received.empty());
        // The session is closed now, so the next length needs a new one.
        ConnectFake();
    }
}

TEST_F(RoutineTest, LinkCheckTagsAndTheReconnectTry) {
    struct Case {
        bool withTry;
        std::vector<bool> tries;
    };
    // Runs once without a reconnect-try callback and once with it. The tag and the teardown must
    // be the same in both, and only the recorded tries may differ.
    for (const Case& c : {Case{false, {}}, Case{true, {true}}}) {
        SCOPED_TRACE(c.withTry);
        results.tries.clear();
        ConnectFake(c.withTry);
        fx.Frame(0.6f);
        fx.Frame(0.6f);  // a healthy check
        EXPECT_EQ(Main()->reconnectTag, 0);
        // Set before the peer closes, so the next link check finds a failed probe and not the
        // healthy answer of the fake.
        Session().probeResult = {Engine::TcpSession::ProbeStatus::Failed, 0, 32};
        Session().PeerClose();
        fx.Frame(0.6f);
        fx.Frame(0.6f);
        EXPECT_EQ(Main()->reconnectTag, 2);
        EXPECT_EQ(Main()->Client(), nullptr);  // torn down
        // Three more seconds of frame time on a link that is already torn down.
        for (int i = 0; i < 5; ++i) fx.Frame(0.6f);
        EXPECT_EQ(results.tries, c.tries);  // later failures change nothing
        // The scripts reconnect; the next good check clears the tag.
        ConnectFake(c.withTry);
        fx.Frame(0.6f);
        fx.Frame(0.6f);
        EXPECT_EQ(Main()->reconnectTag, 0);
        EXPECT_EQ(results.tries, c.tries);
    }
}

TEST_F(RoutineTest, PacketsAfterDisConnectWaitForTheNextConnectionAndNoneAfterClose) {
    ConnectFake();
    // Held locally so that the test keeps addressing the same routine through disconnect,
    // reconnect and close.
    auto routine = Main();
    routine->DisConnect();
    routine->SendAsync(9, Bytes{1, 2});
    EXPECT_EQ(routine->QueuedPackets(), 1u);
    routine->Connect("127.0.0.1", 7000, {}, {});
    routine->OnUpdate();
    // The packet queued while there was no link leaves once on the new session, complete with its
    // header.
    ASSERT_EQ(Session().Sent().size(), 1u);
    EXPECT_EQ(Session().Sent()[0], FrameCutter::MakeFrame(9, Bytes{1, 2}));
    routine->Close();
    // DisConnect keeps the routine usable, so packets wait; Close ends it, so this one is dropped
    // and not queued.
    routine->SendAsync(9, Bytes{3});
    EXPECT_EQ(routine->QueuedPackets(), 0u);
}

TEST_F(RoutineTest, ProtoFilesAreReadByPlainFileNameOnly) {
    const auto root = fx.World().DataPath();
    const auto folder = root / "BelmoScript" / "Data" / "ProtoData" / "Proto";
    std::filesystem::create_directories(folder);
    // The temporary streams close at the end of their statements, so the files are complete on
    // disk before they are read.
    std::ofstream(folder / "login.proto") << "syntax = \"proto3\";";
    std::ofstream(folder / "login.proto.bytes") << "ab";
    std::ofstream(root / "secret.txt") << "no";
    Engine::Application::SetDataPath(root.string());
    EXPECT_EQ(Quarn::SocketManager::LoadProtoBufFile("login.proto"), "syntax = \"proto3\";");
    // The binary loader adds .bytes to the name it is given, so the same name yields a different
    // file here.
    EXPECT_EQ(Quarn::SocketManager::LoadProtoBufFileBinary("login.proto"), (Bytes{'a', 'b'}));
    // Four steps up from Proto lead back to the root, where secret.txt exists. The exception
    // therefore comes from the form of the name and not from a missing file, which raises a
    // runtime_error as below.
    for (const char* name : {"../../../../secret.txt", "/etc/passwd", "..", "a/b", ""})
        EXPECT_THROW(Quarn::SocketManager::LoadProtoBufFile(name), Quarn::ArgumentException) << name;
    EXPECT_THROW(Quarn::SocketManager::LoadProtoBufFile("missing.proto"), std::runtime_error);
}

TEST_F(RoutineTest, ConnectAgainFromInsideTheConnectCallback) {
    // The scripts move to another server once the first one answers, and retry a failed connect
    // at once: both call ConnectToMainSocket from inside the connect callback.
    fx.UseFakeSessions();
    std::vector<std::string> order;
    // Captured by copy, so the text lives inside the callback object. At 64 characters it is
    // normally on the heap, and if reconnecting destroyed the running callback, the later substr
    // would read freed memory that a sanitizer can report.
    const std::string tag(64, 'x');  // a capture the callback reads after reconnecting
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        order.clear();
        results.connects.clear();
        auto& socket = fx.Socket();
        socket.ConnectToMainSocket(ok ? "127.0.0.1" : "bad address", 7000,
                                   BaseAction<bool>::From([&, tag](bool result) {
                                       order.push_back("first " + std::to_string(result));
                                       socket.ConnectToMainSocket("127.0.0.2", 7001, results.OnConnect(), {});
                                       order.push_back(tag.substr(0, 4));
                                   }),
                                   {});
        fx.Frame();
        // "xxxx" after "first" shows that the callback ran to its end after the nested connect
        // returned.
        EXPECT_EQ(order, (std::vector<std::string>{"first " + std::to_string(ok), "xxxx"}));
        fx.Frame();
        EXPECT_EQ(results.connects, std::vector<bool>{true});
        EXPECT_TRUE(socket.m_IsConnectToMainSocket);
        // The newest session belongs to the second server, so the nested connect was not undone
        // when the outer callback finished.
        EXPECT_EQ(Session().address, "127.0.0.2");
        fx.Frame();
        EXPECT_EQ(results.connects.size(), 1u);
    }

    // The reconnect try of a dropped link reconnects at once.
    order.clear();
    results.connects.clear();
    auto& socket = fx.Socket();
    socket.ConnectToMainSocket("127.0.0.1", 7000, {}, BaseAction<bool>::From([&, tag](bool) {
                                   socket.ConnectToMainSocket("127.0.0.3", 7002, results.OnConnect(), {});
                                   order.push_back(tag.substr(0, 4));
                               }));
    fx.Frame();
    // The link is up by now; a failed probe and a peer close make the next check drop it and call
    // the try callback.
    Session().probeResult = {Engine::TcpSession::ProbeStatus::Failed, 0, 32};
    Session().PeerClose();
    fx.Frame(0.6f);
    fx.Frame(0.6f);
    EXPECT_EQ(order, std::vector<std::string>{"xxxx"});
    fx.Frame();
    EXPECT_EQ(results.connects, std::vector<bool>{true});
    EXPECT_EQ(Session().address, "127.0.0.3");
}

TEST_F(RoutineTest, TheMainSocketFlagFollowsWhatTheConnectCallbackDid) {
    fx.UseFakeSessions();
    auto& socket = fx.Socket();
    // The flag has to describe the link as it is after the callback returns. Setting it to true
    // unconditionally at that point would be wrong for the last two cases.
    struct Case {
        const char* name;
        std::function<void()> inCallback;
        bool connected;
    };
    const std::vector<Case> cases = {
        {"nothing", [] {}, true},
        {"disconnects", [&] { socket.DisConnect(); }, false},
        {"reconnects to a bad address", [&] { socket.ConnectToMainSocket("bad address", 1, {}, results.OnTry()); },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        results.tries.clear();
        socket.ConnectToMainSocket("127.0.0.1", 7000, BaseAction<bool>::From([&](bool) { c.inCallback(); }),
                                   results.OnTry());
        fx.Frame();
        EXPECT_EQ(socket.m_IsConnectToMainSocket, c.connected);
        // 2.4 seconds of frame time let link checks run. They must neither change the flag nor
        // treat a deliberate disconnect or a failed connect as a lost link.
        for (int i = 0; i < 4; ++i) fx.Frame(0.6f);
        EXPECT_EQ(socket.m_IsConnectToMainSocket, c.connected);
        EXPECT_TRUE(results.tries.empty());  // no link was lost
    }
}

TEST_F(RoutineTest, AFullReceiveQueuePausesReadingUntilDispatchMakesRoom) {
    struct Case {
        const char* name;
        std::vector<size_t> bodies;  // of the frames delivered in one chunk
        uint64_t maxFrames, maxBytes;
        size_t queuedAtOnce;
    };
    // Frames count with their 8-byte header. By bytes, three of 300 make 900 and a fourth would
    // pass 1000, so three are queued. A 2000-byte frame exceeds the bound even alone; it is
    // admitted to an empty queue, since it could otherwise never be delivered.
    const std::vector<Case> cases = {
        {"bound by frames", std::vector<size_t>(10, 1), 4, 1000, 4},
        {"bound by bytes", std::vector<size_t>(5, 292), 100, 1000, 3},  // 300-byte frames
        {"a frame above the byte bound goes alone", {1992, 1992, 1}, 100, 1000, 1},
    };
    Listen(7);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        received.clear();
        fx.Socket().MaxReceiveQueueFrames = c.maxFrames;
        fx.Socket().MaxReceiveQueueBytes = c.maxBytes;
        ConnectFake();
        Bytes chunk;
        std::vector<Bytes> bodies;
        for (size_t i = 0; i < c.bodies.size(); ++i) {
            bodies.emplace_back(c.bodies[i], uint8_t(i));
            auto f = FrameCutter::MakeFrame(7, bodies.back());
            chunk.insert(chunk.end(), f.begin(), f.end());
        }
        // The refused result means reading is to pause. The frames that did not fit are kept for
        // later, as the full comparison below shows.
        EXPECT_FALSE(Session().Deliver(chunk));
        EXPECT_EQ(Main()->QueuedFrames(), c.queuedAtOnce);

        // The per-update budget and the refilling of the queue both limit one update, so several
        // are allowed, with an upper end in case nothing moves.
        for (int f = 0; f < 10 && received.size() < bodies.size(); ++f) Main()->OnUpdate();
        ASSERT_EQ(received.size(), bodies.size());
        for (size_t i = 0; i < bodies.size(); ++i) EXPECT_EQ(received[i].second, bodies[i]);
        EXPECT_FALSE(Session().ReadingPaused());
        EXPECT_GT(Session().resumes, 0);
        const auto load = Main()->ReceiveLoad();
        EXPECT_EQ(load.frames, 0u);
        EXPECT_LE(load.peakFrames, c.maxFrames);
        // The 2000 covers the single oversized frame; in the other cases it is looser than the
        // configured bound.
        EXPECT_LE(load.peakBytes, std::max<uint64_t>(c.maxBytes, 2000));
    }
}

TEST_F(RoutineTest, ClosingTheLinkFreesTheReceiveQueue) {
    const std::vector<std::pair<const char*, std::function<void(SocketTcpRoutine&)>>> closes = {
        {"DisConnect", [](SocketTcpRoutine& r) { r.DisConnect(); }},
        {"Close", [](SocketTcpRoutine& r) { r.Close(); }},
    };
    Listen(7);
    fx.Socket().MaxReceiveQueueFrames = 2;
    for (const auto& [name, close] : closes) {
        SCOPED_TRACE(name);
        received.clear();
        ConnectFake();
        auto routine = Main();
        // Both pointers are kept because the test goes on using the routine and the old session
        // after the link is closed.
        auto session = fx.Sessions().back();
        Bytes chunk;
        for (int i = 0; i < 3; ++i) {
            auto f = FrameCutter::MakeFrame(7, Bytes(100, uint8_t(i)));
            chunk.insert(chunk.end(), f.begin(), f.end());
        }
        EXPECT_FALSE(session->Deliver(chunk));
        // Two of the three frames fill the queue and the third is held back behind it, so closing
        // has to discard both kinds.
        ASSERT_EQ(routine->ReceiveLoad().frames, 2u);

        close(*routine);
        EXPECT_EQ(routine->ReceiveLoad().frames, 0u);
        EXPECT_EQ(routine->ReceiveLoad().bytes, 0u);
        EXPECT_FALSE(session->Deliver(FrameCutter::MakeFrame(7, {})));  // a late chunk of the old link
        for (int f = 0; f < 3; ++f) routine->OnUpdate();
        EXPECT_TRUE(received.empty());
    }
}

TEST_F(RoutineTest, ABodyStaysReadableForTheWholeCallOfAHandlerThatEndsItsLink) {
    // The handler reads its body after closing the link or connecting again: the buffer the view
    // points into lives until the call returns (the sanitizer build checks every read), and the
    // frames behind it belong to the old link, so none of them is dispatched.
    const std::vector<std::pair<const char*, std::function<void()>>> ends = {
        {"DisConnect", [this] { Main()->DisConnect(); }},
        {"connect again", [this] { fx.Socket().ConnectToMainSocket("127.0.0.1", 7000, {}, {}); }},
        {"Close", [this] { Main()->Close(); }},
    };
    for (const auto& [name, end] : ends) {
        SCOPED_TRACE(name);
        // The handler below captures seen and end of this pass by reference, so the one from the
        // previous pass must be off the bus before another frame is dispatched.
        fx.Bus().Dispose();
        ConnectFake();
        std::vector<Bytes> seen;
        fx.Bus().AddEventListener(7, Quarn::SocketEvent::OnActionHandler::From([&](std::span<const uint8_t> body) {
                                      // Copied before the link ends, to be compared with what the
                                      // view shows afterwards.
                                      Bytes before(body.begin(), body.end());
                                      end();
                                      seen.emplace_back(body.begin(), body.end());
                                      EXPECT_EQ(seen.back(), before);
                                  }));
        Bytes chunk;
        for (int i = 0; i < 3; ++i) {
            // The bodies are filled with 1, 2 and 3, so the result tells which of the frames was
            // dispatched.
            auto f = FrameCutter::MakeFrame(7, Bytes(300, uint8_t(i + 1)));
            chunk.insert(chunk.end(), f.begin(), f.end());
        }
        auto session = fx.Sessions().back();
        session->Deliver(chunk);
        Main()->OnUpdate();
        // A second update gives the two remaining frames another chance to come out wrongly, also
        // through the new link in the reconnecting case.
        Main()->OnUpdate();
        EXPECT_EQ(seen, std::vector<Bytes>{Bytes(300, 1)});
    }
}
