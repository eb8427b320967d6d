/*
 * Reads an asset bundle from a ZIP archive in memory and writes one to disk, refusing input that
 * breaks the format's rules. Read goes from cheap to costly: it opens the archive, checks the
 * entry headers, reads and parses the manifest, matches its assets to listed entries, sums the
 * sizes and only then unpacks the payloads. Write makes its name, type and reference checks before
 * it creates the archive. No state outlives a call. A failure returns false with a text in error,
 * often as "return error = text, false", where the comma operator yields false after the
 * assignment.
 */
#include "engine/content/BundleFile.h"

#include "engine/content/ContentRoot.h"
#include "engine/content/ZipHandles.h"

#include <fmt/format.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sys/stat.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <memory>
#include <set>
#include <unordered_set>

namespace Engine {
namespace {

// Stamped on each entry Write adds. Changing it changes the bytes, and so the MD5, of bundles
// whose content stayed the same.
constexpr time_t kEntryTime = 1577836800;  // 2020-01-01 00:00 UTC

// The name must not be empty, as back() on an empty view is undefined; both callers test for that
// first. A trailing slash such as "ui/" marks a folder and is refused.
bool SafeEntryName(std::string_view name) {
    return name.find('\\') == std::string_view::npos && name.back() != '/' && ContentRoot::IsSafeAddress(name);
}

// What ReadEntry needs from an entry's header: its position in the archive, and the size and
// CRC-32 its data must turn out to have.
struct Listed {
    zip_uint64_t index = 0;
    uint64_t size = 0;
    uint32_t crc = 0;
};

// Every file entry of the archive by name, checked as the extractor checks them.
bool List(zip_t* za, const BundleLimits& limits, std::unordered_map<std::string, Listed>& out, std::string& error) {
    const zip_int64_t count = zip_get_num_entries(za, 0);
    // Tested before the cast below, which would turn -1 into a huge count.
    if (count < 0) return error = "the entry list cannot be read", false;
    // Folders count too, since they are skipped only later. With the default limit 65536 entries
    // pass and 65537 are refused.
    if (static_cast<uint64_t>(count) > limits.maxEntries)
        return error = fmt::format("{} entries, more than the {} allowed", count, limits.maxEntries), false;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        // st.valid tells which fields libzip filled in; a field whose bit is missing must not be
        // read.
        if (zip_stat_index(za, i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            return error = fmt::format("entry {} cannot be read", i), false;
        const std::string name = st.name;
        // Skipped before the name check, which would refuse the trailing slash. Folders never
        // enter out, so a manifest cannot use one as a payload.
        if (!name.empty() && name.back() == '/') continue;  // a folder
        if (name.empty() || !SafeEntryName(name)) return error = "entry '" + name + "' has an unsafe name", false;
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(za, i, 0, &opsys, &attributes) == 0 && opsys == ZIP_OPSYS_UNIX) {
            // For entries made on Unix the upper 16 bits hold the file mode. Attributes 0x81A40000
            // give mode 0100644, and the mask leaves 0100000, a regular file. Type 0 means that
            // none was recorded and passes as a file.
            const mode_t type = static_cast<mode_t>(attributes >> 16) & S_IFMT;
            if (type == S_IFDIR) continue;
            if (type != 0 && type != S_IFREG) return error = "entry '" + name + "' is a link or a device", false;
        }
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            return error = "entry '" + name + "' is encrypted", false;
        // ReadEntry sizes its buffer from the one and compares the data with the other, so both
        // must be present.
        if (!(st.valid & ZIP_STAT_SIZE) || !(st.valid & ZIP_STAT_CRC))
            return error = "entry '" + name + "' has no size or checksum", false;
        if (!out.emplace(name, Listed{i, st.size, st.crc}).second)
            return error = "entry '" + name + "' is named twice", false;
    }
    return true;
}

// Unpacks one entry; the header's size and CRC-32 are claims the data has to meet exactly. The
// whole buffer is allocated up front, so the caller must have bounded e.size. On failure out may
// hold partial data.
bool ReadEntry(zip_t* za, const std::string& name, const Listed& e, std::vector<uint8_t>& out, std::string& error) {
    ZipFilePtr file(zip_fopen_index(za, e.index, 0));
    if (!file) return error = "entry '" + name + "' cannot be opened", false;
    out.assign(static_cast<size_t>(e.size), 0);
    uint64_t done = 0;
    for (;;) {
        uint8_t probe = 0;
        // Reads fill out until e.size bytes are in, then ask for one more byte into probe. With a
        // size of 5, a read of 5 is followed by a probe read: 0 ends the loop, 1 means the entry
        // is longer than it says. Nothing is ever written past out.
        uint8_t* at = done < e.size ? out.data() + done : &probe;
        const zip_uint64_t want = done < e.size ? e.size - done : 1;
        const zip_int64_t n = zip_fread(file.get(), at, want);
        if (n < 0) {
            zip_error_t* err = zip_file_get_error(file.get());
            if (zip_error_code_zip(err) == ZIP_ER_CRC) return error = "entry '" + name + "' fails its checksum", false;
            return error = "entry '" + name + "': " + zip_error_strerror(err), false;
        }
        if (n == 0) break;
        if (done >= e.size) return error = "entry '" + name + "' is longer than it says", false;
        done += static_cast<uint64_t>(n);
    }
    if (done != e.size) return error = "entry '" + name + "' is shorter than it says", false;
    uLong crc = crc32(0L, Z_NULL, 0);
    for (uint64_t at = 0; at < e.size;) {
        // zlib takes the length as a 32-bit uInt, so large data goes in pieces of at most 1 GiB:
        // 2.5 GiB takes three calls of 1, 1 and 0.5 GiB.
        const auto chunk = static_cast<uInt>(std::min<uint64_t>(e.size - at, uint64_t{1} << 30));
        crc = crc32(crc, out.data() + at, chunk);
        at += chunk;
    }
    if (static_cast<uint32_t>(crc) != e.crc) return error = "entry '" + name + "' fails its checksum", false;
    return true;
}

// An absent optional key succeeds and leaves out as it was; a key with a value that is not a
// string fails even when optional. The explicit length keeps embedded zero bytes, which
// ParseManifest then looks for in names.
bool ReadString(const rapidjson::Value& obj, const char* key, bool required, std::string& out) {
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd()) return !required;
    if (!it->value.IsString()) return false;
    out.assign(it->value.GetString(), it->value.GetStringLength());
    return true;
}

// Appends to out, so assets before a bad one stay there on failure. Error texts number assets by
// out.size(), from 0: a bad third asset is reported as asset 2.
bool ParseManifest(std::string_view text, std::vector<BundleAsset>& out, std::string& error) {
    rapidjson::Document doc;
    doc.Parse(text.data(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) return error = "the manifest is not a JSON object", false;
    const rapidjson::Value& root = doc;
    auto assets = root.FindMember("assets");
    if (assets == root.MemberEnd() || !assets->value.IsArray()) return error = "the manifest has no asset list", false;
    std::set<std::string, std::less<>> names;
    for (const auto& v : assets->value.GetArray()) {
        BundleAsset a;
        if (!v.IsObject() || !ReadString(v, "name", true, a.name) || !ReadString(v, "type", true, a.type) ||
            !ReadString(v, "payload", true, a.payload) || !ReadString(v, "index", false, a.index))
            return error = fmt::format("asset {} of the manifest is not a name, type and payload", out.size()), false;
        if (a.name.empty() || a.name.find('\0') != std::string::npos)
            return error = fmt::format("asset {} of the manifest has no name", out.size()), false;
        if (!names.insert(a.name).second) return error = "asset '" + a.name + "' is named twice", false;
        if (!BundleFile::IsKnownType(a.type))
            return error = "asset '" + a.name + "' has the unknown type '" + a.type + "'", false;
        if (!a.index.empty() && a.type != "sprite" && a.type != "sheet")
            return error = "asset '" + a.name + "' of type " + a.type + " cannot have a sheet index", false;
        out.push_back(std::move(a));
    }
    return true;
}

// Shared by Read and Write, which differ in what hasEntry asks: the archive's listing or the
// entries about to be written.
bool Check(const std::vector<BundleAsset>& assets, const auto& hasEntry, std::string& error) {
    for (const auto& a : assets) {
        if (!hasEntry(a.payload)) return error = "asset '" + a.name + "' has no payload '" + a.payload + "'", false;
        if (!a.index.empty() && !hasEntry(a.index))
            return error = "asset '" + a.name + "' has no sheet index '" + a.index + "'", false;
    }
    return true;
}

}  // namespace

bool BundleFile::IsKnownType(std::string_view type) {
    return std::find(std::begin(kTypes), std::end(kTypes), type) != std::end(kTypes);
}

bool BundleFile::Read(std::span<const uint8_t> bytes, BundleContents& out, std::string& error,
                      const BundleLimits& limits) {
    // Cleared first, then filled step by step, so after a failure out may hold assets without
    // their entries. Use it only when Read returns true.
    out = {};
    zip_error_t ze;
    zip_error_init(&ze);
    // The 0 leaves the bytes with the caller; libzip reads them in place until za closes at the
    // end of this call.
    zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &ze);
    ZipPtr za(src ? zip_open_from_source(src, ZIP_RDONLY, &ze) : nullptr);
    if (!za) {
        // libzip takes over the source only when opening succeeds, so after a failure it still has
        // to be freed here.
        if (src) zip_source_free(src);
        error = fmt::format("not a readable archive ({})", zip_error_strerror(&ze));
        zip_error_fini(&ze);
        return false;
    }
    zip_error_fini(&ze);
    std::unordered_map<std::string, Listed> listed;
    if (!List(za.get(), limits, listed, error)) return false;
    auto manifest = listed.find(kManifest);
    if (manifest == listed.end()) return error = "the archive has no manifest", false;
    // Bounded before ReadEntry, which allocates the size the header claims.
    if (manifest->second.size > limits.maxManifestBytes || manifest->second.size > limits.maxTotalBytes)
        return error = fmt::format("the manifest is larger than {} bytes", limits.maxManifestBytes), false;
    std::vector<uint8_t> text;
    if (!ReadEntry(za.get(), kManifest, manifest->second, text, error)) return false;
    if (!ParseManifest({reinterpret_cast<const char*>(text.data()), text.size()}, out.assets, error)) return false;
    // The manifest is itself a listed entry, so it is excluded by name: an asset cannot use it as
    // its payload.
    if (!Check(
            out.assets, [&](const std::string& n) { return n != kManifest && listed.count(n) > 0; }, error))
        return false;
    uint64_t total = text.size();
    // A set, so an entry shared by several assets counts and unpacks once. A manifest of 200 bytes
    // and one payload of 1000 used by two assets make a total of 1200.
    std::unordered_set<std::string> wanted;
    for (const auto& a : out.assets) {
        wanted.insert(a.payload);
        if (!a.index.empty()) wanted.insert(a.index);
    }
    // Check has shown that each wanted name is listed, so at() does not throw here or below.
    for (const auto& name : wanted) total += listed.at(name).size;
    if (total > limits.maxTotalBytes)
        return error = fmt::format("more than {} bytes uncompressed", limits.maxTotalBytes), false;
    for (const auto& name : wanted) {
        std::vector<uint8_t> payload;
        if (!ReadEntry(za.get(), name, listed.at(name), payload, error)) return false;
        out.entries.emplace(name, std::move(payload));
    }
    return true;
}

