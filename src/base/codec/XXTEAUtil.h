#pragma once
// XXTEA (corrected block TEA) as the scripts use it for socket messages, with the byte count
// sealed inside the cipher text.
//
//   auto sealed = XXTEAUtil::Encrypt(bytes);            // with SoketKey
//   auto plain  = XXTEAUtil::Decrypt(sealed);           // std::nullopt when the count is impossible
//   std::string b64 = XXTEAUtil::Encrypt("text", "key");
//
// SoketKey comes from the build settings (QUARN_SOCKET_KEY); the peer holds the same key.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class XXTEAUtil {
public:
    static const std::array<uint8_t, 8> SoketKey;

    static std::vector<uint8_t> Encrypt(std::span<const uint8_t> data);
    static std::optional<std::vector<uint8_t>> Decrypt(std::span<const uint8_t> data);

    // Base64 of the encryption of the message's UTF-8 bytes under the key text's UTF-8 bytes.
    static std::string Encrypt(std::string_view message, std::string_view key);
    // The inverse; "" for an empty text, std::nullopt when the sealed count is impossible,
    // Base64FormatException when the text is not Base64.
    static std::optional<std::string> Decrypt(std::string_view base64, std::string_view key);

    // The block transform on 32-bit words, in place; returns v. Keys shorter than 4 words are
    // extended with zero words.
    static std::vector<int32_t>& Encrypt(std::vector<int32_t>& v, std::span<const int32_t> k);
    static std::vector<int32_t>& Decrypt(std::vector<int32_t>& v, std::span<const int32_t> k);

    static std::vector<int32_t> ToIntArray(std::span<const uint8_t> data, bool includeLength);
    static std::optional<std::vector<uint8_t>> ToByteArray(std::span<const int32_t> data, bool includeLength);

    // value >> pos as an unsigned 32-bit number; pos of 32 or more (or negative) gives 0.
    static int32_t RightMove(int32_t value, int32_t pos);

    // Base64 of UTF-8 text and back; failures raise Base64HelperException with the messages
    // "Error in base64Encode..." and "Error in base64Decode..." followed by the cause.
    static std::string Base64Encode(std::string_view data);
    static std::string Base64Decode(std::string_view data);

private:
    static std::vector<uint8_t> EncryptWithKey(std::span<const uint8_t> data, std::span<const uint8_t> key);
    static std::optional<std::vector<uint8_t>> DecryptWithKey(std::span<const uint8_t> data,
                                                              std::span<const uint8_t> key);
};
