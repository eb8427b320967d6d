/*
 * Builds HS256-signed JSON Web Tokens. EncodeHS256 has ClaimsJson write the claims as one JSON
 * object, encodes that and the fixed header with Base64Url, and signs the joined text; PairClaims
 * prepares such a claim list from parallel lists of names and values. Bad claims and a failed HMAC
 * come out as exceptions, so no partial token is returned.
 */
#include "engine/platform/JsonWebToken.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>
#include <stdexcept>
#include <unordered_set>

namespace Engine {
namespace {

constexpr std::string_view kHeader = R"({"typ":"JWT","alg":"HS256"})";

std::string ClaimsJson(const std::vector<JwtClaim>& claims) {
    std::unordered_set<std::string_view> seen;
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& claim : claims) {
        // The set holds views into the names in claims, which outlives it. A repeated name throws
        // because JSON readers differ on which of two equal keys counts.
        if (!seen.insert(claim.name).second) throw std::invalid_argument("token claim named twice: " + claim.name);
        writer.Key(claim.name.data(), static_cast<rapidjson::SizeType>(claim.name.size()));
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::string>) {
                    writer.String(v.data(), static_cast<rapidjson::SizeType>(v.size()));
                } else if constexpr (std::is_same_v<V, int64_t>) {
                    writer.Int64(v);
                } else if constexpr (std::is_same_v<V, double>) {
                    // JSON has no form for NaN or infinity.
                    if (!std::isfinite(v))
                        throw std::invalid_argument("token claim is not a finite number: " + claim.name);
                    writer.Double(v);
                } else {
                    writer.Bool(v);
                }
            },
            claim.value);
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace

std::string JsonWebToken::Base64Url(std::string_view bytes) {
    // Four characters for each started group of 3 bytes, plus one for the NUL that EVP_EncodeBlock
    // appends. A 32-byte MAC needs 4 * 11 + 1 = 45; the call returns 44, and cutting the one '='
    // leaves 43.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    if (auto pad = out.find('='); pad != std::string::npos) out.resize(pad);
    for (char& c : out) {
        if (c == '+')
            c = '-';
        else if (c == '/')
            c = '_';
    }
    return out;
}

std::vector<JwtClaim> JsonWebToken::PairClaims(const std::vector<std::string>& names,
                                               const std::vector<JwtClaimValue>& values) {
    // Surplus values are ignored; only a name without a value is an error.
    if (values.size() < names.size())
        throw std::invalid_argument("token claims: " + std::to_string(names.size()) + " names but " +
                                    std::to_string(values.size()) + " values");
    std::vector<JwtClaim> claims;
    claims.reserve(names.size());
    for (size_t i = 0; i < names.size(); ++i) claims.push_back({names[i], values[i]});
    return claims;
}

std::string JsonWebToken::EncodeHS256(const std::vector<JwtClaim>& claims, std::string_view key) {
    // The MAC covers these exact characters and the same string opens the token, so neither part
    // may be serialised again after signing.
    std::string signingInput = Base64Url(kHeader) + "." + Base64Url(ClaimsJson(claims));
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int macLength = 0;
    // An empty key is valid for HMAC; OpenSSL wants a non-null pointer for it.
    static const unsigned char kEmpty = 0;
    const void* keyBytes = key.empty() ? static_cast<const void*>(&kEmpty) : key.data();
    if (!HMAC(EVP_sha256(), keyBytes, static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(signingInput.data()), signingInput.size(), mac, &macLength))
        throw std::runtime_error("HMAC-SHA256 failed");
    return signingInput + "." +
           Base64Url(std::string_view(reinterpret_cast<const char*>(mac), static_cast<size_t>(macLength)));
}

}  // namespace Engine
