// A list download of 100 bundle files from the local content server, beside a baseline in the
// same run:
//  - DownloadManager.BeginDownloadMulit on the wall-clock frame loop at 60 frames per second
//    (the transfers go on in the wait between frames), four routines;
//  - libcurl's multi interface fetching the same files from the same server, four at a time, doing
//    the same placement work: each file streamed to "<place>.temp" through its MD5, checked against
//    its size and digest and renamed into place.
// Files per second are reported for both, and the last line gives the downloader's time over the
// baseline's.
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/EveryFrame.h"
#include "engine/core/FileWriter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/text/AsciiCase.h"
#include "src/base/codec/HashText.h"
#include "src/boot/DownloadManager.h"
#include "src/core/DataManager.h"
#include "src/core/FrameworkSlots.h"
#include "src/core/ParamsSettings.h"
#include "src/resources/AddressableManager.h"
#include "src/resources/PoolManager.h"
#include "src/resources/ResourceSlots.h"
#include "tools/contentserver/ContentServer.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <openssl/evp.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The file count and the parallel limit are shared by both sides. With 25 files to a folder, 100
// files fill B0 to B3.
constexpr int kFiles = 100;
constexpr int kParallel = 4;

// Seconds per pass of each side, for the ratio.
double g_ManagerSeconds = 0;
// Each side stores its mean here and the ratio benchmark reads both, so it has to be registered
// after them. A side that did not run leaves 0.
double g_CurlSeconds = 0;

// The server folder of the bundles, in folders of 25 files, and their version list.
struct ServedBundles {
    // Writes the bundles to disk, records name, MD5 and size for each, and only then starts the
    // server on the finished folder. The process id in the root keeps two runs at once apart, and
    // anything left under that name is removed first.
    explicit ServedBundles(int size)
        : root(fs::temp_directory_path() / ("bench-download-" + std::to_string(::getpid()))) {
        fs::remove_all(root);
        for (int i = 0; i < kFiles; ++i) {
            // File 37 becomes "download/B1/37.bundle". The same name is the path under the server
            // folder, the key in the version list and the place below each side's local folder.
            const std::string name = "download/B" + std::to_string(i / 25) + "/" + std::to_string(i) + ".bundle";
            std::string bytes(static_cast<size_t>(size), '\0');
            // Byte k of file i is the low byte of 31k + i: file 0 starts 0, 31, 62 and file 1
            // starts 1, 32, 63. With i below 100 the files all differ, so one delivered in place
            // of another fails its MD5.
            for (size_t k = 0; k < bytes.size(); ++k)
                bytes[k] = static_cast<char>((k * 31 + static_cast<size_t>(i)) & 0xff);
            const fs::path file = root / "site/bundles/1.0.0/Android" / name;
            fs::create_directories(file.parent_path());
            Engine::FileWriter::WriteFile(file, bytes);
            AssetBundleInfoEntity e{name, HashText::Md5Upper(HashText::Bytes(bytes)), bytes.size()};
            list.Set(e);
            // The curl side keeps pointers into this vector, so it must not grow once downloads
            // have begun.
            entries.push_back(e);
        }
        server = std::make_unique<Tools::ContentServer>(root / "site");
        started = server->Start();
        sourceBase = server->BaseUrl() + "bundles";
    }
    ~ServedBundles() {
        // The server is stopped before the folder it serves is deleted; as a member it would
        // otherwise live until after this body.
        server.reset();
        fs::remove_all(root);
    }
    fs::path root;
    AssetBundleVersionList list;
    std::vector<AssetBundleInfoEntity> entries;
    std::unique_ptr<Tools::ContentServer> server;
    std::string sourceBase;
    bool started = false;
};

