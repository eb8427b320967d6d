#pragma once
// Builds versioned bundles from a content folder and a small config (see README.md): the bundle
// files, "VersionFile.bytes" (the version list) and "AssetInfo.bytes" (the asset catalogue).

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace BundleBuilder {

struct AssetConfig {
    std::string file;                  // below the content folder; also the default full name
    std::string fullName;              // as the loaders ask for it
    std::string type;                  // a bundle asset type (BundleFile::kTypes)
    uint8_t category = 0;              // AssetCategory
    std::string index;                 // sprite sheet index below the content folder, optional
    std::vector<std::string> depends;  // full names of other assets of the config
};

struct BundleConfig {
    std::string name;  // relative path of the bundle file, the key of the version list
    bool firstData = false;
    bool encrypt = false;
    std::vector<AssetConfig> assets;
};

struct Config {
    std::string version;
    std::vector<BundleConfig> bundles;
};

// The category byte of a category name ("UIPrefab"); false when there is none of that name.
bool CategoryOf(std::string_view name, uint8_t& out);

// The config text; false with a message when it is not one (unknown keys, types or categories,
// unsafe or repeated names, dependencies on assets the config does not have).
bool ParseConfig(std::string_view json, Config& out, std::string& error);

struct Built {
    std::string name;
    std::string md5;  // upper-case hex of the file as stored (scrambled when encrypt)
    uint64_t size = 0;
};

// Writes every bundle below outDir at its name, then AssetInfo.bytes and VersionFile.bytes
// (last, so a reader never sees a version list naming bundles not yet written). Every file is
// written beside its place and renamed into place. False with a message when a file cannot be
// read or written.
bool Build(const std::filesystem::path& root, const Config& config, const std::filesystem::path& outDir,
           std::vector<Built>& built, std::string& error);

}  // namespace BundleBuilder
