#pragma once
// The asset bundle file: a ZIP archive holding "manifest.json" and the payload of every asset.
//
//   { "assets": [ { "name": "Assets/UI/Icons.png", "type": "sheet", "payload": "0.png", "index": "0.sheet" },
//                 { "name": "Assets/Data/Items.bytes", "type": "bytes", "payload": "1" } ] }
//
// - name: the asset's full name, as LoadAssetAsync asks for it (exact match, unique).
// - type: text, bytes, template, texture, sprite, sheet, skeleton or audio (BundleFile::kTypes).
// - payload: the archive entry holding the asset's bytes; index (sprite and sheet only, optional):
//   the entry holding the sheet index (SpriteSheetIndex.h).
// Entries nobody names are ignored. Reading checks what extraction checks (ZipExtractor.h): entry
// names must be safe relative paths without backslashes, named once; no links, devices or
// encrypted entries; every size and CRC-32 is checked and the total stays within the limits.
// A manifest that is not this shape, a duplicate or empty name, an unknown type or a payload
// missing from the archive refuses the whole bundle.

#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

struct BundleAsset {
    std::string name;
    std::string type;
    std::string payload;
    std::string index;  // empty: none
};

struct BundleContents {
    std::vector<BundleAsset> assets;                                // in manifest order
    std::unordered_map<std::string, std::vector<uint8_t>> entries;  // payloads and indexes by entry name
};

struct BundleLimits {
    uint64_t maxEntries = 65536;
    uint64_t maxTotalBytes = uint64_t{1} << 30;  // uncompressed, manifest included
    uint64_t maxManifestBytes = uint64_t{16} << 20;
};

class BundleFile {
public:
    static constexpr const char* kManifest = "manifest.json";
    static constexpr std::string_view kTypes[] = {"text",   "bytes", "template", "texture",
                                                  "sprite", "sheet", "skeleton", "audio"};
    static bool IsKnownType(std::string_view type);

    // Reads a bundle held in memory; false with error set (nothing logged) when it is refused.
    static bool Read(std::span<const uint8_t> bytes, BundleContents& out, std::string& error,
                     const BundleLimits& limits = {});
    // Writes a bundle: the manifest of assets, then the entries (payloads and indexes, deflated).
    // Checks what Read checks; false with error set. The same input always gives the same bytes.
    static bool Write(const std::filesystem::path& file, const std::vector<BundleAsset>& assets,
                      const std::map<std::string, std::vector<uint8_t>>& entries, std::string& error);
};

}  // namespace Engine
