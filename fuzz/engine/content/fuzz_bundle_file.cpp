// Bundle files from outside: read the manifest and entries; what is kept writes back and reads
// the same, and every asset it names loads or fails cleanly.
#include "engine/content/AssetBundle.h"
#include "engine/content/BundleFile.h"
#include "engine/core/Console.h"
#include "engine/core/Player.h"
#include "fuzz/support/ScratchFolder.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {
const fs::path& Scratch() {
    return FuzzSupport::ScratchFolder("fuzz-bundle");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Small limits keep each input cheap. Both reads use them, so a bundle that was accepted once
    // must also fit after being written back.
    const Engine::BundleLimits limits{.maxEntries = 64, .maxTotalBytes = 1 << 20, .maxManifestBytes = 1 << 16};
    Engine::BundleContents contents;
    std::string error;
    // Refusing the bytes is a valid outcome; the checks below concern only bundles that were
    // accepted.
    if (!Engine::BundleFile::Read({data, size}, contents, error, limits)) return 0;

    const fs::path file = Scratch() / "again.bundle";
    std::map<std::string, std::vector<uint8_t>> entries(contents.entries.begin(), contents.entries.end());
    if (!Engine::BundleFile::Write(file, contents.assets, entries, error)) std::abort();
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Engine::BundleContents again;
    // Entries are compared in full, assets only by their number. This has to happen before
    // contents is moved into the bundle below.
    if (!Engine::BundleFile::Read(written, again, error, limits) || again.assets.size() != contents.assets.size() ||
        again.entries != contents.entries)
        std::abort();

    auto bundle = std::make_shared<Engine::AssetBundle>("fuzz", std::move(contents));
    std::vector<Engine::AssetBundleRequest> loads;
    // All loads are requested before the player steps, so they are pending together.
    for (const auto& name : bundle->GetAllAssetNames()) loads.push_back(bundle->LoadAssetAsync(name));
    Engine::Player::Step(0);
    // One step of zero seconds must finish every request. IsDone is all that is asked, so a load
    // that ends without an asset passes as long as it ends.
    for (const auto& load : loads)
        if (!load.IsDone()) std::abort();
    bundle->Unload(true);
    // Steps once more so that the frame following an unload is exercised by this input too.
    Engine::Player::Step(0);
    return 0;
}
