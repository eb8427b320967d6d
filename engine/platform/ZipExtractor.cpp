/*
 * Unpacks or verifies ZIP archives through libzip in two passes. The three public functions open
 * an archive from a path or from memory and hand it to a one-use Extraction, whose Run first has
 * List judge the entry table without reading file contents. WriteEntry then decompresses each file
 * and compares it with the size and CRC that List recorded. When extracting, those files land in a
 * staging folder under the destination, and MoveIntoPlace renames them to their final names. The
 * first failure ends the run with its result code.
 */
#include "engine/platform/ZipExtractor.h"

#include "engine/content/ContentRoot.h"
#include "engine/content/ZipHandles.h"
#include "engine/core/Console.h"
#include "engine/core/FileWriter.h"

#include <sys/stat.h>
#include <zip.h>
#include <zlib.h>

#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <unordered_set>
#include <vector>

namespace Engine {
namespace fs = std::filesystem;
namespace {

// Removes the staging folder whatever happens.
struct StagingFolder {
    fs::path path;
    ~StagingFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor. The
        // path stays empty until mkdtemp has succeeded, so an early return removes nothing.
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

// One accepted archive entry, filled by List and read by the later passes. Size and crc are the
// archive's own claims, set for files only; WriteEntry holds the decompressed data to them.
struct Entry {
    zip_uint64_t index = 0;
    fs::path relative;  // normalised, never empty
    bool directory = false;
    zip_uint64_t size = 0;
    uint32_t crc = 0;
};

// The normalised relative path of a safe entry name; false when the name could leave its root.
// Backslashes are refused outright: archives made elsewhere use them to climb out.
bool SafeRelative(std::string_view name, fs::path& out) {
    if (name.find('\\') != std::string_view::npos || !ContentRoot::IsSafeAddress(name)) return false;
    fs::path rel;
    // A trailing slash gives an empty last part, so "dir/sub/" becomes "dir/sub". A name made only
    // of such parts leaves out empty, which List handles separately.
    for (const auto& part : fs::path(std::string(name)))
        if (!part.empty() && part != ".") rel /= part;
    out = rel;
    return true;
}

// Compares whole path segments rather than characters: "/data/save2" is not under "/data/save",
// since "save2" differs from "save". A path equal to root counts as under it. Links are not
// resolved here, so the caller passes canonical paths.
bool IsUnder(const fs::path& path, const fs::path& root) {
    auto r = root.begin();
    auto p = path.begin();
    for (; r != root.end(); ++r, ++p) {
        if (r->empty()) continue;  // a trailing separator of the root
        if (p == path.end() || *p != *r) return false;
    }
    return true;
}

// The state of one pass over one archive. List appends to m_Entries and m_Names without clearing
// them, so each object is meant for a single Run.
class Extraction {
public:
    Extraction(std::string source, const fs::path& destination, const ZipLimits& limits)
        : m_Source(std::move(source)), m_Destination(destination), m_Limits(limits) {}

