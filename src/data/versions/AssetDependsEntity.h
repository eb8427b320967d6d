#pragma once
// An asset another catalogue asset needs.

#include <string>

#include "src/data/versions/AssetCategory.h"

struct AssetDependsEntity {
    AssetCategory Category = AssetCategory::None;
    std::string AssetFullName;

    bool operator==(const AssetDependsEntity&) const = default;
};