bool BundleFile::Write(const std::filesystem::path& file, const std::vector<BundleAsset>& assets,
                       const std::map<std::string, std::vector<uint8_t>>& entries, std::string& error) {
    std::set<std::string, std::less<>> names;
    for (const auto& a : assets) {
        if (a.name.empty() || !names.insert(a.name).second)
            return error = "asset '" + a.name + "' is named twice or empty", false;
        if (!IsKnownType(a.type)) return error = "asset '" + a.name + "' has the unknown type '" + a.type + "'", false;
        if (!a.index.empty() && a.type != "sprite" && a.type != "sheet")
            return error = "asset '" + a.name + "' cannot have a sheet index", false;
    }
    // An entry called like the manifest would clash with the one added below. Entries that no
    // asset names are still written.
    for (const auto& [name, bytes] : entries)
        if (name.empty() || name == kManifest || !SafeEntryName(name))
            return error = "entry '" + name + "' has an unsafe name", false;
    if (!Check(
            assets, [&](const std::string& n) { return entries.count(n) > 0; }, error))
        return false;

    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    w.Key("assets");
    w.StartArray();
    for (const auto& a : assets) {
        w.StartObject();
        w.Key("name");
        w.String(a.name.data(), static_cast<rapidjson::SizeType>(a.name.size()));
        w.Key("type");
        w.String(a.type.data(), static_cast<rapidjson::SizeType>(a.type.size()));
        w.Key("payload");
        w.String(a.payload.data(), static_cast<rapidjson::SizeType>(a.payload.size()));
        if (!a.index.empty()) {
            w.Key("index");
            w.String(a.index.data(), static_cast<rapidjson::SizeType>(a.index.size()));
        }
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    const std::string manifest(buffer.GetString(), buffer.GetSize());

    int code = 0;
    std::unique_ptr<zip_t, ZipCloser> za(zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code));
    if (!za) return error = "cannot create " + file.string(), false;
    auto add = [&](const std::string& name, const void* data, size_t size) {
        // The 0 means libzip neither copies nor frees the data. It is read during zip_close, so
        // manifest and entries must stay alive and unchanged until then.
        zip_source_t* src = zip_source_buffer(za.get(), data, size, 0);
        if (!src) return false;
        const zip_int64_t index = zip_file_add(za.get(), name.c_str(), src, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // zip_file_add takes over the source only on success.
            zip_source_free(src);
            return false;
        }
        // A fixed time: the same content makes the same file (its MD5 is its version).
        return zip_file_set_mtime(za.get(), static_cast<zip_uint64_t>(index), kEntryTime, 0) == 0;
    };
    // The manifest goes first and the entries follow in the sorted order of the map; this fixed
    // order is part of giving the same bytes for the same input.
    if (!add(kManifest, manifest.data(), manifest.size())) return error = "cannot add the manifest", false;
    for (const auto& [name, bytes] : entries)
        if (!add(name, bytes.data(), bytes.size())) return error = "cannot add entry '" + name + "'", false;
    // A failed zip_close leaves the archive open, so za still owns it and can be asked for the
    // reason.
    if (zip_close(za.get()) != 0) {
        error = fmt::format("cannot write {}: {}", file.string(), zip_strerror(za.get()));
        return false;
    }
    za.release();  // zip_close freed it
    return true;
}

}  // namespace Engine
