// The game-server connection and the HTTP client, each beside a baseline in the same run:
//  - cutting many small frames from a buffer, against a bare scan of the same headers;
//  - loopback round trips of frames through the socket manager (per-frame budgets included), with
//    frames run back to back and in the host's own 60-frames-a-second loop, against a raw Asio
//    client echoing the same frames, each with reads of 1 KiB and of the connection's size;
//  - a stream of small frames from a loopback server received through the socket manager up to
//    the socket bus (allocations per frame counted after a warm-up pass), against a raw Asio
//    reader cutting the same frames from the same stream, each with reads of 1 KiB and of the
//    connection's size;
//  - one 1 MiB GET from the loopback server through the frame-pumped client, against libcurl's
//    easy interface alone.
#include "bench/support/AllocationCount.h"
#include "engine/core/Console.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "src/core/EventManager.h"
#include "src/entry/GameEntry.h"
#include "src/net/FrameCutter.h"
#include "src/net/SocketManager.h"
#include "src/net/SocketTcpRoutine.h"
#include "src/resources/PoolManager.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/LoopbackTcpServer.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <asio.hpp>

namespace {

using Bytes = std::vector<uint8_t>;

// Joins whole frames of an 8-byte header and the body. With 10,000 bodies of 16 bytes that is
// 10,000 * 24 = 240,000 bytes. The fill byte is the index modulo 256.
Bytes ManyFrames(int count, size_t body) {
    Bytes out;
    for (int i = 0; i < count; ++i) {
        auto f = Quarn::FrameCutter::MakeFrame(i, Bytes(body, uint8_t(i)));
        out.insert(out.end(), f.begin(), f.end());
    }
    return out;
}

void BM_FrameCutter_SmallFrames(benchmark::State& state) {
    const Bytes stream = ManyFrames(10000, 16);
    size_t frames = 0;
    for (auto _ : state) {
        // A new cutter for each pass, so no leftover bytes from the pass before can shift the
        // frame boundaries.
        Quarn::FrameCutter cutter(4u << 20);
        // 1024 bytes hold 42 frames of 24 bytes and 16 bytes of the next, so chunks regularly end
        // inside a frame and the cutter has to carry the rest over to the next Append.
        for (size_t at = 0; at < stream.size(); at += 1024) {
            // The last chunk is shorter: 240,000 bytes leave 384 after 234 full ones.
            size_t n = std::min<size_t>(1024, stream.size() - at);
            cutter.Append(std::span<const uint8_t>(stream.data() + at, n), [&](std::span<const uint8_t> f) {
                benchmark::DoNotOptimize(f.data());
                ++frames;
            });
        }
    }
    // Counts the frames that were delivered, not the number expected, so lost frames would lower
    // the rate.
    state.SetItemsProcessed(static_cast<int64_t>(frames));
}
BENCHMARK(BM_FrameCutter_SmallFrames);

void BM_Baseline_HeaderScan(benchmark::State& state) {
    const Bytes stream = ManyFrames(10000, 16);
    size_t frames = 0;
    for (auto _ : state) {
        for (size_t pos = 0; pos + 8 <= stream.size();) {
            uint32_t len = Quarn::FrameCutter::ReadLE32(stream.data() + pos + 4);
            benchmark::DoNotOptimize(stream.data() + pos);
            // The length field covers the body only, so the header's 8 bytes are added. A body of
            // 16 moves pos by 24, onto the next header.
            pos += 8 + len;
            ++frames;
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(frames));
}
BENCHMARK(BM_Baseline_HeaderScan);

constexpr int kRoundTrips = 3000;
constexpr size_t kBody = 100;

// A socket manager connected to an echoing loopback server, its connection reading up to
// readChunk bytes at a time; the socket updates run inside each frame, as the entry component runs
// them.
struct EchoHost {
    EchoHost(int32_t budget, size_t readChunk) {
        Quarn::SocketTcpRoutine::SetSessionFactory([readChunk] { return Engine::TcpSession::Create(readChunk); });
        Engine::ResetForTests();
        Engine::Console::SetEcho(false);
        Quarn::GameEntry::ResetStaticState();
        Quarn::GameEntry::Event = std::make_shared<Quarn::EventManager>();
        Quarn::GameEntry::Pool = std::make_shared<Quarn::PoolManager>();
        socket = std::make_shared<Quarn::SocketManager>();
        Quarn::GameEntry::Socket = socket;
        socket->Init();
        socket->MaxSendCount = budget;
        socket->MaxReceiveCount = budget;
        Engine::Player::AddHook(Engine::FrameHook::Tweens, [s = socket] { s->OnUpdate(); });
        socket->ConnectToMainSocket("127.0.0.1", server.Port(),
                                    Quarn::BaseAction<bool>::From([this](bool r) { ok = r; }), {});
        Engine::Player::Step(0);
        Quarn::GameEntry::Event->SocketEvent.AddEventListener(
            7, Quarn::SocketEvent::OnActionHandler::From([this](std::span<const uint8_t>) { ++received; }));
    }
    ~EchoHost() {
        socket->Dispose();
        Quarn::GameEntry::ResetStaticState();
        Engine::ResetForTests();
        Quarn::SocketTcpRoutine::SetSessionFactory(nullptr);
    }
    // Sends count frames at once and runs frames (with runFrame) until all have come back.
    template <class RunFrame>
    int64_t RoundTrips(int count, RunFrame&& runFrame) {
        received = 0;
        for (int i = 0; i < count; ++i) socket->SendAsync(7, body);
        int64_t frames = 0;
        while (received < static_cast<size_t>(count) && ok) {
            runFrame();
            ++frames;
        }
        return frames;
    }

    LoopbackTcpServer server{/*echo*/ true};
    std::shared_ptr<Quarn::SocketManager> socket;
    bool ok = false;
    size_t received = 0;
    const Bytes body = Bytes(kBody, 1);
};

// Frames back to back: the connection itself. Arguments: the send and receive budgets (the
// default 5, or unlimited) and the read size.
void BM_SocketManager_LoopbackEcho(benchmark::State& state) {
    EchoHost host(static_cast<int32_t>(state.range(0)), static_cast<size_t>(state.range(1)));
    if (!host.ok) {
        state.SkipWithError("no connection");
        return;
    }
    int64_t frames = 0;
    for (auto _ : state) frames += host.RoundTrips(kRoundTrips, [] { Engine::Player::Step(0); });
    state.SetItemsProcessed(state.iterations() * kRoundTrips);
    state.counters["frames/iter"] = benchmark::Counter(double(frames) / double(state.iterations()));
}
BENCHMARK(BM_SocketManager_LoopbackEcho)
    ->Args({5, 1024})
    ->Args({1000000, 1024})
    ->Args({1000000, Engine::TcpSession::kReceiveChunk})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The host's own frame loop at 60 frames a second: a reply is handed to the scripts in the first
// frame after it arrived, so a burst sent in one frame comes back at the earliest in the next,
// and the default budgets hand six replies a frame to the scripts. Fewer round trips, so a run of
// the default budgets stays short.
constexpr int kPacedRoundTrips = 600;
void BM_SocketManager_LoopbackEchoAt60Fps(benchmark::State& state) {
    EchoHost host(static_cast<int32_t>(state.range(0)), Engine::TcpSession::kReceiveChunk);
    if (!host.ok) {
        state.SkipWithError("no connection");
        return;
    }
    Engine::Time::SetTargetFrameRate(60);
    int64_t frames = 0;
    for (auto _ : state) frames += host.RoundTrips(kPacedRoundTrips, [] { Engine::Player::RunRealtime(1); });
    state.SetItemsProcessed(state.iterations() * kPacedRoundTrips);
    state.counters["frames/iter"] = benchmark::Counter(double(frames) / double(state.iterations()));
}
BENCHMARK(BM_SocketManager_LoopbackEchoAt60Fps)
    ->Arg(5)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// The same frames written at once and read back with reads of the given size, cut by the same
// cutter.
void BM_Baseline_RawAsioEcho(benchmark::State& state) {
    LoopbackTcpServer server(/*echo*/ true);
    asio::io_context io;
    asio::ip::tcp::socket sock(io);
    sock.connect({asio::ip::make_address_v4("127.0.0.1"), server.Port()});
    sock.set_option(asio::ip::tcp::no_delay(true));
    Bytes all;
    for (int i = 0; i < kRoundTrips; ++i) {
        auto f = Quarn::FrameCutter::MakeFrame(7, Bytes(kBody, 1));
        all.insert(all.end(), f.begin(), f.end());
    }
    std::vector<uint8_t> buf(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        Quarn::FrameCutter cutter(4u << 20);
        size_t received = 0;
        asio::write(sock, asio::buffer(all));
        while (received < kRoundTrips) {
            size_t n = sock.read_some(asio::buffer(buf));
            cutter.Append(std::span<const uint8_t>(buf.data(), n), [&](auto) { ++received; });
        }
    }
    state.SetItemsProcessed(state.iterations() * kRoundTrips);
}
BENCHMARK(BM_Baseline_RawAsioEcho)
    ->Arg(1024)
    ->Arg(Engine::TcpSession::kReceiveChunk)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

constexpr int kStreamFrames = 200000;
constexpr size_t kStreamBody = 24;

Bytes StreamOfFrames() {
    Bytes out;
    out.reserve(kStreamFrames * (kStreamBody + Quarn::FrameCutter::kHeaderSize));
    const Bytes body(kStreamBody, 3);
    for (int i = 0; i < kStreamFrames; ++i) {
        auto f = Quarn::FrameCutter::MakeFrame(7, body);
        out.insert(out.end(), f.begin(), f.end());
    }
    return out;
}

// The connection reads up to state.range(0) bytes at a time.
void BM_SocketManager_ReceiveStream(benchmark::State& state) {
    const auto readChunk = static_cast<size_t>(state.range(0));
    Quarn::SocketTcpRoutine::SetSessionFactory([readChunk] { return Engine::TcpSession::Create(readChunk); });
    Engine::ResetForTests();
    Engine::Console::SetEcho(false);
    LoopbackTcpServer server;
    Quarn::GameEntry::ResetStaticState();
    Quarn::GameEntry::Event = std::make_shared<Quarn::EventManager>();
    Quarn::GameEntry::Pool = std::make_shared<Quarn::PoolManager>();
    auto socket = std::make_shared<Quarn::SocketManager>();
    Quarn::GameEntry::Socket = socket;
    socket->Init();
    socket->MaxReceiveCount = 1000000;
    bool ok = false;
    socket->ConnectToMainSocket("127.0.0.1", server.Port(), Quarn::BaseAction<bool>::From([&](bool r) { ok = r; }), {});
    Engine::Player::Step(0);
    socket->OnUpdate();
    if (!ok || !server.WaitForConnections(1)) {
        state.SkipWithError("no connection");
        return;
    }
    size_t received = 0;
    size_t bodyBytes = 0;
    Quarn::GameEntry::Event->SocketEvent.AddEventListener(
        7, Quarn::SocketEvent::OnActionHandler::From([&](std::span<const uint8_t> body) {
            ++received;
            bodyBytes += body.size();
        }));
    const Bytes stream = StreamOfFrames();
    auto pass = [&] {
        received = 0;
        server.SendInBackground(stream);
        while (received < kStreamFrames && ok) {
            Engine::Player::Step(0);
            socket->OnUpdate();
        }
    };
    pass();  // warm-up: the buffers reach their working size
    const long allocationsBefore = Bench::AllocationCount();
    for (auto _ : state) pass();
    const double frames = double(state.iterations()) * kStreamFrames;
    state.SetItemsProcessed(state.iterations() * kStreamFrames);
    // The server's copy of the stream for each pass is one of them.
    state.counters["allocs/frame"] = double(Bench::AllocationCount() - allocationsBefore) / frames;
    socket->Dispose();
    Quarn::GameEntry::ResetStaticState();
    Quarn::SocketTcpRoutine::SetSessionFactory(nullptr);
    benchmark::DoNotOptimize(bodyBytes);
}
BENCHMARK(BM_SocketManager_ReceiveStream)
    ->Arg(1024)
    ->Arg(Engine::TcpSession::kReceiveChunk)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_Baseline_RawAsioReceiveStream(benchmark::State& state) {
    LoopbackTcpServer server;
    asio::io_context io;
    asio::ip::tcp::socket sock(io);
    sock.connect({asio::ip::make_address_v4("127.0.0.1"), server.Port()});
    if (!server.WaitForConnections(1)) {
        state.SkipWithError("no connection");
        return;
    }
    const Bytes stream = StreamOfFrames();
    std::vector<uint8_t> buf(static_cast<size_t>(state.range(0)));
    size_t bodyBytes = 0;
    for (auto _ : state) {
        Quarn::FrameCutter cutter(4u << 20);
        size_t received = 0;
        server.SendInBackground(stream);
        while (received < kStreamFrames) {
            size_t n = sock.read_some(asio::buffer(buf));
            cutter.Append(std::span<const uint8_t>(buf.data(), n), [&](std::span<const uint8_t> frame) {
                ++received;
                bodyBytes += frame.size() - Quarn::FrameCutter::kHeaderSize;
            });
        }
    }
    state.SetItemsProcessed(state.iterations() * kStreamFrames);
    benchmark::DoNotOptimize(bodyBytes);
}
BENCHMARK(BM_Baseline_RawAsioReceiveStream)
    ->Arg(1024)
    ->Arg(Engine::TcpSession::kReceiveChunk)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

const std::string& MegaByte() {
    static const std::string body(1 << 20, 'm');
    return body;
}

void BM_HttpClient_Get1MiB(benchmark::State& state) {
    Engine::ResetForTests();
    LoopbackHttpServer server;
    server.SetRule("/mb", HttpRule().Body(MegaByte()).ContentType("application/octet-stream"));
    for (auto _ : state) {
        // Send takes the options by move, so each request needs a fresh set.
        Engine::HttpRequestOptions o;
        o.url = server.Url("/mb");
        auto req = Engine::HttpClient::Send(std::move(o), nullptr);
        while (!req->IsDone()) {
            Engine::Player::Step(0);
            // Waits for network activity between steps, so the loop does not spin at full speed
            // while data is on its way.
            Engine::HttpClient::WaitForActivity(5);
        }
        // Catches a failed request as well as a cut-off one, since either leaves fewer bytes than
        // were served.
        if (req->Bytes().size() != MegaByte().size()) state.SkipWithError("short body");
    }
    state.SetBytesProcessed(state.iterations() * int64_t(MegaByte().size()));
}
BENCHMARK(BM_HttpClient_Get1MiB)->Unit(benchmark::kMillisecond);

// libcurl calls this once per received piece, so the body builds up over many calls. Returning
// anything but size * n would make it abort the transfer.
size_t Collect(char* data, size_t size, size_t n, void* user) {
    static_cast<std::string*>(user)->append(data, size * n);
    return size * n;
}

void BM_Baseline_CurlEasyGet1MiB(benchmark::State& state) {
    LoopbackHttpServer server;
    server.SetRule("/mb", HttpRule().Body(MegaByte()).ContentType("application/octet-stream"));
    const std::string url = server.Url("/mb");
    for (auto _ : state) {
        std::string body;
        // Connections are kept with the easy handle, so a new handle for each pass means that
        // connecting is part of the measured time.
        CURL* e = curl_easy_init();
        curl_easy_setopt(e, CURLOPT_URL, url.c_str());
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Collect);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &body);
        curl_easy_perform(e);
        curl_easy_cleanup(e);
        // Also stands in for a check of the transfer's result, as a failed one leaves the body
        // short.
        if (body.size() != MegaByte().size()) state.SkipWithError("short body");
    }
    state.SetBytesProcessed(state.iterations() * int64_t(MegaByte().size()));
}
BENCHMARK(BM_Baseline_CurlEasyGet1MiB)->Unit(benchmark::kMillisecond);

}  // namespace