void BM_DownloadManager_Multi(benchmark::State& state) {
    Engine::Player::ResetForTests();
    Engine::Console::SetEcho(false);
    ServedBundles served(static_cast<int>(state.range(0)));
    if (!served.started) {
        state.SkipWithError("the content server did not start");
        return;
    }
    const fs::path local = served.root / "local";
    fs::create_directories(local);
    Engine::Application::SetPersistentDataPath(local.string());
    auto settings = std::make_shared<Quarn::ParamsSettings>();
    // Each setting has the same value in all three numeric slots, so the slot picked cannot change
    // the run. The routine count equals the curl side's limit.
    settings->GradeParams = {{"Download_FlushSize", 204800, 204800, 204800},
                             {"Download_RoutineCount", kParallel, kParallel, kParallel},
                             {"Download_Retry", 3, 3, 3},
                             {"Download_RetryInterval", 2, 2, 2}};
    Quarn::Framework.ParamsSettings = settings;
    Quarn::Framework.Data = std::make_shared<Quarn::DataManager>();
    // The reference points into the object held by Framework.Data, so that slot has to be filled
    // first and stay filled while config is used.
    auto& config = *Quarn::Framework.Data->SysDataManager->CurrChannelConfig;
    config.SourceUrl = served.sourceBase;
    config.SourceVersion = "1.0.0";
    Quarn::Resources.Resource = std::make_shared<Quarn::AddressableManager>();
    Quarn::Resources.Resource->LocalFilePath = local.string();
    // The manager is given the very list the served files were hashed into, so names, sizes and
    // digests agree with the server.
    Quarn::Resources.Resource->ResourceManager.SetCDNVersionList(served.list, "1.0.0");
    Quarn::Resources.Pool = std::make_shared<Quarn::PoolManager>();
    auto manager = std::make_shared<Quarn::DownloadManager>();
    manager->Init();
    auto* ticker = Engine::GameObject::Create("DownloadTicker");
    // The frame loop drives the downloader through this subscription. The lambda holds its own
    // shared pointer, so the manager lives at least as long as the lambda does.
    Engine::EveryFrame::Subscribe(Engine::Ref<Engine::Object>(ticker), [manager] { manager->OnUpdate(); });
    std::list<std::string> names;
    for (const auto& e : served.entries) names.push_back(e.AssetBundleName);

    Engine::Time::SetTargetFrameRate(60);
    bool ok = false;
    // One whole download. Both callbacks quit the application, which ends RunRealtime, but only
    // the completion callback sets ok; clearing it first keeps an earlier success from hiding a
    // failure. Application is reset before the next pass runs. The frame count is returned.
    auto pass = [&] {
        ok = false;
        manager->BeginDownloadMulit(names, {}, Quarn::BaseAction<>::From([&] {
                                        ok = true;
                                        Engine::Application::Quit();
                                    }),
                                    Quarn::BaseAction<std::vector<std::string>>::From(
                                        [&](std::vector<std::string>) { Engine::Application::Quit(); }));
        const int frames = Engine::Player::RunRealtime(-1, 60);
        Engine::Application::Reset();
        return frames;
    };
    pass();  // the first pass opens the preferences store and the connections
    int64_t frames = 0;
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Every bundle name begins with "download/", so this removes all placed files and leaves
        // the rest of the local folder as the manager had it.
        fs::remove_all(local / "download");
        state.ResumeTiming();
        // The benchmark's own timer cannot be read back for the ratio, so the pass is timed here
        // too, after the deletion.
        const auto start = std::chrono::steady_clock::now();
        frames += pass();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!ok) {
            state.SkipWithError("the download failed");
            break;
        }
    }
    // The lower bound of 1 avoids dividing by zero when no iteration was counted. Three seconds
    // over ten passes store 0.3.
    g_ManagerSeconds = seconds / static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.SetItemsProcessed(state.iterations() * kFiles);
    state.counters["frames/iter"] = double(frames) / double(std::max<int64_t>(1, state.iterations()));
    // The manager is disposed and open transfers are aborted while the slots are still filled;
    // only then are the slots emptied, since they are process-wide and would carry over to the
    // next benchmark.
    manager->Dispose();
    Engine::HttpClient::AbortAll();
    Quarn::Resources = {};
    Quarn::Framework.Data.reset();
    Quarn::Framework.ParamsSettings.reset();
    Engine::Player::ResetForTests();
}
// At 16 KiB a file, one pass moves 1638400 bytes.
BENCHMARK(BM_DownloadManager_Multi)->Arg(16 * 1024)->Unit(benchmark::kMillisecond)->UseRealTime();

