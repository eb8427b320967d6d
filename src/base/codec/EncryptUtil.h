#pragma once
// MD5 helpers of the request signatures (text hashed as UTF-8, 32 upper-case hex digits).
// Null results are std::nullopt.

#include <optional>
#include <string>
#include <string_view>

class EncryptUtil {
public:
    // std::nullopt for an empty text.
    static std::optional<std::string> Md5(std::string_view value);
    // std::nullopt for an empty path, a missing file or any read failure; never throws.
    static std::optional<std::string> GetFileMD5(std::string_view filePath);
};
