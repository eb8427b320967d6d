/*
 * Forwards each call to the shared helpers: MD5 by way of EncryptUtil, SHA-256 straight to
 * HashText, and the integer test to the engine's parser.
 */
#include "src/base/codec/EncrypUtil.h"

#include <cstdint>

#include "engine/text/NumberParse.h"
#include "src/base/codec/EncryptUtil.h"
#include "src/base/codec/HashText.h"

namespace Quarn {

std::optional<std::string> EncrypUtil::Md5(std::string_view _encryptContent) {
    return EncryptUtil::Md5(_encryptContent);
}

std::optional<std::string> EncrypUtil::GetFileMD5(std::string_view filePath) {
    return EncryptUtil::GetFileMD5(filePath);
}

// Unlike Md5, empty text is hashed too and yields 64 digits.
std::string EncrypUtil::SHA256(std::string_view str) {
    return HashText::Sha256Lower(HashText::Bytes(str));
}

bool EncrypUtil::TryParse(std::string_view str) {
    int32_t value = 0;
    return Engine::Text::TryParseInt32(str, value);
}

}  // namespace Quarn