// State of one transfer. libcurl holds its raw address for the write callback and the private
// pointer, so it must not move, which is why it is kept behind a unique_ptr. The destructor frees
// the digest but not the easy handle, which goes back to the pool.
struct CurlFile {
    const AssetBundleInfoEntity* entry = nullptr;
    fs::path place, temp;
    Engine::FileWriter out;
    EVP_MD_CTX* md5 = nullptr;
    uint64_t received = 0;
    CURL* easy = nullptr;
    std::string url;
    ~CurlFile() {
        if (md5) EVP_MD_CTX_free(md5);
    }
};

size_t WriteChunk(char* data, size_t size, size_t count, void* user) {
    auto* f = static_cast<CurlFile*>(user);
    const size_t n = size * count;
    f->received += n;
    // Returning fewer bytes than offered makes libcurl stop the transfer, so an overlong file ends
    // early. With 16000 of 16384 bytes received, a chunk of 500 makes 16500 and is refused before
    // it is hashed or written.
    if (f->received > f->entry->Size) return 0;
    EVP_DigestUpdate(f->md5, data, n);
    return f->out.Write(std::span(reinterpret_cast<const uint8_t*>(data), n)) ? n : 0;
}

// Writes the high four bits first: 0xAF gives 10 and 15, so "AF".
std::string HexUpper(const unsigned char* digest, unsigned length) {
    static const char* digits = "0123456789ABCDEF";
    std::string hex;
    for (unsigned i = 0; i < length; ++i) {
        hex += digits[digest[i] >> 4];
        hex += digits[digest[i] & 15];
    }
    return hex;
}

