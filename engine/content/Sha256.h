#pragma once
// SHA-256 as 64 lower-case hex digits, whole or fed piece by piece.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void Update(std::span<const uint8_t> bytes);
    std::string HexDigest();  // ends the digest; call once

    static std::string Hex(std::span<const uint8_t> bytes);
    static std::string Hex(std::string_view text);
    // The digest of a file's content; empty when it cannot be read.
    static std::string HexOfFile(const std::filesystem::path& file);
    static bool IsHexDigest(std::string_view text);

private:
    struct Context;
    std::unique_ptr<Context> m_Context;
};

}  // namespace Engine
