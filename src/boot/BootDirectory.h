#pragma once
// The boot's folder helper: empties a folder for a fresh start (the catalog cache, the language
// folder), creating it when missing. Links inside are removed, never followed.

#include <filesystem>

namespace Quarn {

class BootDirectory {
public:
    // Every file and subfolder of path is deleted; throws std::filesystem::filesystem_error on a
    // failure (the caller logs it and decides).
    static std::filesystem::path EmptyDirectory(const std::filesystem::path& path);
};

}  // namespace Quarn
