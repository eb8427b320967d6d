#pragma once
// ContentRoot: a folder holding content, addressed by paths below it ("Assets/Download/UI/X.prefab").
// An address never leaves the root: empty addresses, absolute paths (a leading "/" or "\", a drive
// letter), ".." segments and NUL characters are refused with a console error. "\" counts as "/".

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class ContentRoot {
public:
    explicit ContentRoot(std::filesystem::path root) : m_Root(std::move(root)) {}

    const std::filesystem::path& root() const { return m_Root; }

    // The file path of address, or nullopt (console error) when the address is refused.
    std::optional<std::filesystem::path> Resolve(std::string_view address) const;
    // Whole-file read; false with a console error when refused or unreadable.
    bool ReadText(std::string_view address, std::string& out) const;
    bool Exists(std::string_view address) const;

    // The address check alone, without logging; why holds the reason when refused.
    static bool IsSafeAddress(std::string_view address, std::string* why = nullptr);

private:
    std::filesystem::path m_Root;
};

}  // namespace Engine
