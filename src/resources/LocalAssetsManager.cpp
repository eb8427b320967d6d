/*
 * Reads, writes and deletes bundle files and the local version list, turning failures of path
 * checks, file reads, file writes and parsing into console errors and empty results. Calls that
 * take a bundle path go through Resolve first, so the disk is touched only below the
 * persistent-data folder. The version list lives apart from them in one fixed file, and its
 * version text in a preference. The class holds no state of its own: every call looks at the disk
 * or the preferences again.
 */
#include "src/resources/LocalAssetsManager.h"

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/store/Preferences.h"
#include "src/base/platform/IOUtil.h"
#include "src/data/versions/BundleName.h"
#include "src/data/versions/LocalVersionFile.h"

#include <filesystem>

namespace Quarn {

namespace {
// Logs the refusal itself, so callers only test the result and add no message of their own.
std::optional<std::filesystem::path> Resolve(const std::string& path) {
    auto resolved = BundleName::Resolve(Engine::Application::persistentDataPath(), path);
    if (!resolved)
        Engine::Console::Error(
            "LocalAssetsManager: the path '{}' is refused (not a bundle name below the persistent-data folder)", path);
    return resolved;
}
}  // namespace

std::string LocalAssetsManager::LocalVersionFilePath() const {
    return Engine::Application::persistentDataPath() + "/" + LocalVersionFile::FileName;
}

bool LocalAssetsManager::GetVersionFileExists() const {
    std::error_code ec;
    // The error_code form does not throw on a file-system failure; such a failure reads as "no
    // file". A folder of that name does not count either.
    return std::filesystem::is_regular_file(LocalVersionFilePath(), ec);
}

bool LocalAssetsManager::CheckFileExists(const std::string& path) const {
    auto file = Resolve(path);
    std::error_code ec;
    return file && std::filesystem::is_regular_file(*file, ec);
}

std::optional<std::vector<uint8_t>> LocalAssetsManager::GetFileBuffer(const std::string& path) const {
    auto file = Resolve(path);
    // A refused path and an unreadable file give the same empty result; only the console text
    // tells them apart.
    if (!file) return std::nullopt;
    try {
        return IOUtil::GetFileBuffer(file->string());
    } catch (const std::exception& e) {
        Engine::Console::Error("LocalAssetsManager: '{}' cannot be read: {}", path, e.what());
        return std::nullopt;
    }
}

bool LocalAssetsManager::DeleteFile(const std::string& path) const {
    auto file = Resolve(path);
    if (!file) return false;
    std::error_code ec;
    if (std::filesystem::is_regular_file(*file, ec)) std::filesystem::remove(*file, ec);
    if (ec) Engine::Console::Error("LocalAssetsManager: '{}' cannot be deleted: {}", path, ec.message());
    // True means only that the path was accepted. It is also returned when there was no file or
    // the removal failed, so a caller who must know checks with CheckFileExists.
    return true;
}

// Stores the text only; the list file is written separately by SaveVersionFile, so a caller
// keeping both in step makes both calls.
void LocalAssetsManager::SetResourceVersion(const std::string& version) {
    Engine::Preferences::SetString(ResourceVersionKey, version);
}

void LocalAssetsManager::SaveVersionFile(const AssetBundleVersionList& dic) {
    try {
        IOUtil::CreateTextFile(LocalVersionFilePath(), LocalVersionFile::Write(dic));
    } catch (const std::exception& e) {
        Engine::Console::Error("LocalAssetsManager: the local version list cannot be written: {}", e.what());
    }
}

std::optional<AssetBundleVersionList> LocalAssetsManager::GetAssetBundleVersionList(std::string& version) const {
    // Filled before the file is read, so the caller gets the stored text even when the result is
    // empty. A version therefore does not prove that a list exists.
    version = Engine::Preferences::GetString(ResourceVersionKey, "");
    std::string text;
    try {
        text = IOUtil::GetFileText(LocalVersionFilePath());
    } catch (const std::exception& e) {
        Engine::Console::Error("LocalAssetsManager: the local version list cannot be read: {}; taken as missing",
                               e.what());
        return std::nullopt;
    }
    AssetBundleVersionList list;
    if (std::string error; !LocalVersionFile::Parse(text, list, error)) {
        Engine::Console::Error("LocalAssetsManager: the local version list is not readable ({}); taken as missing",
                               error);
        return std::nullopt;
    }
    return list;
}

}  // namespace Quarn
