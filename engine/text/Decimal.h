#pragma once
// Decimal digits of an integer, written as std::to_chars writes them ("-" and the digits, no
// leading zeros), for the hot text paths (labels such as "HP 12/30").
//
//   char buf[Engine::Text::kMaxDecimal32];
//   char* end = Engine::Text::WriteDecimal(buf, value);
//
// The caller gives room for kMaxDecimal32 bytes. The digits come two at a time from one
// fixed-point quotient: value / 10^(2k) is kept with 57 fraction bits, each following pair is the
// integer part of the fraction times 100. Unlike repeated division by 100, the pairs need one
// multiplication each and no remainder. For every 32-bit value the rounding error of the
// quotient stays below the weight of one unit in the last place, so the digits are exact (the
// tests compare with std::to_chars across every digit count's bounds and a sweep of values).

#include <array>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace Engine::Text {

inline constexpr size_t kMaxDecimal32 = 11;  // "-2147483648"

namespace DecimalDetail {

inline constexpr std::array<char, 200> kPairs = [] {
    std::array<char, 200> a{};
    for (int i = 0; i < 100; ++i) {
        a[static_cast<size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        a[static_cast<size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return a;
}();

inline constexpr int kShift = 57;
inline constexpr uint64_t kFraction = (uint64_t{1} << kShift) - 1;

inline char* PutPair(char* p, uint64_t pair) {
    std::memcpy(p, &kPairs[static_cast<size_t>(2 * pair)], 2);
    return p + 2;
}

// A value of 2 * Pairs + 1 or 2 * Pairs + 2 digits (Pairs >= 1).
template <int Pairs>
[[gnu::always_inline]] inline char* PutDigits(char* p, uint32_t value) {
    constexpr uint64_t kScale = [] {
        uint64_t s = 1;
        for (int i = 0; i < Pairs; ++i) s *= 100;
        return s;
    }();
    constexpr uint64_t kMultiplier = ((uint64_t{1} << kShift) + kScale - 1) / kScale;  // rounded up
    uint64_t y = uint64_t{value} * kMultiplier;
    const uint64_t lead = y >> kShift;
    if (lead < 10) {
        *p++ = static_cast<char>('0' + lead);
    } else {
        p = PutPair(p, lead);
    }
    for (int i = 0; i < Pairs; ++i) {
        y = (y & kFraction) * 100;
        p = PutPair(p, y >> kShift);
    }
    return p;
}

}  // namespace DecimalDetail

// Writes the digits of `value` at `p` and returns their end.
[[gnu::always_inline]] inline char* WriteDecimal(char* p, uint32_t value) {
    using namespace DecimalDetail;
    if (value < 100) {
        if (value < 10) {
            *p = static_cast<char>('0' + value);
            return p + 1;
        }
        return PutPair(p, value);
    }
    if (value < 10000) return PutDigits<1>(p, value);
    if (value < 1000000) return PutDigits<2>(p, value);
    if (value < 100000000) return PutDigits<3>(p, value);
    return PutDigits<4>(p, value);
}

[[gnu::always_inline]] inline char* WriteDecimal(char* p, int32_t value) {
    auto magnitude = static_cast<uint32_t>(value);
    if (value < 0) {
        *p++ = '-';
        magnitude = 0u - magnitude;
    }
    return WriteDecimal(p, magnitude);
}

// Any integer type: 32 bits or fewer as above, wider ones as std::to_chars writes them. The
// caller gives room for kMaxDecimal64 bytes.
inline constexpr size_t kMaxDecimal64 = 20;  // "-9223372036854775808", "18446744073709551615"
template <std::integral T>
[[gnu::always_inline]] inline char* WriteInteger(char* p, T value) {
    if constexpr (sizeof(T) <= 4)
        return WriteDecimal(p, static_cast<std::conditional_t<std::is_signed_v<T>, int32_t, uint32_t>>(value));
    else
        return std::to_chars(p, p + kMaxDecimal64, value).ptr;
}

}  // namespace Engine::Text
