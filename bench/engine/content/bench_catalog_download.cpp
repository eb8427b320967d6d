// A catalog download of many files from the local content server, beside a baseline in the same
// run:
//  - the download on the wall-clock frame loop at 60 frames per second (transfers go on in the
//    wait between frames), four files at a time. Its time is the download's own work: from the
//    start to the last file placed and verified. The owner hears of the end in the next frame's
//    dispatch; the time to that callback, which includes up to one frame of waiting, is the
//    counter "to_callback_ms";
//  - libcurl's multi interface fetching the same files from the same server, four at a time, doing
//    the same placement work: each folder made once, each file streamed through its SHA-256 to a
//    staged file (StagedFile, as the download does), checked against its size and digest and put
//    in place.
// Arguments: the number of files and their size. Files per second are reported for both.
#include "engine/content/CatalogDownload.h"
#include "engine/content/Sha256.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/FileWriter.h"
#include "engine/core/Player.h"
#include "engine/core/StagedFile.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "tools/contentserver/ContentServer.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kParallel = 4;

// The server folder of count files of size bytes, in folders of 50 files.
struct ServedFiles {
    ServedFiles(int count, int size)
        : root(fs::temp_directory_path() / ("bench-catalog-" + std::to_string(::getpid()))) {
        fs::remove_all(root);
        for (int i = 0; i < count; ++i) {
            const std::string address = "Assets/Download/F" + std::to_string(i / 50) + "/" + std::to_string(i) + ".bin";
            const std::string bytes(static_cast<size_t>(size), static_cast<char>('a' + i % 26));
            fs::create_directories((root / "server/Res" / address).parent_path());
            Engine::FileWriter::WriteFile(root / "server/Res" / address, bytes);
            files.push_back({address, "unit", size, Engine::Sha256::Hex(bytes)});
        }
        server = std::make_unique<Tools::ContentServer>(root / "server");
        started = server->Start();
        baseUrl = server->BaseUrl() + "content/?path=Res/";
    }
    ~ServedFiles() {
        server.reset();
        fs::remove_all(root);
    }
    fs::path root;
    std::vector<Engine::DownloadFile> files;
    std::unique_ptr<Tools::ContentServer> server;
    std::string baseUrl;
    bool started = false;
};

void BM_CatalogDownload_FrameLoop(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Engine::Player::ResetForTests();
    Engine::Console::SetEcho(false);
    ServedFiles served(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!served.started) {
        state.SkipWithError("the content server did not start");
        return;
    }
    Engine::RemoteCatalogSettings settings;
    settings.baseUrl = served.baseUrl;
    settings.unitFolder = served.root / "units";
    settings.maxConcurrent = kParallel;
    Engine::Time::SetTargetFrameRate(60);
    // The moment the last file is placed: the download's status says so once it has been, seen
    // right after the transfers ran (in the wait between frames, or in a frame's pump).
    std::shared_ptr<Engine::CatalogOperation> op;
    std::optional<Clock::time_point> placed;
    auto notePlaced = [&] {
        if (op && !placed && op->download.IsDone) placed = Clock::now();
    };
    Engine::Player::SetFrameWait([&](Clock::time_point until) {
        Engine::HttpClient::RunUntil(until);
        notePlaced();
    });
    int64_t frames = 0;
    double toCallback = 0;
    for (auto _ : state) {
        fs::remove_all(settings.unitFolder);
        bool ok = false;
        op = std::make_shared<Engine::CatalogOperation>();
        placed.reset();
        const auto start = Clock::now();
        Clock::time_point heard;
        auto download = Engine::CatalogDownload::Start(settings, served.files, op, [&](bool r, const std::string&) {
            ok = r;
            heard = Clock::now();
            Engine::Application::Quit();
        });
        const int pump = Engine::Player::AddHook(Engine::FrameHook::Pump, notePlaced);
        frames += Engine::Player::RunRealtime(-1, 60);
        Engine::Player::RemoveHook(pump);
        Engine::Application::Reset();
        if (!ok || !placed) {
            state.SkipWithError("the download failed");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(*placed - start).count());
        toCallback += std::chrono::duration<double, std::milli>(heard - start).count();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["frames/iter"] = double(frames) / double(state.iterations());
    state.counters["to_callback_ms"] = toCallback / double(state.iterations());
    Engine::HttpClient::AbortAll();
    Engine::Player::ResetForTests();
}
BENCHMARK(BM_CatalogDownload_FrameLoop)
    ->Args({100, 16 * 1024})
    ->Args({1000, 2 * 1024})
    ->Args({3000, 2 * 1024})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

struct CurlFile {
    const Engine::DownloadFile* file = nullptr;
    fs::path place;
    Engine::StagedFile out;
    Engine::Sha256 hash;
    int64_t received = 0;
    CURL* easy = nullptr;
    std::string url;
};

size_t WriteChunk(char* data, size_t size, size_t count, void* user) {
    auto* f = static_cast<CurlFile*>(user);
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(data), size * count);
    f->received += static_cast<int64_t>(bytes.size());
    f->hash.Update(bytes);
    return f->out.Write(bytes) ? bytes.size() : 0;
}

