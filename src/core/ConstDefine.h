/*
 * Only compile-time strings live here, with no state and no functions, so including the header
 * adds nothing to initialise. One group names files and content paths, the other holds lookup
 * keys. All are plain char pointers: compare them by content, for example through
 * std::string_view, because == on two of them compares addresses.
 */
#pragma once
// Constant names: the file names of the versioned-bundle formats and the keys of the settings
// table.

namespace Quarn {

class ConstDefine {
public:
    // The .bytes and .txt names share one stem and differ only in extension, as the two AssetInfo
    // names below do.
    static constexpr const char* VersionFileName = "VersionFile.bytes";
    static constexpr const char* VersionFileNameTxt = "VersionFile.txt";
    static constexpr const char* ResourceVersion = "ResourceVersion";
    static constexpr const char* AssetInfoName = "AssetInfo.bytes";
    static constexpr const char* AssetInfoNameJson = "AssetInfo.json";
    // These paths start at Assets/ and carry their extension. Their letter case differs from the
    // constants' names (Datatable, Cusshaders), so copy the string rather than deriving it from
    // the identifier.
    static constexpr const char* DataTableAssetBundlePath = "Assets/Download/Datatable.assetbundle";
    static constexpr const char* XLuaAssetBundlePath = "Assets/Download/xLuaScript.assetbundle";
    static constexpr const char* CusShadersAssetBundlePath = "Assets/Download/Cusshaders.assetbundle";
    static constexpr const char* AudioAssetBundlePath = "Assets/Download/Audio.assetbundle";

    // From here on each string equals its identifier. Renaming a constant leaves the key
    // unchanged; changing the string makes it a different key.
    static constexpr const char* targetFrameRate = "targetFrameRate";
    static constexpr const char* Http_Retry = "Http_Retry";
    static constexpr const char* Http_RetryInterval = "Http_RetryInterval";
    static constexpr const char* Download_Retry = "Download_Retry";
    static constexpr const char* Download_RetryInterval = "Download_RetryInterval";
    static constexpr const char* Download_RoutineCount = "Download_RoutineCount";
    static constexpr const char* Download_FlushSize = "Download_FlushSize";
    static constexpr const char* Pool_ReleaseClassObjectInterval = "Pool_ReleaseClassObjectInterval";
    static constexpr const char* Pool_ReleaseAssetBundleInterval = "Pool_ReleaseAssetBundleInterval";
    static constexpr const char* Pool_ReleaseAssetInterval = "Pool_ReleaseAssetInterval";
    static constexpr const char* UI_PoolMaxCount = "UI_PoolMaxCount";
    static constexpr const char* UI_Expire = "UI_Expire";
    static constexpr const char* UI_ClearInterval = "UI_ClearInterval";
    static constexpr const char* Lua_DataTableLife = "Lua_DataTableLife";
    static constexpr const char* Audio_ReleaseInterval = "Audio_ReleaseInterval";
};

}  // namespace Quarn
