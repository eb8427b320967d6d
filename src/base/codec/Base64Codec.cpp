/*
 * Converts between bytes and padded Base64 by feeding OpenSSL's block functions in bounded chunks.
 * Encoding sizes the whole output first and fills it chunk by chunk. Decoding strips blanks,
 * validates the complete text, decodes it, and finally cuts off the bytes that padding stood for.
 * No state is kept between calls.
 */
#include "src/base/codec/Base64Codec.h"

#include <openssl/evp.h>

#include <algorithm>

#include "src/base/codec/CodecExceptions.h"

namespace {
bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
}  // namespace

std::string Base64Codec::Encode(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return {};
    // Four characters for each started group of three bytes: 4 bytes give (4 + 2) / 3 = 2 groups,
    // so 8 characters. EVP_EncodeBlock also writes a NUL after its output; the next chunk
    // overwrites it, and the last one falls on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    // EVP_EncodeBlock takes an int count; encode in chunks that are a multiple of 3 bytes.
    constexpr size_t kChunk = 3 * (1u << 20);
    size_t written = 0;
    for (size_t at = 0; at < bytes.size(); at += kChunk) {
        size_t n = std::min(kChunk, bytes.size() - at);
        int len = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data() + written), bytes.data() + at,
                                  static_cast<int>(n));
        written += static_cast<size_t>(len);
    }
    out.resize(written);
    return out;
}

std::vector<uint8_t> Base64Codec::Decode(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (!IsBlank(c)) clean.push_back(c);
    if (clean.size() % 4 != 0) throw Base64FormatException(kBadLength);
    size_t padding = 0;
    for (size_t i = 0; i < clean.size(); ++i) {
        char c = clean[i];
        if (c == '=') {
            ++padding;
            continue;
        }
        // Once an "=" has been seen, only more "=" may follow: "QQ==" passes, "QQ=A" throws.
        if (padding > 0 || !IsBase64Char(c)) throw Base64FormatException(kBadCharacters);
    }
    if (padding > 2) throw Base64FormatException(kBadCharacters);
    if (clean.empty()) return {};

    // Full size before padding is removed. "QQ==" gets 3 bytes here, and the final resize takes
    // off 2, leaving the single byte 0x41.
    std::vector<uint8_t> out(clean.size() / 4 * 3);
    // A multiple of 4, so no group is split between chunks and padding can only occur in the last
    // one.
    constexpr size_t kChunk = 4 * (1u << 20);
    size_t written = 0;
    for (size_t at = 0; at < clean.size(); at += kChunk) {
        size_t n = std::min(kChunk, clean.size() - at);
        int len = EVP_DecodeBlock(out.data() + written, reinterpret_cast<const unsigned char*>(clean.data() + at),
                                  static_cast<int>(n));
        if (len < 0) throw Base64FormatException(kBadCharacters);
        written += static_cast<size_t>(len);
    }
    // The block coder counts the padded positions as zero bytes.
    out.resize(written - padding);
    return out;
}
