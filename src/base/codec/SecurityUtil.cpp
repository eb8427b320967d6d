/*
 * XORs a buffer in place with a repeating table that restarts at its first byte on each call, so
 * pieces of one buffer match a single pass only when split at multiples of 22.
 */
#include "src/base/codec/SecurityUtil.h"

#include "src/base/codec/BuildKeys.h"

const std::array<uint8_t, 22> SecurityUtil::xorScale = QuarnBuildKeys::kBundleXorTable;

std::span<uint8_t> SecurityUtil::Xor(std::span<uint8_t> buffer) {
    size_t j = 0;
    for (uint8_t& b : buffer) {
        b ^= xorScale[j];
        if (++j == xorScale.size()) j = 0;
    }
    return buffer;
}
