#pragma once
// SafeInteger: an int kept scrambled in memory (its 16-bit halves swapped, the lower half of the
// result xor-ed with Mask), so that a memory scanner does not find the plain value. All
// arithmetic is in uint32_t, so every int round-trips and ++/-- wrap at 32 bits.

#include <cstdint>
#include <string>

namespace Quarn {

struct SafeInteger {
    static constexpr uint32_t Mask = 0x5A3Cu;

    int32_t m_iValue = static_cast<int32_t>(Mask);  // the scrambled 0

    constexpr SafeInteger() = default;
    constexpr SafeInteger(int32_t value) : m_iValue(Scramble(value)) {}

    constexpr operator int32_t() const { return RealValue(); }
    constexpr int32_t RealValue() const { return Unscramble(m_iValue); }

    constexpr SafeInteger& operator++() {
        m_iValue = Scramble(static_cast<int32_t>(static_cast<uint32_t>(RealValue()) + 1u));
        return *this;
    }
    constexpr SafeInteger& operator--() {
        m_iValue = Scramble(static_cast<int32_t>(static_cast<uint32_t>(RealValue()) - 1u));
        return *this;
    }
    constexpr SafeInteger operator++(int) {
        SafeInteger old = *this;
        ++*this;
        return old;
    }
    constexpr SafeInteger operator--(int) {
        SafeInteger old = *this;
        --*this;
        return old;
    }

    std::string ToString() const { return std::to_string(RealValue()); }

private:
    static constexpr uint32_t Swap(uint32_t u) { return (u << 16) | (u >> 16); }
    static constexpr int32_t Scramble(int32_t v) { return static_cast<int32_t>(Swap(static_cast<uint32_t>(v)) ^ Mask); }
    static constexpr int32_t Unscramble(int32_t s) {
        return static_cast<int32_t>(Swap(static_cast<uint32_t>(s) ^ Mask));
    }
};

}  // namespace Quarn
