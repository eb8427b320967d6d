#pragma once
// Category of a versioned-bundle asset: one byte in the asset catalogue.

#include <cstdint>

enum class AssetCategory : uint8_t {
    None = 0,
    LogViewer = 1,
    Audio = 2,
    CusShaders = 3,
    DataTable = 4,
    EffectSources = 5,
    RoleEffectPrefab = 6,
    UIEffectPrefab = 7,
    RolePrefab = 8,
    RoleSources = 9,
    Scenes = 10,
    UIFont = 11,
    UIPrefab = 12,
    UIimage = 13,
    UIRes = 14,
    xLuaScript = 15,
    ItemPre = 16,
    CharacterPrefabs = 17,
};

inline constexpr bool IsDefinedAssetCategory(int value) {
    return value >= 0 && value <= 17;
}
