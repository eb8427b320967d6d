#pragma once
// One record of the asset catalogue.

#include <optional>
#include <string>
#include <vector>

#include "src/data/versions/AssetCategory.h"
#include "src/data/versions/AssetDependsEntity.h"

struct AssetEntity {
    AssetCategory Category = AssetCategory::None;
    std::string AssetName;  // not carried by the catalogue; stays empty
    std::string AssetFullName;
    std::string AssetBundleName;
    // Absent (not empty) when the asset has no dependencies.
    std::optional<std::vector<AssetDependsEntity>> DependsAssetList;
};