    int Run(zip_t* archive, bool verifyOnly) {
        int result = List(archive);
        if (result != ZipExtractor::kSuccess) return result;
        if (verifyOnly) {
            for (const auto& e : m_Entries) {
                if (e.directory) continue;
                // The empty target makes WriteEntry decompress and check without creating a file.
                result = WriteEntry(archive, e, {});
                if (result != ZipExtractor::kSuccess) return result;
            }
            return ZipExtractor::kSuccess;
        }
        std::error_code ec;
        fs::create_directories(m_Destination, ec);
        // Resolving links in the destination once gives MoveIntoPlace a canonical root to compare
        // folders with. It comes after create_directories so that the folder exists by then.
        fs::path root = fs::weakly_canonical(m_Destination, ec);
        if (ec) return Fail(ZipExtractor::kWriteFailed, "the destination folder cannot be made: " + ec.message());
        StagingFolder staging;
        // mkdtemp replaces the six X characters in this string with a unique suffix, so the buffer
        // must be writable and holds the real name afterwards. Staging under root normally keeps
        // both on one filesystem, which rename needs.
        std::string pattern = (root / ".unzip-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return Fail(ZipExtractor::kWriteFailed, "no staging folder can be made");
        staging.path = pattern;
        for (const auto& e : m_Entries) {
            if (e.directory) continue;
            result = WriteEntry(archive, e, staging.path / e.relative);
            if (result != ZipExtractor::kSuccess) return result;
        }
        return MoveIntoPlace(root, staging.path);
    }

private:
    // Returns the code it was given, so that a caller can report and leave in one statement.
    int Fail(int code, const std::string& why) {
        Console::Error("zip {}: {} (code {})", m_Source, why, code);
        return code;
    }

    int List(zip_t* archive) {
        zip_int64_t count = zip_get_num_entries(archive, 0);
        if (count < 0) return Fail(ZipExtractor::kOpenFailed, "the entry list cannot be read");
        // Tested before the loop, so an archive with too many entries costs no per-entry work or
        // memory.
        if (static_cast<uint64_t>(count) > m_Limits.maxEntries)
            return Fail(ZipExtractor::kTooManyEntries,
                        fmt::format("{} entries, more than the {} allowed", count, m_Limits.maxEntries));
        uint64_t total = 0;
        for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
            zip_stat_t st;
            zip_stat_init(&st);
            if (zip_stat_index(archive, i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
                return Fail(ZipExtractor::kReadFailed, fmt::format("entry {} cannot be read", i));
            std::string name = st.name;
            Entry e;
            e.index = i;
            e.directory = !name.empty() && name.back() == '/';
            if (!SafeRelative(name, e.relative))
                return Fail(ZipExtractor::kUnsafeEntry, "entry '" + name + "' leaves the destination");
            zip_uint8_t opsys = 0;
            zip_uint32_t attributes = 0;
            if (zip_file_get_external_attributes(archive, i, 0, &opsys, &attributes) == 0 && opsys == ZIP_OPSYS_UNIX) {
                // Unix archivers store st_mode in the upper 16 bits. Attributes 0xA1FF0000 shift
                // to 0xA1FF, whose type bits 0xA000 mean a symbolic link, and the entry is
                // refused. Type 0 means no type was recorded, and the trailing slash alone then
                // decides between file and folder.
                mode_t type = static_cast<mode_t>(attributes >> 16) & S_IFMT;
                if (type == S_IFDIR)
                    e.directory = true;
                else if (type != 0 && type != S_IFREG)
                    return Fail(ZipExtractor::kUnsafeEntry, "entry '" + name + "' is a link or a device");
            }
            if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
                return Fail(ZipExtractor::kUnsafeEntry, "entry '" + name + "' is encrypted");
            if (e.relative.empty()) {
                if (!e.directory) return Fail(ZipExtractor::kUnsafeEntry, "entry '" + name + "' names no file");
                continue;  // "./" and the like: the destination itself
            }
            if (m_Limits.allowEntry && !m_Limits.allowEntry(e.relative.generic_string()))
                return Fail(ZipExtractor::kUnsafeEntry, "entry '" + name + "' is not a file this archive may write");
            // Names are compared after normalisation, so two spellings of one path collide.
            // Folders are not inserted and may repeat, which does no harm as creating one twice
            // has no effect.
            if (!e.directory && !m_Names.insert(e.relative.generic_string()).second)
                return Fail(ZipExtractor::kUnsafeEntry, "entry '" + name + "' is named twice");
            if (!e.directory) {
                // Both values are required because the size limit below and the checks in
                // WriteEntry rest on them.
                if (!(st.valid & ZIP_STAT_SIZE) || !(st.valid & ZIP_STAT_CRC))
                    return Fail(ZipExtractor::kReadFailed, "entry '" + name + "' has no size or checksum");
                e.size = st.size;
                e.crc = st.crc;
                // The first test keeps a huge claimed size from wrapping the sum: with total 1, a
                // size of 2^64-1 would add up to 0 and pass. With a limit of 100 and total 60, a
                // size of 50 fails the second test at 110.
                if (e.size > m_Limits.maxTotalBytes || total + e.size > m_Limits.maxTotalBytes)
                    return Fail(ZipExtractor::kTooLarge,
                                fmt::format("more than {} bytes uncompressed", m_Limits.maxTotalBytes));
                total += e.size;
            }
            m_Entries.push_back(std::move(e));
        }
        // A name may not stand for a file and a folder at once ("a" and "a/b", or "a" and "a/"):
        // such an archive could only be put in place in part.
        for (const auto& e : m_Entries) {
            fs::path prefix;
            for (auto part = e.relative.begin(); part != e.relative.end(); ++part) {
                prefix /= *part;
                const bool last = std::next(part) == e.relative.end();
                // Runs after the first loop because m_Names must be complete: the file "a" may be
                // listed after "a/b". The last part of a file entry is skipped, as it would find
                // its own name.
                if ((!last || e.directory) && m_Names.count(prefix.generic_string()))
                    return Fail(ZipExtractor::kUnsafeEntry,
                                "entry '" + prefix.generic_string() + "' is named as a file and as a folder");
            }
        }
        return ZipExtractor::kSuccess;
    }

    // Reads the entry and checks it; writes it to target unless target is empty.
    int WriteEntry(zip_t* archive, const Entry& e, const fs::path& target) {
        const std::string name = e.relative.generic_string();
        const bool write = !target.empty();
        std::error_code ec;
        if (write) fs::create_directories(target.parent_path(), ec);
        // When nothing is written, ec was never set and this test passes through.
        if (ec) return Fail(ZipExtractor::kWriteFailed, "no folder for entry '" + name + "': " + ec.message());
        ZipFilePtr file(zip_fopen_index(archive, e.index, 0));
        if (!file) return Fail(ZipExtractor::kReadFailed, "entry '" + name + "' cannot be opened");
        FileWriter out;
        if (write && !out.Open(target))
            return Fail(ZipExtractor::kWriteFailed, "entry '" + name + "' cannot be written: " + out.Error());
        std::vector<char> buffer(64 * 1024);
        // This call returns zlib's starting value, which the loop then carries from block to
        // block.
        uLong crc = crc32(0L, Z_NULL, 0);
        uint64_t done = 0;
        for (;;) {
            zip_int64_t n = zip_fread(file.get(), buffer.data(), buffer.size());
            if (n < 0) {
                zip_error_t* err = zip_file_get_error(file.get());
                // libzip checks the CRC itself as it reaches the end of the data, so a mismatch
                // can surface as a read error; it is given the same code as the comparison below.
                if (zip_error_code_zip(err) == ZIP_ER_CRC)
                    return Fail(ZipExtractor::kCrcMismatch, "entry '" + name + "' fails its checksum");
                return Fail(ZipExtractor::kReadFailed, "entry '" + name + "': " + zip_error_strerror(err));
            }
            if (n == 0) break;
            done += static_cast<uint64_t>(n);
            // Tested before the block is written, so no more than the claimed size reaches the
            // disk. This is what makes the total that List added up from claimed sizes hold for
            // the real data.
            if (done > e.size) return Fail(ZipExtractor::kTooLarge, "entry '" + name + "' is longer than it says");
            crc = crc32(crc, reinterpret_cast<const Bytef*>(buffer.data()), static_cast<uInt>(n));
            if (!write) continue;
            if (!out.Write(std::span(reinterpret_cast<const uint8_t*>(buffer.data()), static_cast<size_t>(n))))
                return Fail(ZipExtractor::kWriteFailed, "entry '" + name + "' cannot be written: " + out.Error());
        }
        // Closing comes before the final checks, and its failure counts as a failed write, since
        // buffered data may only reach the disk then.
        if (write && !out.Close())
            return Fail(ZipExtractor::kWriteFailed, "entry '" + name + "' cannot be written: " + out.Error());
        // Only a shortfall can remain here, as the loop has already refused any excess.
        if (done != e.size) return Fail(ZipExtractor::kReadFailed, "entry '" + name + "' is shorter than it says");
        if (static_cast<uint32_t>(crc) != e.crc)
            return Fail(ZipExtractor::kCrcMismatch, "entry '" + name + "' fails its checksum");
        return ZipExtractor::kSuccess;
    }

    // Expects every file of m_Entries to be in staging already. Folder entries were never staged
    // and are created directly under root.
    int MoveIntoPlace(const fs::path& root, const fs::path& staging) {
        std::error_code ec;
        for (const auto& e : m_Entries) {
            const std::string name = e.relative.generic_string();
            fs::path target = root / e.relative;
            fs::path folder = e.directory ? target : target.parent_path();
            fs::create_directories(folder, ec);
            if (ec) return Fail(ZipExtractor::kWriteFailed, "no folder for entry '" + name + "': " + ec.message());
            // A link already inside the destination must not carry an entry out of it.
            fs::path real = fs::canonical(folder, ec);
            // Canonical needs an existing path, hence the folder is created first. If root is
            // "/data/out" and "/data/out/a" links to "/srv", real is "/srv" and fails at the first
            // differing segment.
            if (ec || !IsUnder(real, root))
                return Fail(ZipExtractor::kUnsafeEntry,
                            "entry '" + name + "' would be written outside the destination");
            if (e.directory) continue;
            // Looks at the target without following links, so a link to a folder passes this test;
            // the rename then replaces the link itself and leaves what it points to alone.
            if (fs::is_directory(fs::symlink_status(target, ec)))
                return Fail(ZipExtractor::kWriteFailed, "entry '" + name + "' is a folder in the destination");
            // An existing file of that name is replaced in one step, so a reader sees the old or
            // the new content, not a half-written one.
            fs::rename(staging / e.relative, target, ec);
            if (ec)
                return Fail(ZipExtractor::kWriteFailed, "entry '" + name + "' cannot be put in place: " + ec.message());
        }
        return ZipExtractor::kSuccess;
    }

    std::string m_Source;
    fs::path m_Destination;
    ZipLimits m_Limits;
    std::vector<Entry> m_Entries;
    // Normalised names of file entries only; List uses it to find duplicates and file-folder
    // clashes.
    std::unordered_set<std::string> m_Names;
};

}  // namespace

// Archives are opened without libzip's consistency check: streaming writers leave the sizes out of
// the local headers (data descriptors), which it refuses. Names, sizes and checksums are checked here.
int ZipExtractor::Extract(const fs::path& archive, const fs::path& destination, const ZipLimits& limits) {
    int error = 0;
    ZipPtr za(zip_open(archive.c_str(), ZIP_RDONLY, &error));
    if (!za) {
        zip_error_t ze;
        // zip_open reports only a number, which has to be wrapped in a zip_error_t to get its
        // text.
        zip_error_init_with_code(&ze, error);
        Console::Error("zip {}: not a readable archive ({}) (code {})", archive.string(), zip_error_strerror(&ze),
                       kOpenFailed);
        zip_error_fini(&ze);
        return kOpenFailed;
    }
    return Extraction(archive.string(), destination, limits).Run(za.get(), false);
}

int ZipExtractor::Verify(const fs::path& archive, const ZipLimits& limits) {
    int error = 0;
    ZipPtr za(zip_open(archive.c_str(), ZIP_RDONLY, &error));
    if (!za) {
        Console::Error("zip {}: not a readable archive (code {})", archive.string(), kOpenFailed);
        return kOpenFailed;
    }
    // The empty destination is never used, as Run returns before touching it when only verifying.
    return Extraction(archive.string(), {}, limits).Run(za.get(), true);
}

int ZipExtractor::ExtractBytes(std::span<const uint8_t> archive, const fs::path& destination, const ZipLimits& limits) {
    zip_error_t ze;
    zip_error_init(&ze);
    // The 0 tells libzip not to free the buffer, which stays the caller's. The bytes are read in
    // place, so they must remain valid until Run has returned.
    zip_source_t* src = zip_source_buffer_create(archive.data(), archive.size(), 0, &ze);
    ZipPtr za(src ? zip_open_from_source(src, ZIP_RDONLY, &ze) : nullptr);
    if (!za) {
        // zip_open_from_source takes over the source only on success; after a failure it still
        // belongs to this function and must be freed here.
        if (src) zip_source_free(src);
        Console::Error("zip (in memory): not a readable archive ({}) (code {})", zip_error_strerror(&ze), kOpenFailed);
        zip_error_fini(&ze);
        return kOpenFailed;
    }
    zip_error_fini(&ze);
    return Extraction("(in memory)", destination, limits).Run(za.get(), false);
}

}  // namespace Engine
