#pragma once
// The table-driven CRC of the Modbus protocol reference (polynomial 0x8005, reflected as 0xA001,
// initial 0xFFFF, no final XOR). The result holds the CRC's low byte in its high byte, the order
// in which a Modbus line sends them: "123456789" gives 0x374B (the CRC itself is 0x4B37).

#include <array>
#include <cstdint>
#include <span>

class Crc16 {
public:
    static uint16_t CalculateCrc16(std::span<const uint8_t> buffer);

    // The reference's high-order and low-order byte tables.
    static const std::array<uint8_t, 256> _auchCRCHi;
    static const std::array<uint8_t, 256> _auchCRCLo;
};
