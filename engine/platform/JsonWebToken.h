#pragma once
// JSON web tokens signed with HMAC-SHA256 (JWS compact form):
//   base64url({"typ":"JWT","alg":"HS256"}) + "." + base64url(claims) + "." + base64url(signature)
// Both JSON objects are compact UTF-8 with the members in the order given; base64url has no
// padding; the signature is HMAC-SHA256 over the ASCII text "header.payload", keyed with the
// key's bytes. Nothing here writes the key or the token anywhere.
//
//   auto token = Engine::JsonWebToken::EncodeHS256({{"account", "V-1"}, {"channel", "Belmo"}}, key);

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

using JwtClaimValue = std::variant<std::string, int64_t, double, bool>;

struct JwtClaim {
    std::string name;
    JwtClaimValue value;
};

class JsonWebToken {
public:
    // Throws std::invalid_argument for a repeated claim name or a non-finite number.
    static std::string EncodeHS256(const std::vector<JwtClaim>& claims, std::string_view key);

    // The claims of two parallel lists, name i with value i. Throws std::invalid_argument when
    // there are fewer values than names (extra values are ignored).
    static std::vector<JwtClaim> PairClaims(const std::vector<std::string>& names,
                                            const std::vector<JwtClaimValue>& values);

    // Standard base64 cut at the first "=", with "+" as "-" and "/" as "_".
    static std::string Base64Url(std::string_view bytes);
};

}  // namespace Engine
