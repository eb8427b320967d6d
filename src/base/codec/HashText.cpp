/*
 * Hashes memory in one call and files through an incremental context, and both routes end in the
 * same hex formatter. A digest failure on memory throws, while on a file it returns nullopt like
 * any other read problem.
 */
#include "src/base/codec/HashText.h"

#include <openssl/evp.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {
std::string Hex(const unsigned char* digest, unsigned len, bool upper) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out(len * 2, '0');
    for (unsigned i = 0; i < len; ++i) {
        // High half first: the byte 0xA7 becomes "A7" or "a7".
        out[2 * i] = digits[digest[i] >> 4];
        out[2 * i + 1] = digits[digest[i] & 0xF];
    }
    return out;
}

std::string Digest(const EVP_MD* md, std::span<const uint8_t> bytes, bool upper) {
    // Large enough for any OpenSSL digest; len receives the real size, 16 for MD5 and 32 for
    // SHA-256.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned len = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &len, md, nullptr) != 1)
        throw std::runtime_error("digest failed");
    return Hex(digest, len, upper);
}

struct MdCtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
struct FileClose {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
}  // namespace

std::string HashText::Md5Upper(std::span<const uint8_t> bytes) {
    return Digest(EVP_md5(), bytes, true);
}

std::string HashText::Sha256Lower(std::span<const uint8_t> bytes) {
    return Digest(EVP_sha256(), bytes, false);
}

std::optional<std::string> HashText::FileMd5Upper(const std::string& path) {
    // A NUL inside would open the shorter path before it: no such file.
    if (path.find('\0') != std::string::npos) return std::nullopt;
    // The owner closes the file on every return below, and unique_ptr does not run its deleter on
    // a null pointer, so fclose never gets one.
    std::unique_ptr<std::FILE, FileClose> file(std::fopen(path.c_str(), "rb"));
    if (!file) return std::nullopt;
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1) return std::nullopt;
    unsigned char buffer[64 * 1024];
    for (;;) {
        size_t n = std::fread(buffer, 1, sizeof buffer, file.get());
        if (n > 0 && EVP_DigestUpdate(ctx.get(), buffer, n) != 1) return std::nullopt;
        // A short read means either the end or an error, and ferror tells them apart. A file of
        // exactly 65536 bytes fills the first read, then ends on a second read of 0 bytes. An
        // empty file gives the MD5 of no data.
        if (n < sizeof buffer) {
            if (std::ferror(file.get())) return std::nullopt;
            break;
        }
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned len = 0;
    if (EVP_DigestFinal_ex(ctx.get(), digest, &len) != 1) return std::nullopt;
    return Hex(digest, len, true);
}
