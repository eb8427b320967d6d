/*
 * Puts the null rules of the MD5 helpers in front of HashText, which does the hashing.
 */
#include "src/base/codec/EncryptUtil.h"

#include <exception>

#include "src/base/codec/HashText.h"

std::optional<std::string> EncryptUtil::Md5(std::string_view value) {
    if (value.empty()) return std::nullopt;
    return HashText::Md5Upper(HashText::Bytes(value));
}

std::optional<std::string> EncryptUtil::GetFileMD5(std::string_view filePath) {
    if (filePath.empty()) return std::nullopt;
    // FileMd5Upper reports file trouble as nullopt; the catch covers what can still throw, such as
    // a failed allocation.
    try {
        return HashText::FileMd5Upper(std::string(filePath));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
