#pragma once
// The catalog file ("catalog.json" at the content root): every address the catalog serves, with
// its type, size, SHA-256, labels, download unit and the units it depends on. The format is
// written down in docs/catalog-format.md; tools/catalogbuilder writes it.
//
//   { "format": 1,
//     "units":   [ { "id": "common", "size": 2048, "remote": false } ],
//     "entries": [ { "address": "Assets/Download/UI/Panel.prefab", "type": "Template", "size": 512,
//                    "sha256": "9f86...", "labels": ["UI"], "unit": "common", "dependencies": [] } ] }
//
// Reading is forgiving entry by entry: an entry with an unsafe or duplicate address, a bad size
// or digest, or an unknown unit is skipped with a console error and the rest is kept; a label or
// dependency that is not a string (or names no unit) is dropped the same way. Text that is not a
// catalog at all (bad JSON, no "entries" array, another format number) is one console error and
// an empty catalog.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct CatalogUnit {
    std::string id;
    int64_t size = 0;     // bytes to download for the whole unit
    bool remote = false;  // served by the content server (remote mode) rather than shipped
};

struct CatalogEntry {
    std::string address;
    std::string type;  // "Template", "Scene", "Texture", "Text", "Skeleton", "Audio", "Asset"
    int64_t size = 0;
    std::string sha256;  // 64 lower-case hex digits
    std::vector<std::string> labels;
    std::string unit;
    std::vector<std::string> dependencies;  // units needed besides its own
};

struct CatalogData {
    static constexpr int kFormat = 1;
    std::vector<CatalogUnit> units;
    std::vector<CatalogEntry> entries;

    const CatalogUnit* FindUnit(std::string_view id) const;
};

class CatalogFile {
public:
    static constexpr const char* kFileName = "catalog.json";

    // False (one console error, out emptied) when the text is not a catalog; see the header.
    static bool Parse(std::string_view json, std::string_view source, CatalogData& out);
    // Pretty-printed JSON, entries in the given order.
    static std::string Write(const CatalogData& data);
};

}  // namespace Engine
