/*
 * Gives the store tests a folder of their own and whole-file binary reads and writes. Constructing
 * a TestDir empties and creates the folder; destroying it deletes it.
 */
#pragma once
// A fresh folder per test case (cases run as parallel processes), removed afterwards.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace StoreTest {

inline std::filesystem::path MakeTestDir() {
    // Null outside a running test, so a TestDir cannot be built at global scope.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    auto dir = std::filesystem::temp_directory_path() / ("quarn-store-" + std::to_string(::getpid())) / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteAll(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class TestDir {
public:
    TestDir() : m_Dir(MakeTestDir()) {}
    ~TestDir() {
        std::error_code ec;
        // Removes the parent too, that is the whole per-process folder, so two TestDirs must not
        // be alive at once. The error_code form reports failure without throwing from the
        // destructor.
        std::filesystem::remove_all(m_Dir.parent_path(), ec);
    }
    const std::filesystem::path& Path() const { return m_Dir; }
    std::filesystem::path operator/(const std::string& name) const { return m_Dir / name; }

private:
    std::filesystem::path m_Dir;
};

}  // namespace StoreTest