void BM_Baseline_CurlMultiSameBundles(benchmark::State& state) {
    ServedBundles served(static_cast<int>(state.range(0)));
    if (!served.started) {
        state.SkipWithError("the content server did not start");
        return;
    }
    const fs::path local = served.root / "curl-local";
    const std::string base = served.sourceBase + "/1.0.0/Android/";
    CURLM* multi = curl_multi_init();
    // The connection limit matches the number of active transfers, so none of the four waits for a
    // connection.
    curl_multi_setopt(multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, static_cast<long>(kParallel));
    std::vector<CURL*> pool;
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(local);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::unique_ptr<CurlFile>> active;
        size_t next = 0, placed = 0;
        bool failed = false;
        // Starts one transfer and adds it to active. The entry is kept by address, so it must come
        // from served.entries and not from a temporary.
        auto begin = [&](const AssetBundleInfoEntity& entry) {
            auto f = std::make_unique<CurlFile>();
            f->entry = &entry;
            f->place = local / entry.AssetBundleName;
            f->temp = f->place;
            // Appending with += adds no separator, so "0.bundle" becomes "0.bundle.temp" beside
            // its final place, and the later rename stays within one folder.
            f->temp += ".temp";
            std::error_code ec;
            fs::create_directories(f->place.parent_path(), ec);
            f->out.Open(f->temp);
            f->md5 = EVP_MD_CTX_new();
            EVP_DigestInit_ex(f->md5, EVP_md5(), nullptr);
            f->url = base + entry.AssetBundleName;
            // Takes a finished handle when there is one. A reused handle still carries the options
            // of its last file, whose CurlFile is gone, so the URL and both pointers are set anew
            // below.
            f->easy = pool.empty() ? curl_easy_init() : pool.back();
            if (!pool.empty()) pool.pop_back();
            curl_easy_setopt(f->easy, CURLOPT_URL, f->url.c_str());
            curl_easy_setopt(f->easy, CURLOPT_WRITEFUNCTION, WriteChunk);
            curl_easy_setopt(f->easy, CURLOPT_WRITEDATA, f.get());
            curl_easy_setopt(f->easy, CURLOPT_PRIVATE, f.get());
            curl_multi_add_handle(multi, f->easy);
            active.push_back(std::move(f));
        };
        while (next < served.entries.size() && active.size() < kParallel) begin(served.entries[next++]);
        // Each round moves the transfers on, settles those that finished, starts one new file for
        // each, and then waits. It ends when nothing is active, which happens only after the
        // entries have run out.
        while (!active.empty()) {
            int running = 0, fds = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                CurlFile* f = nullptr;
                // The private pointer set in begin leads from the finished handle back to its
                // file.
                curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &f);
                const bool transferred = msg->data.result == CURLE_OK;
                curl_multi_remove_handle(multi, msg->easy_handle);
                pool.push_back(msg->easy_handle);
                unsigned char digest[EVP_MAX_MD_SIZE];
                unsigned length = 0;
                EVP_DigestFinal_ex(f->md5, digest, &length);
                // Close stands first so that it runs even for a failed transfer and the file is
                // closed before the rename. The received count catches a short file, the digest a
                // damaged one.
                const bool good = f->out.Close() && transferred && f->received == f->entry->Size &&
                                  Engine::Text::EqualsIgnoreAsciiCase(HexUpper(digest, length), f->entry->MD5);
                std::error_code ec;
                if (good) fs::rename(f->temp, f->place, ec);
                // A failed rename counts as well, through ec. The flag is never cleared within a
                // pass, so one bad file fails it.
                failed = failed || !good || ec;
                // Counts every finished transfer, good or bad, which is why failed is kept beside
                // it.
                ++placed;
                // This destroys the CurlFile behind f, so it comes after the last use of f. It
                // also frees the place that the next file takes, keeping at most four active.
                std::erase_if(active, [f](const auto& p) { return p.get() == f; });
                if (next < served.entries.size()) begin(served.entries[next++]);
            }
            // Sleeps until a socket is ready or 100 ms have passed, so the loop does not spin.
            // With nothing active there is nothing to wait for.
            if (!active.empty()) curl_multi_poll(multi, nullptr, 0, 100, &fds);
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (failed || placed != served.entries.size()) {
            state.SkipWithError("curl fetched another set of files");
            break;
        }
    }
    g_CurlSeconds = seconds / static_cast<double>(std::max<int64_t>(1, state.iterations()));
    // Each pass runs until active is empty, so by now every easy handle is back in the pool and is
    // freed here once, ahead of the multi handle.
    for (CURL* e : pool) curl_easy_cleanup(e);
    curl_multi_cleanup(multi);
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_Baseline_CurlMultiSameBundles)->Arg(16 * 1024)->Unit(benchmark::kMillisecond)->UseRealTime();

// Runs last: the ratio of the two passes above.
void BM_Ratio_DownloadManagerOverCurl(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(g_ManagerSeconds);
    // Without a curl time the ratio is reported as 0 instead of dividing by zero. Means of 12 ms
    // and 10 ms give 1.2.
    const double ratio = g_CurlSeconds > 0 ? g_ManagerSeconds / g_CurlSeconds : 0;
    state.counters["ratio"] = ratio;
    std::fprintf(stderr, "DownloadManager %.2f ms per 100 files, curl multi %.2f ms: ratio %.2f\n",
                 g_ManagerSeconds * 1000, g_CurlSeconds * 1000, ratio);
}
// One iteration is enough, as the loop measures nothing, and it keeps the line from being printed
// more than once by repeated trial runs.
BENCHMARK(BM_Ratio_DownloadManagerOverCurl)->Iterations(1);

}  // namespace
