#pragma once
// Hash helpers of the framework: MD5 (32 upper-case hex digits) and SHA-256 (64 lower-case hex
// digits) of UTF-8 text, the file MD5, and a 32-bit integer test.

#include <optional>
#include <string>
#include <string_view>

namespace Quarn {

class EncrypUtil {
public:
    static std::optional<std::string> Md5(std::string_view _encryptContent);  // nullopt for ""
    static std::optional<std::string> GetFileMD5(std::string_view filePath);  // never throws
    static std::string SHA256(std::string_view str);
    // Whether the text is a 32-bit integer: optional white space, an optional sign, decimal digits.
    static bool TryParse(std::string_view str);
};

}  // namespace Quarn
