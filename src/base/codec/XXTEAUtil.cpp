/*
 * Implements the XXTEA block cipher on 32-bit words and wraps it for bytes and for Base64 text.
 * Encryption packs the bytes into words, appends the byte length as a last word, and mixes them
 * all; decryption reverses this and uses the recovered length to drop the fill bytes. The text
 * overloads add Base64 around the byte versions, and the overloads without a key use SoketKey.
 */
#include "src/base/codec/XXTEAUtil.h"

#include <exception>

#include "engine/text/Utf.h"
#include "src/base/codec/Base64Codec.h"
#include "src/base/codec/BuildKeys.h"
#include "src/base/codec/CodecExceptions.h"

// Eight bytes fill two key words and KeyWords leaves the other two zero, so whatever shares this
// data must extend the key the same way.
const std::array<uint8_t, 8> XXTEAUtil::SoketKey = QuarnBuildKeys::kSocketKey;

namespace {
constexpr uint32_t kDelta = 0x9E3779B9u;

std::span<const uint8_t> AsBytes(std::string_view s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Always gives four words: missing ones are zero, and words past the fourth (key bytes after the
// 16th) have no effect.
std::array<uint32_t, 4> KeyWords(std::span<const int32_t> k) {
    std::array<uint32_t, 4> key{};
    for (size_t i = 0; i < 4 && i < k.size(); ++i) key[i] = static_cast<uint32_t>(k[i]);
    return key;
}

// The mixing term of XXTEA, computed from both neighbours of word p. Unsigned arithmetic is
// needed, as the sums are meant to wrap at 32 bits. (p & 3) ^ e selects the key word, so the
// choice changes with position and round.
inline uint32_t Mx(uint32_t sum, uint32_t y, uint32_t z, size_t p, uint32_t e, const std::array<uint32_t, 4>& k) {
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
}
}  // namespace

std::vector<int32_t>& XXTEAUtil::Encrypt(std::vector<int32_t>& v, std::span<const int32_t> k) {
    const size_t count = v.size();
    // The cipher needs two words, so shorter input comes back unchanged. EncryptWithKey never gets
    // here with fewer, since one byte already makes a data word plus a length word.
    if (count < 2) return v;
    const auto key = KeyWords(k);
    const size_t n = count - 1;
    uint32_t z = static_cast<uint32_t>(v[n]);
    uint32_t y = 0;
    uint32_t sum = 0;
    // Short blocks get more rounds: 2 words take 6 + 26 = 32, and 53 or more take 6.
    size_t rounds = 6 + 52 / count;
    while (rounds-- > 0) {
        sum += kDelta;
        const uint32_t e = (sum >> 2) & 3;
        size_t p = 0;
        // Left to right, z is the word just rewritten and y the next one, still old. The loop
        // leaves p equal to n, which the last word's step below relies on; that step wraps round
        // to v[0].
        for (; p < n; ++p) {
            y = static_cast<uint32_t>(v[p + 1]);
            z = static_cast<uint32_t>(v[p]) + Mx(sum, y, z, p, e, key);
            v[p] = static_cast<int32_t>(z);
        }
        y = static_cast<uint32_t>(v[0]);
        z = static_cast<uint32_t>(v[n]) + Mx(sum, y, z, p, e, key);
        v[n] = static_cast<int32_t>(z);
    }
    return v;
}

std::vector<int32_t>& XXTEAUtil::Decrypt(std::vector<int32_t>& v, std::span<const int32_t> k) {
    const size_t count = v.size();
    if (count < 2) return v;
    const auto key = KeyWords(k);
    const size_t n = count - 1;
    const uint32_t rounds = static_cast<uint32_t>(6 + 52 / count);
    // Starts from the sum encryption ended with, wrapped to 32 bits. Taking kDelta off once per
    // round reaches 0 after exactly that many rounds, so the loop needs no counter.
    uint32_t sum = rounds * kDelta;
    uint32_t y = static_cast<uint32_t>(v[0]);
    uint32_t z = 0;
    while (sum != 0) {
        const uint32_t e = (sum >> 2) & 3;
        // Undoes the words in the opposite order, last to first, so each step sees the same
        // neighbours as encryption did. p ends at 0 for the step on v[0].
        size_t p = n;
        for (; p > 0; --p) {
            z = static_cast<uint32_t>(v[p - 1]);
            y = static_cast<uint32_t>(v[p]) - Mx(sum, y, z, p, e, key);
            v[p] = static_cast<int32_t>(y);
        }
        z = static_cast<uint32_t>(v[n]);
        y = static_cast<uint32_t>(v[0]) - Mx(sum, y, z, p, e, key);
        v[0] = static_cast<int32_t>(y);
        sum -= kDelta;
    }
    return v;
}

// Packs little-endian, filling the last word with zeros: bytes 01 02 03 04 05 become 0x04030201
// and 0x00000005, and with includeLength a third word holding 5.
std::vector<int32_t> XXTEAUtil::ToIntArray(std::span<const uint8_t> data, bool includeLength) {
    const size_t words = (data.size() + 3) / 4;
    std::vector<int32_t> out(includeLength ? words + 1 : words, 0);
    for (size_t i = 0; i < data.size(); ++i) {
        uint32_t w = static_cast<uint32_t>(out[i / 4]);
        w |= static_cast<uint32_t>(data[i]) << (8 * (i % 4));
        out[i / 4] = static_cast<int32_t>(w);
    }
    if (includeLength) out[words] = static_cast<int32_t>(static_cast<uint32_t>(data.size()));
    return out;
}

std::optional<std::vector<uint8_t>> XXTEAUtil::ToByteArray(std::span<const int32_t> data, bool includeLength) {
    size_t n = data.size() * 4;
    if (includeLength) {
        if (data.empty()) return std::nullopt;
        const int64_t m = data.back();
        // The length must fit the data, which also keeps the loop below within bounds. Decrypting
        // with the wrong key usually leaves an unusable value here, and the result is then
        // nullopt.
        if (m < 0 || static_cast<uint64_t>(m) > n) return std::nullopt;
        n = static_cast<size_t>(m);
    }
    std::vector<uint8_t> out(n);
    for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(static_cast<uint32_t>(data[i / 4]) >> (8 * (i % 4)));
    return out;
}

// A logical shift, filling with zeros: RightMove(-1, 28) is 15, where a signed shift would keep
// -1. Counts outside 0 to 31 are undefined in C++, so they return 0 before the shift.
int32_t XXTEAUtil::RightMove(int32_t value, int32_t pos) {
    if (pos < 0 || pos >= 32) return 0;
    return static_cast<int32_t>(static_cast<uint32_t>(value) >> pos);
}

std::vector<uint8_t> XXTEAUtil::EncryptWithKey(std::span<const uint8_t> data, std::span<const uint8_t> key) {
    if (data.empty()) return {};
    std::vector<int32_t> v = ToIntArray(data, true);
    std::vector<int32_t> k = ToIntArray(key, false);
    Encrypt(v, k);
    // Without the length flag ToByteArray cannot return nullopt, so the dereference holds. The
    // output is whole words: 5 bytes of input become 12.
    return *ToByteArray(v, false);
}

std::optional<std::vector<uint8_t>> XXTEAUtil::DecryptWithKey(std::span<const uint8_t> data,
                                                              std::span<const uint8_t> key) {
    if (data.empty()) return std::vector<uint8_t>{};
    std::vector<int32_t> v = ToIntArray(data, false);
    std::vector<int32_t> k = ToIntArray(key, false);
    Decrypt(v, k);
    return ToByteArray(v, true);
}

std::vector<uint8_t> XXTEAUtil::Encrypt(std::span<const uint8_t> data) {
    return EncryptWithKey(data, SoketKey);
}

std::optional<std::vector<uint8_t>> XXTEAUtil::Decrypt(std::span<const uint8_t> data) {
    return DecryptWithKey(data, SoketKey);
}

std::string XXTEAUtil::Encrypt(std::string_view message, std::string_view key) {
    if (message.empty()) return {};
    return Base64Codec::Encode(EncryptWithKey(AsBytes(message), AsBytes(key)));
}

// Fails in two ways: malformed Base64 throws Base64FormatException, while an impossible length
// after decryption returns nullopt. Callers have to handle both.
std::optional<std::string> XXTEAUtil::Decrypt(std::string_view base64, std::string_view key) {
    if (base64.empty()) return std::string();
    std::vector<uint8_t> sealed = Base64Codec::Decode(base64);
    auto plain = DecryptWithKey(sealed, AsBytes(key));
    if (!plain) return std::nullopt;
    // The text passes through SanitizeUtf8; the byte overloads return the decrypted bytes as they
    // are.
    return Engine::Text::SanitizeUtf8(std::string_view(reinterpret_cast<const char*>(plain->data()), plain->size()));
}

std::string XXTEAUtil::Base64Encode(std::string_view data) {
    try {
        return Base64Codec::Encode(AsBytes(data));
    } catch (const std::exception& e) {
        throw Base64HelperException(std::string("Error in base64Encode") + e.what());
    }
}

std::string XXTEAUtil::Base64Decode(std::string_view data) {
    // Any standard exception becomes the one helper type, with the prefix joined directly to the
    // cause. Decoding "abc" gives "Error in base64DecodeInvalid length for a Base-64 char array or
    // string."
    try {
        std::vector<uint8_t> bytes = Base64Codec::Decode(data);
        return Engine::Text::SanitizeUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const std::exception& e) {
        throw Base64HelperException(std::string("Error in base64Decode") + e.what());
    }
}