void BM_Baseline_CurlMultiSameFiles(benchmark::State& state) {
    ServedFiles served(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!served.started) {
        state.SkipWithError("the content server did not start");
        return;
    }
    const fs::path units = served.root / "curl-units";
    CURLM* multi = curl_multi_init();
    curl_multi_setopt(multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, static_cast<long>(kParallel));
    std::vector<CURL*> pool;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(units);
        state.ResumeTiming();
        std::unordered_set<std::string> folders;
        std::vector<std::unique_ptr<CurlFile>> active;
        size_t next = 0, placed = 0;
        bool failed = false;
        auto begin = [&](const Engine::DownloadFile& file) {
            auto f = std::make_unique<CurlFile>();
            f->file = &file;
            f->place = units / file.address;
            if (auto folder = f->place.parent_path(); folders.insert(folder.native()).second)
                fs::create_directories(folder);
            f->out.Open(f->place);
            f->url = served.baseUrl + file.address;
            f->easy = pool.empty() ? curl_easy_init() : pool.back();
            if (!pool.empty()) pool.pop_back();
            curl_easy_setopt(f->easy, CURLOPT_URL, f->url.c_str());
            curl_easy_setopt(f->easy, CURLOPT_WRITEFUNCTION, WriteChunk);
            curl_easy_setopt(f->easy, CURLOPT_WRITEDATA, f.get());
            curl_easy_setopt(f->easy, CURLOPT_PRIVATE, f.get());
            curl_multi_add_handle(multi, f->easy);
            active.push_back(std::move(f));
        };
        while (next < served.files.size() && active.size() < kParallel) begin(served.files[next++]);
        while (!active.empty()) {
            int running = 0, fds = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                CurlFile* f = nullptr;
                curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &f);
                const bool transferred = msg->data.result == CURLE_OK;
                curl_multi_remove_handle(multi, msg->easy_handle);
                pool.push_back(msg->easy_handle);
                const bool good = !f->out.Failed() && transferred && f->received == f->file->size &&
                                  f->hash.HexDigest() == f->file->sha256 && f->out.Place();
                failed = failed || !good;
                ++placed;
                std::erase_if(active, [f](const auto& p) { return p.get() == f; });
                if (next < served.files.size()) begin(served.files[next++]);
            }
            if (!active.empty()) curl_multi_poll(multi, nullptr, 0, 100, &fds);
        }
        if (failed || placed != served.files.size()) {
            state.SkipWithError("curl fetched another set of files");
            break;
        }
    }
    for (CURL* e : pool) curl_easy_cleanup(e);
    curl_multi_cleanup(multi);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Baseline_CurlMultiSameFiles)
    ->Args({100, 16 * 1024})
    ->Args({1000, 2 * 1024})
    ->Args({3000, 2 * 1024})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
