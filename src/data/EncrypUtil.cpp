/*
 * Forwards MD5 requests to EncryptUtil and SHA-256 to HashText, and checks whether a text is a
 * whole decimal number that fits a signed 32-bit integer, without handing back its value.
 */
#include "src/data/EncrypUtil.h"

#include <cstdint>

#include "src/data/EncryptUtil.h"
#include "src/data/HashText.h"

namespace Quarn {

std::optional<std::string> EncrypUtil::Md5(std::string_view _encryptContent) {
    return EncryptUtil::Md5(_encryptContent);
}

std::optional<std::string> EncrypUtil::GetFileMD5(std::string_view filePath) {
    return EncryptUtil::GetFileMD5(filePath);
}

std::string EncrypUtil::SHA256(std::string_view str) {
    return HashText::Sha256Lower(HashText::Bytes(str));
}

bool EncrypUtil::TryParse(std::string_view str) {
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    size_t b = 0, e = str.size();
    while (b < e && blank(str[b])) ++b;
    while (e > b && blank(str[e - 1])) --e;
    bool negative = false;
    if (b < e && (str[b] == '+' || str[b] == '-')) negative = str[b++] == '-';
    // A blank text or a lone sign has no digits left here.
    if (b == e) return false;
    // The negative side reaches one further: "-2147483648" passes, "2147483648" does not. Testing
    // after each digit keeps value small enough that the next multiplication cannot overflow 64
    // bits.
    const uint64_t limit = negative ? 2147483648ull : 2147483647ull;
    uint64_t value = 0;
    for (size_t i = b; i < e; ++i) {
        if (str[i] < '0' || str[i] > '9') return false;
        value = value * 10 + static_cast<uint64_t>(str[i] - '0');
        if (value > limit) return false;
    }
    return true;
}

}  // namespace Quarn
