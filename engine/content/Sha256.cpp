/*
 * Wraps OpenSSL's digest interface to give SHA-256 as hex text. An instance takes any number of
 * Update calls and then one HexDigest; the static helpers run that sequence for a buffer, a text
 * or a file.
 */
#include "engine/content/Sha256.h"

#include <openssl/evp.h>

#include <fstream>
#include <stdexcept>
#include <vector>

namespace Engine {

struct Sha256::Context {
    EVP_MD_CTX* ctx = nullptr;
    // Also runs when the constructor throws, because m_Context is complete by then; freeing a null
    // context is allowed.
    ~Context() { EVP_MD_CTX_free(ctx); }
};

Sha256::Sha256() : m_Context(std::make_unique<Context>()) {
    m_Context->ctx = EVP_MD_CTX_new();
    if (!m_Context->ctx || EVP_DigestInit_ex(m_Context->ctx, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 is not available");
}

// Defined here because unique_ptr needs the full Context type to delete it, and the header only
// declares it.
Sha256::~Sha256() = default;

void Sha256::Update(std::span<const uint8_t> bytes) {
    if (!bytes.empty()) EVP_DigestUpdate(m_Context->ctx, bytes.data(), bytes.size());
}

std::string Sha256::HexDigest() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(m_Context->ctx, digest, &length);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: byte 0xA7 becomes "a7", so 32 digest bytes give 64 digits.
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 15];
    }
    return hex;
}

std::string Sha256::Hex(std::span<const uint8_t> bytes) {
    Sha256 h;
    h.Update(bytes);
    return h.HexDigest();
}

std::string Sha256::Hex(std::string_view text) {
    return Hex(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::string Sha256::HexOfFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    Sha256 h;
    std::vector<char> buffer(64 * 1024);
    // The last read usually comes up short and ends the loop, but its bytes still count: a
    // 100000-byte file is fed as 65536 and then 34464. An empty file gives the digest of no bytes,
    // not an empty string.
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const auto got = in.gcount();
        if (got > 0) h.Update({reinterpret_cast<const uint8_t*>(buffer.data()), static_cast<size_t>(got)});
    }
    if (in.bad()) return {};
    return h.HexDigest();
}

// Upper-case digits are refused, so an accepted text can be compared directly with HexDigest's
// output.
bool Sha256::IsHexDigest(std::string_view text) {
    if (text.size() != 64) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace Engine
