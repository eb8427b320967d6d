/*
 * Checks HS256 token encoding against fixed expected strings, then the helpers that feed it: the
 * base64url step and the pairing of a name list with a value list. Claims are passed as an ordered
 * list, and because the comparison covers the whole token, any change in claim order, escaping or
 * number formatting fails the test. Input that cannot form a valid token is expected to throw
 * std::invalid_argument.
 */
#include "engine/platform/JsonWebToken.h"

#include <gtest/gtest.h>

#include <stdexcept>

using Engine::JsonWebToken;
using Engine::JwtClaim;

namespace {

// The expected tokens were computed once with Python's hmac, hashlib and base64 modules.
TEST(JsonWebToken, GoldenVectors) {
    const std::string pw1 = "6da5968e5799fcb5bc0db229d7c05d7591d3991115ffe25a14153792bd38d3c1";  // SHA-256 of "PW-1"
    const std::string pw7 = "e87a4783887d301de66206b829cbcdfc9dac5111add83f2feddb08438faa966b";  // SHA-256 of "PW-7"
    struct Case {
        const char* label;
        std::vector<JwtClaim> claims;
        const char* token;
    };
    // All three tokens begin with the same segment, since the header depends on neither the claims
    // nor the key.
    const Case cases[] = {
        {"binding claims in the caller's order",
         {{"account", "V-1"}, {"password", pw1}, {"channel", "Belmo"}, {"bind_account", "G-7"}, {"bind_password", pw7}},
         "eyJ0eXAiOiJKV1QiLCJhbGciOiJIUzI1NiJ9."
         "eyJhY2NvdW50IjoiVi0xIiwicGFzc3dvcmQiOiI2ZGE1OTY4ZTU3OTlmY2I1YmMwZGIyMjlkN2MwNWQ3NTkxZDM5OTExMTVmZmUyNWExNDE1M"
         "zc5"
         "MmJkMzhkM2MxIiwiY2hhbm5lbCI6IkJlbG1vIiwiYmluZF9hY2NvdW50IjoiRy03IiwiYmluZF9wYXNzd29yZCI6ImU4N2E0NzgzODg3ZDMwM"
         "WRl"
         "NjYyMDZiODI5Y2JjZGZjOWRhYzUxMTFhZGQ4M2YyZmVkZGIwODQzOGZhYTk2NmIifQ."
         "gymBeGvS-0Cnh5fZOUebrmrQe6SD4PlUw7x3-gNd-0E"},
        {"no claims", {}, "eyJ0eXAiOiJKV1QiLCJhbGciOiJIUzI1NiJ9.e30.gfQI1RYKzc33Ir02wJNposoUjiAW7wXKqvQREXE50dY"},
        {"escapes, raw UTF-8, a number, url-safe alphabet",
         {{"name", "\xE6\xB5\x8B\xE8\xAF\x95\"q"}, {"n", int64_t{5}}},
         "eyJ0eXAiOiJKV1QiLCJhbGciOiJIUzI1NiJ9.eyJuYW1lIjoi5rWL6K-VXCJxIiwibiI6NX0."
         "7YUzaQFW2487YiiJZN4gKZPKpuL02TOSnS4jU3-WWKw"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(JsonWebToken::EncodeHS256(c.claims, "k3y"), c.token);
    }
}

// Base64 takes six bits per character. The bytes fb ff bf split into 62, 63, 62, 63, the two
// values whose characters differ in the URL alphabet, giving "-_-_". One input byte leaves two
// characters and two bytes leave three, with no "=" added.
TEST(JsonWebToken, Base64UrlHasNoPaddingAndTheUrlAlphabet) {
    EXPECT_EQ(JsonWebToken::Base64Url("a"), "YQ");
    EXPECT_EQ(JsonWebToken::Base64Url("ab"), "YWI");
    EXPECT_EQ(JsonWebToken::Base64Url("\xfb\xff\xbf"), "-_-_");
    EXPECT_EQ(JsonWebToken::Base64Url(""), "");
}

TEST(JsonWebToken, ClaimsFromTwoLists) {
    // There are two names but three values: the surplus true is dropped, so the token equals the
    // third golden vector.
    auto claims =
        JsonWebToken::PairClaims({"name", "n"}, {std::string("\xE6\xB5\x8B\xE8\xAF\x95\"q"), int64_t{5}, true});
    EXPECT_EQ(JsonWebToken::EncodeHS256(claims, "k3y"),
              "eyJ0eXAiOiJKV1QiLCJhbGciOiJIUzI1NiJ9.eyJuYW1lIjoi5rWL6K-VXCJxIiwibiI6NX0."
              "7YUzaQFW2487YiiJZN4gKZPKpuL02TOSnS4jU3-WWKw");
    // The reverse mismatch, a name without a value, is an error.
    EXPECT_THROW(JsonWebToken::PairClaims({"a", "b"}, {std::string("1")}), std::invalid_argument);
    EXPECT_TRUE(JsonWebToken::PairClaims({}, {}).empty());
}

// A repeated claim name is refused even when the values differ, and so is infinity, which JSON
// cannot write as a number.
TEST(JsonWebToken, CallerErrors) {
    EXPECT_THROW(JsonWebToken::EncodeHS256({{"a", "1"}, {"a", "2"}}, "k"), std::invalid_argument);
    EXPECT_THROW(JsonWebToken::EncodeHS256({{"x", 1.0 / 0.0}}, "k"), std::invalid_argument);
    // An empty key still signs.
    EXPECT_EQ(JsonWebToken::EncodeHS256({}, "").rfind("eyJ0eXAiOiJKV1QiLCJhbGciOiJIUzI1NiJ9.e30.", 0), 0u);
}

}  // namespace
