#pragma once
// Whole files as byte strings, for tests that lay out content and read back what was placed.
// Header-only.
//
//   FileBytes::Write(root / "Res/catalog.json", text);   // parent folders made as needed
//   EXPECT_EQ(FileBytes::Read(placed), bytes);           // "" for a missing file

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace FileBytes {

inline void Write(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

inline std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace FileBytes
