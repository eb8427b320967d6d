#pragma once
// The names of versioned bundles, as version lists carry them (server, package or the local
// list): paths below the persistent-data and package folders. A valid name is relative, with "/"
// between non-empty segments none of which is "." or "..", and holds no NUL, "\", "?" or "#"
// and no drive letter. Readers check every name when they parse it and skip the entries whose
// names are not valid; Resolve also follows the links already on disk.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class BundleName {
public:
    // why (when given) gets the reason of a refusal.
    static bool IsValid(std::string_view name, std::string* why = nullptr);
    // root / name when the name is valid and the path stays below root once the links that
    // exist are followed; nullopt otherwise.
    static std::optional<std::filesystem::path> Resolve(const std::filesystem::path& root, std::string_view name);
};
