#pragma once
// Digests as the system writes them: MD5 as 32 upper-case hex digits, SHA-256 as 64 lower-case
// ones, each byte most significant digit first, no separators. OpenSSL's EVP interface does the
// hashing; the hash helpers and the benchmarks share this.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class HashText {
public:
    static std::string Md5Upper(std::span<const uint8_t> bytes);
    static std::string Sha256Lower(std::span<const uint8_t> bytes);
    // MD5 of a whole file, read in chunks; std::nullopt when it cannot be opened or read.
    static std::optional<std::string> FileMd5Upper(const std::string& path);

    static std::span<const uint8_t> Bytes(std::string_view text) {
        return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
    }
};
