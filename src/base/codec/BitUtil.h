#pragma once
// Bits of one byte, bit 0 the least significant. The index is taken modulo 32 (as a shift count
// is), and indexes 8 to 31 address no bit of the byte: they read 0 and change nothing.

#include <cstdint>

class BitUtil {
public:
    static int32_t GetBit(uint8_t b, int32_t index) { return static_cast<int32_t>((Word(b) >> Shift(index)) & 1u); }
    static uint8_t SetBit(uint8_t b, int32_t index) { return static_cast<uint8_t>(Word(b) | Mask(index)); }
    static uint8_t ClearBit(uint8_t b, int32_t index) { return static_cast<uint8_t>(Word(b) & ~Mask(index)); }
    static uint8_t ReverseBit(uint8_t b, int32_t index) { return static_cast<uint8_t>(Word(b) ^ Mask(index)); }

private:
    static uint32_t Word(uint8_t b) { return b; }
    static uint32_t Shift(int32_t index) { return static_cast<uint32_t>(index) & 31u; }
    static uint32_t Mask(int32_t index) { return 1u << Shift(index); }
};
