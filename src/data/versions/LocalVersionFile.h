#pragma once
// The local version list of versioned bundles: persistent-data folder + "/VersionFile.bytes",
// which is UTF-8 JSON despite its name. One object whose members are bundle names and whose
// values are the entries:
//
//   {"download/ui/icons.assetbundle":{"AssetBundleName":"download/ui/icons.assetbundle",
//     "MD5":"9F2C...","Size":1024,"IsFirstData":true,"IsEncrypt":false}}
//
// Parse keeps the members in file order (a repeated name replaces the value at its first
// place). The entry's own "AssetBundleName" is the name; a member whose entry is not an object,
// lacks it, or names a bundle that is not valid (BundleName.h) is skipped with a console error.
// Missing fields read empty, 0 or false. Text that is not one JSON object gives false with the
// reason: the caller then treats the list as missing.

#include <string>
#include <string_view>

#include "src/data/versions/AssetBundleVersionList.h"

class LocalVersionFile {
public:
    static constexpr const char* FileName = "VersionFile.bytes";

    static bool Parse(std::string_view text, AssetBundleVersionList& out, std::string& error);
    static std::string Write(const AssetBundleVersionList& list);
};
