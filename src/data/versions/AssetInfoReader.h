#pragma once
// Reader of "AssetInfo.bytes", the asset catalogue of versioned bundles: a zlib stream whose
// inflated bytes hold an int32 count and that many asset records (category byte, full name,
// bundle name, int32 dependency count, then per dependency a category byte and a full name).
//
//   AssetInfoMap catalogue = AssetInfoReader::Read(bytes);
//   const AssetEntity& e = catalogue[AssetCategory::UIPrefab]["Assets/Download/UI/X.prefab"];
//
// Records are filed by category and full name; a repeated name keeps the later record. A stream
// that does not inflate whole, or inflates past MaxInflatedBytes, raises ZlibException. Counts are trusted only as far
// as the bytes go (reading stops where a record would begin at or past the end, nothing is reserved from an unchecked
// count), and a record or dependency with an undefined category is skipped with a console error.

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>

#include "src/data/versions/AssetCategory.h"
#include "src/data/versions/AssetEntity.h"

using AssetInfoMap = std::unordered_map<AssetCategory, std::unordered_map<std::string, AssetEntity>>;

class AssetInfoReader {
public:
    static constexpr const char* FileName = "AssetInfo.bytes";
    static constexpr size_t MaxInflatedBytes = size_t{64} << 20;

    static AssetInfoMap Read(std::span<const uint8_t> bytes);
    static AssetInfoMap ReadInflated(std::span<const uint8_t> inflated);
};
