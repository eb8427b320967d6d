// Extracts arbitrary bytes as a ZIP archive into a scratch folder; nothing may land outside it.
#include "engine/core/Console.h"
#include "engine/platform/ZipExtractor.h"
#include "fuzz/support/ScratchFolder.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {
const fs::path& Scratch() {
    return FuzzSupport::ScratchFolder("fuzz-zip");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path& root = Scratch();
    fs::path dest = root / "dest";
    Engine::ZipLimits limits;
    limits.maxEntries = 64;
    limits.maxTotalBytes = 1 << 20;
    Engine::ZipExtractor::ExtractBytes({data, size}, dest, limits);
    // Only the destination folder may exist in the scratch root afterwards.
    for (auto& e : fs::directory_iterator(root))
        if (e.path() != dest) std::abort();
    std::error_code ec;
    fs::remove_all(dest, ec);
    return 0;
}
