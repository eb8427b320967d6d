/*
 * Clears a folder's contents while keeping the folder itself.
 */
#include "src/boot/BootDirectory.h"

#include <vector>

namespace Quarn {
namespace fs = std::filesystem;

fs::path BootDirectory::EmptyDirectory(const fs::path& path) {
    fs::create_directories(path);
    // Children are collected first, because deleting entries during iteration leaves the
    // iterator's results unspecified.
    std::vector<fs::path> children;
    for (const auto& entry : fs::directory_iterator(path)) children.push_back(entry.path());
    for (const auto& child : children) fs::remove_all(child);
    return path;
}

}  // namespace Quarn
