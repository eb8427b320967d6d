#pragma once
// LocalAssetsManager: the files of versioned bundles in the persistent-data folder and the local
// version list (LocalVersionFile.h) with its version text, the preference "ResourceVersion".
// Paths are relative to the persistent-data folder and must be valid bundle names (BundleName.h):
// any other is refused with a console error and reads as a missing file.

#include "src/data/versions/AssetBundleVersionList.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Quarn {

class LocalAssetsManager {
public:
    static constexpr const char* ResourceVersionKey = "ResourceVersion";

    // persistent-data folder + "/VersionFile.bytes"
    std::string LocalVersionFilePath() const;
    bool GetVersionFileExists() const;
    bool CheckFileExists(const std::string& path) const;
    // The file's bytes, or nothing when it is missing or the path is refused.
    std::optional<std::vector<uint8_t>> GetFileBuffer(const std::string& path) const;
    // Deletes the file when it is there; false when the path is refused.
    bool DeleteFile(const std::string& path) const;
    void SetResourceVersion(const std::string& version);
    // Writes the list as JSON over the local file (a temporary file renamed over it, so a crash
    // leaves the previous list whole).
    void SaveVersionFile(const AssetBundleVersionList& dic);
    // The local list and the "ResourceVersion" preference; nothing (with a console error) when
    // the file cannot be parsed, which the road treats as no local list.
    std::optional<AssetBundleVersionList> GetAssetBundleVersionList(std::string& version) const;
};

}  // namespace Quarn
