// The boot's content download from the local content server, beside a baseline in the same run:
//  - the catalog's dependency download of every remote unit of the demo content (the keys the
//    boot downloads: "Common"), pumped by frames, the unit folder emptied before each pass;
//  - libcurl's easy interface fetching the same files from the same server, one after another
//    over one connection, each written to a file.
// Bytes per second are reported for both; their ratio is the cost of the catalog's download
// (frame pumping, per-file SHA-256 checks, ".part" files and renames, concurrent transfers).
#include "engine/content/Catalog.h"
#include "engine/content/CatalogFile.h"
#include "engine/net/HttpClient.h"
#include "tests/support/TestWorld.h"
#include "tools/contentserver/ContentServer.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct RemoteFile {
    std::string address;
    int64_t size = 0;
};

// The remote units' files as the server's catalog lists them.
std::vector<RemoteFile> RemoteFiles() {
    std::ifstream in(fs::path(QUARN_DEMO_SERVER) / "Res" / Engine::CatalogFile::kFileName, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Engine::CatalogData data;
    std::vector<RemoteFile> out;
    // A catalog that does not parse gives an empty list, which both benchmarks report as content
    // that is not built.
    if (!Engine::CatalogFile::Parse(text, "bench", data)) return out;
    // An entry counts only if its unit is found in the catalog and marked remote; entries of
    // packaged units are dropped.
    for (const auto& e : data.entries)
        if (const auto* unit = data.FindUnit(e.unit); unit && unit->remote) out.push_back({e.address, e.size});
    return out;
}

// The sum serves twice: as the byte count a pass must reach to be valid, and as the bytes per
// iteration behind the reported throughput.
int64_t TotalBytes(const std::vector<RemoteFile>& files) {
    int64_t total = 0;
    for (const auto& f : files) total += f.size;
    return total;
}

// Drives an asynchronous handle to its end by stepping frames, waiting for network activity
// between them so that the loop does not spin. It gives up after 100000 rounds and then returns
// false, so a stalled transfer cannot hang the run. One more frame is stepped after the loop in
// either case.
template <class H>
bool Pump(TestWorld& world, const H& handle) {
    for (int i = 0; i < 100000 && !handle.IsDone(); ++i) {
        world.Step(0);
        Engine::HttpClient::WaitForActivity(1);
    }
    world.Step(0);
    return handle.IsDone();
}

void BM_Catalog_DownloadDependencies(benchmark::State& state) {
    const auto files = RemoteFiles();
    Tools::ContentServer server(QUARN_DEMO_SERVER);
    // Both benchmarks turn Nagle's algorithm off on the server, so small writes are not held back
    // on one side only.
    server.SetTcpNoDelay(true);
    if (files.empty() || !server.Start()) {
        state.SkipWithError("the demo content's server side is not built");
        return;
    }
    TestWorld world;
    Engine::RemoteCatalogSettings settings;
    settings.baseUrl = server.BaseUrl() + "content/?path=Res/";
    settings.cacheFolder = world.PersistentDataPath() / Engine::RemoteCatalogSettings::kCacheFolderName;
    settings.unitFolder = world.PersistentDataPath() / "ContentUnits";
    settings.packagedRoot = QUARN_DEMO_CONTENT;
    Engine::Catalog::InitializeRemote(settings);
    auto check = Engine::Catalog::CheckForCatalogUpdates(false);
    // Three ways to have nothing to update: the check did not finish, it gave no result, or the
    // result lists no catalog ids. The download below needs the server's catalog in place, so each
    // one ends the benchmark.
    if (!Pump(world, check) || !check.Result() || check.Result()->ids.empty()) {
        state.SkipWithError("the server's catalog is no update of the packaged one");
        return;
    }
    auto update = Engine::Catalog::UpdateCatalogs(check.Result()->ids, false);
    if (!Pump(world, update) || update.Status() != Engine::AsyncOperationStatus::Succeeded) {
        state.SkipWithError("catalog update failed");
        return;
    }
    // The check is released only now because its ids were still needed to start the update.
    Engine::Catalog::Release(check);
    Engine::Catalog::Release(update);

    for (auto _ : state) {
        state.PauseTiming();
        // Emptying the folder is kept off the clock. It makes each pass fetch the full set again,
        // which the byte count below relies on.
        fs::remove_all(settings.unitFolder);
        state.ResumeTiming();
        auto download = Engine::Catalog::DownloadDependenciesAsync({"Common"}, Engine::MergeMode::Union, false);
        const bool done = Pump(world, download);
        // The status is read only once the handle is done, and the byte count must match the
        // catalog's total exactly, so a pass that fetched just some of the files is not timed as a
        // full one.
        const bool ok = done && download.Status() == Engine::AsyncOperationStatus::Succeeded &&
                        download.GetDownloadStatus().DownloadedBytes == TotalBytes(files);
        // Released after its status and byte count are read, and before the break, so that a
        // failed pass gives its handle back too.
        Engine::Catalog::Release(download);
        if (!ok) {
            state.SkipWithError("the download failed or fetched another byte count");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * TotalBytes(files));
    state.counters["files"] = static_cast<double>(files.size());
    // The catalog and the HTTP client are reached through static calls and outlive this function,
    // so they are shut down by hand before the next benchmark.
    Engine::Catalog::Shutdown();
    Engine::HttpClient::AbortAll();
}
// Real time is used because a pass is largely waiting for the server, which CPU time would not
// show.
BENCHMARK(BM_Catalog_DownloadDependencies)->Unit(benchmark::kMillisecond)->UseRealTime();

// fwrite returns whole items, so the product turns them into bytes. libcurl ends the transfer with
// a write error when the result differs from the bytes it offered.
size_t WriteToFile(char* data, size_t size, size_t count, void* file) {
    return std::fwrite(data, size, count, static_cast<std::FILE*>(file)) * size;
}

void BM_Baseline_CurlEasySameFiles(benchmark::State& state) {
    const auto files = RemoteFiles();
    Tools::ContentServer server(QUARN_DEMO_SERVER);
    server.SetTcpNoDelay(true);
    if (files.empty() || !server.Start()) {
        state.SkipWithError("the demo content's server side is not built");
        return;
    }
    const fs::path folder = fs::temp_directory_path() / ("bench-boot-curl-" + std::to_string(server.Port()));
    // One easy handle serves every file and pass, which lets libcurl keep its connection open
    // between requests.
    const std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, WriteToFile);
    const std::string base = server.BaseUrl() + "content/?path=Res/";
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(folder);
        state.ResumeTiming();
        int64_t bytes = 0;
        for (const auto& f : files) {
            const fs::path target = folder / f.address;
            fs::create_directories(target.parent_path());
            std::FILE* out = std::fopen(target.c_str(), "wb");
            if (!out) break;
            const std::string url = base + f.address;
            curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
            curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, out);
            const CURLcode rc = curl_easy_perform(curl.get());
            // Read before fclose, while the stream still has a position; it includes bytes that
            // are still buffered.
            bytes += std::ftell(out);
            std::fclose(out);
            if (rc != CURLE_OK) break;
        }
        // Both breaks above leave the sum short, so this one comparison catches a file that could
        // not be opened as well as a transfer that failed.
        if (bytes != TotalBytes(files)) {
            state.SkipWithError("curl fetched another byte count");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * TotalBytes(files));
    state.counters["files"] = static_cast<double>(files.size());
    fs::remove_all(folder);
}
BENCHMARK(BM_Baseline_CurlEasySameFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
