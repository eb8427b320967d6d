#pragma once
// A folder of the fuzz target's own under the temporary folder, made once per process, with the
// console's echo off (the targets' inputs make the code under test log a great deal).

#include "engine/core/Console.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace FuzzSupport {

inline const std::filesystem::path& ScratchFolder(const char* prefix) {
    static const std::filesystem::path root = [prefix] {
        std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) std::abort();
        Engine::Console::SetEcho(false);
        return std::filesystem::path(pattern);
    }();
    return root;
}

}  // namespace FuzzSupport
