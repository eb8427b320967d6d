/*
 * Computes the CRC one byte at a time from two 256-entry tables built at compile time. The public
 * tables are copies of the internal ones, which the calculation reads directly.
 */
#include "src/base/codec/Crc16.h"

namespace {
// Entry i of the reflected table, split: the reference's "high" table holds the low byte.
constexpr std::array<uint8_t, 256> MakeTable(bool lowByte) {
    std::array<uint8_t, 256> t{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned crc = i;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0xA001u : crc >> 1;
        t[i] = static_cast<uint8_t>(lowByte ? crc & 0xFF : crc >> 8);
    }
    return t;
}
constexpr auto kHi = MakeTable(true);
constexpr auto kLo = MakeTable(false);
static_assert(kHi[1] == 0xC1 && kLo[1] == 0xC0 && kHi[255] == 0x40 && kLo[255] == 0x40, "Modbus reference tables");
}  // namespace

const std::array<uint8_t, 256> Crc16::_auchCRCHi = kHi;
const std::array<uint8_t, 256> Crc16::_auchCRCLo = kLo;

// An empty buffer returns the initial 0xFFFF. For the single byte 0x00 the index is 0xFF, so hi
// becomes 0xFF ^ 0x40 = 0xBF and lo 0x40, giving 0xBF40.
uint16_t Crc16::CalculateCrc16(std::span<const uint8_t> buffer) {
    uint8_t hi = 0xFF;
    uint8_t lo = 0xFF;
    for (uint8_t b : buffer) {
        const uint8_t index = hi ^ b;
        hi = lo ^ kHi[index];
        lo = kLo[index];
    }
    return static_cast<uint16_t>((hi << 8) | lo);
}
