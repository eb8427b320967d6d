#pragma once
// The XOR scramble of versioned bundles: byte i ^= xorScale[i mod 22]. Applying it twice
// restores the buffer. The table comes from the build settings (QUARN_BUNDLE_XOR_TABLE) and must
// equal the one the content build scrambles with.

#include <array>
#include <cstdint>
#include <span>

class SecurityUtil {
public:
    static const std::array<uint8_t, 22> xorScale;

    // Scrambles or unscrambles in place; returns the same buffer.
    static std::span<uint8_t> Xor(std::span<uint8_t> buffer);
};
