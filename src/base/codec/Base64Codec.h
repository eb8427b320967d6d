#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding) over OpenSSL's block coder.
// Decoding follows the runtime the scripts were written for: white space (space, tab, CR, LF)
// is ignored, the remaining length must be a multiple of 4, at most two "=" and only at the end.
// Anything else raises Base64FormatException.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class Base64Codec {
public:
    static std::string Encode(std::span<const uint8_t> bytes);
    static std::vector<uint8_t> Decode(std::string_view text);

    static constexpr const char* kBadCharacters =
        "The input is not a valid Base-64 string as it contains a non-base 64 character, more than two "
        "padding characters, or an illegal character among the padding characters.";
    static constexpr const char* kBadLength = "Invalid length for a Base-64 char array or string.";
};
