#pragma once
// Extracts a ZIP archive into a folder, refusing anything that could write outside it.
//
//   int result = Engine::ZipExtractor::Extract(persistent / "Japanese-Video.zip", persistent);
//   if (result != Engine::ZipExtractor::kSuccess) ...     // the folder is as it was
//
// Refused archives: entries whose names are absolute, hold ".." segments, backslashes or a drive
// letter; a name that is both a file and a folder (of another entry, or a folder entry); a name
// the caller's allowEntry refuses;
// symbolic links, devices, FIFOs and sockets; encrypted entries; more entries or more
// uncompressed bytes than the limits allow. Every entry's CRC-32 and size are checked.
// Entries are first written to a staging folder inside the destination and only moved into place
// once all of them were read and checked, so a refused or damaged archive changes no file of the
// destination (folders it names may have been created). Each failure is one console error.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string_view>

namespace Engine {

struct ZipLimits {
    uint64_t maxEntries = 100000;
    uint64_t maxTotalBytes = uint64_t{1} << 30;  // uncompressed, over all entries
    // When set, an entry whose normalised name ("Japanese-Video/TipAnim.mp4"; a folder without its
    // trailing '/') it answers false for is refused, and with it the whole archive.
    std::function<bool(std::string_view name)> allowEntry = nullptr;
};

class ZipExtractor {
public:
    // Results: 1 is success, every other value a failure.
    static constexpr int kSuccess = 1;
    static constexpr int kOpenFailed = -1;
    static constexpr int kTooManyEntries = -2;
    static constexpr int kUnsafeEntry = -3;
    static constexpr int kTooLarge = -4;
    static constexpr int kReadFailed = -5;
    static constexpr int kCrcMismatch = -6;
    static constexpr int kWriteFailed = -7;

    static int Extract(const std::filesystem::path& archive, const std::filesystem::path& destination,
                       const ZipLimits& limits = {});
    // Reads and checks every entry as Extract would, writing nothing.
    static int Verify(const std::filesystem::path& archive, const ZipLimits& limits = {});
    // Extract for an archive held in memory.
    static int ExtractBytes(std::span<const uint8_t> archive, const std::filesystem::path& destination,
                            const ZipLimits& limits = {});
};

}  // namespace Engine
