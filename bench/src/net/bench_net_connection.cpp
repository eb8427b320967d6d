// The game-server connection and the HTTP client, each beside a baseline in the same run:
//  - cutting many small frames from a buffer, against a bare scan of the same headers;
//  - loopback round trips of frames through the socket manager (per-frame budgets included),
//    against a raw Asio client echoing the same frames;
//  - a stream of small frames from a loopback server received through the socket manager up to
//    the socket bus (allocations per frame counted after a warm-up pass), against a raw Asio
//    reader cutting the same frames from the same stream with reads of the connection's size and
//    of 64 KiB;
//  - one 1 MiB GET from the loopback server through the frame-pumped client, against libcurl's
//    easy interface alone.
#include "bench/support/AllocationCount.h"
#include "engine/core/Console.h"
#include "engine/core/Player.h"
#include "engine/net/HttpClient.h"
#include "src/core/EventManager.h"
#include "src/entry/GameEntry.h"
#include "src/net/FrameCutter.h"
#include "src/net/SocketManager.h"
#include "src/resources/PoolManager.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/LoopbackTcpServer.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <asio.hpp>

namespace {

using Bytes = std::vector<uint8_t>;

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
        Quarn::FrameCutter cutter(4u << 20);
        for (size_t at = 0; at < stream.size(); at += 1024) {
            size_t n = std::min<size_t>(1024, stream.size() - at);
            cutter.Append(std::span<const uint8_t>(stream.data() + at, n), [&](std::span<const uint8_t> f) {
                benchmark::DoNotOptimize(f.data());
                ++frames;
            });
        }
    }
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
            pos += 8 + len;
            ++frames;
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(frames));
}
BENCHMARK(BM_Baseline_HeaderScan);

constexpr int kRoundTrips = 3000;
constexpr size_t kBody = 100;

void BM_SocketManager_LoopbackEcho(benchmark::State& state) {
    Engine::ResetForTests();
    Engine::Console::SetEcho(false);
    LoopbackTcpServer server(/*echo*/ true);
    Quarn::GameEntry::ResetStaticState();
    Quarn::GameEntry::Event = std::make_shared<Quarn::EventManager>();
    Quarn::GameEntry::Pool = std::make_shared<Quarn::PoolManager>();
    auto socket = std::make_shared<Quarn::SocketManager>();
    Quarn::GameEntry::Socket = socket;
    socket->Init();
    // Unlimited budgets show the connection itself; the default ones spread bursts over frames.
    socket->MaxSendCount = static_cast<int32_t>(state.range(0));
    socket->MaxReceiveCount = static_cast<int32_t>(state.range(0));
    bool ok = false;
    socket->ConnectToMainSocket("127.0.0.1", server.Port(), Quarn::BaseAction<bool>::From([&](bool r) { ok = r; }), {});
    Engine::Player::Step(0);
    socket->OnUpdate();
    size_t received = 0;
    Quarn::GameEntry::Event->SocketEvent.AddEventListener(
        7, Quarn::SocketEvent::OnActionHandler::From([&](std::span<const uint8_t>) { ++received; }));
    const Bytes body(kBody, 1);
    int64_t frames = 0;
    for (auto _ : state) {
        received = 0;
        for (int i = 0; i < kRoundTrips; ++i) socket->SendAsync(7, body);
        while (received < kRoundTrips && ok) {
            Engine::Player::Step(0);
            socket->OnUpdate();
            ++frames;
        }
    }
    state.SetItemsProcessed(state.iterations() * kRoundTrips);
    state.counters["frames/iter"] = benchmark::Counter(double(frames) / double(state.iterations()));
    socket->Dispose();
    Quarn::GameEntry::ResetStaticState();
}
BENCHMARK(BM_SocketManager_LoopbackEcho)->Arg(5)->Arg(1000000)->Unit(benchmark::kMillisecond);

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
    std::array<uint8_t, 1024> buf{};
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
BENCHMARK(BM_Baseline_RawAsioEcho)->Unit(benchmark::kMillisecond);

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

void BM_SocketManager_ReceiveStream(benchmark::State& state) {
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
    benchmark::DoNotOptimize(bodyBytes);
}
BENCHMARK(BM_SocketManager_ReceiveStream)->Unit(benchmark::kMillisecond)->UseRealTime();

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
    ->Arg(Engine::TcpSession::kReceiveChunk)
    ->Arg(64 * 1024)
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
        Engine::HttpRequestOptions o;
        o.url = server.Url("/mb");
        auto req = Engine::HttpClient::Send(std::move(o), nullptr);
        while (!req->IsDone()) {
            Engine::Player::Step(0);
            Engine::HttpClient::WaitForActivity(5);
        }
        if (req->Bytes().size() != MegaByte().size()) state.SkipWithError("short body");
    }
    state.SetBytesProcessed(state.iterations() * int64_t(MegaByte().size()));
}
BENCHMARK(BM_HttpClient_Get1MiB)->Unit(benchmark::kMillisecond);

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
        CURL* e = curl_easy_init();
        curl_easy_setopt(e, CURLOPT_URL, url.c_str());
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Collect);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &body);
        curl_easy_perform(e);
        curl_easy_cleanup(e);
        if (body.size() != MegaByte().size()) state.SkipWithError("short body");
    }
    state.SetBytesProcessed(state.iterations() * int64_t(MegaByte().size()));
}
BENCHMARK(BM_Baseline_CurlEasyGet1MiB)->Unit(benchmark::kMillisecond);

}  // namespace
