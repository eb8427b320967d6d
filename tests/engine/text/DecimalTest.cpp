// The 32-bit decimal writer against std::to_chars: every digit count's bounds, the extremes, and a
// sweep that walks all magnitudes (the quotient's rounding error grows with the value, so the
// largest values of each digit count are the ones that would show it).
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/text/Decimal.h"

namespace {

using Engine::Text::kMaxDecimal32;
using Engine::Text::WriteDecimal;

template <class T>
std::string Written(T value) {
    char buf[kMaxDecimal32];
    return std::string(buf, WriteDecimal(buf, value));
}

template <class T>
std::string Expected(T value) {
    char buf[16];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

TEST(DecimalTest, EveryDigitCountsBoundsReadAsToCharsWritesThem) {
    std::vector<uint32_t> values{0, UINT32_MAX, UINT32_MAX - 1, 4294967290u, 4000000000u, 3999999999u};
    for (uint64_t p = 10; p <= 1000000000; p *= 10) {
        for (uint64_t d : {p - 1, p, p + 1, 2 * p - 1, 5 * p, 9 * p + p - 1}) {
            if (d <= UINT32_MAX) values.push_back(static_cast<uint32_t>(d));
        }
    }
    for (uint32_t v : values) {
        EXPECT_EQ(Written(v), Expected(v)) << v;
        if (v <= INT32_MAX) {
            const auto s = static_cast<int32_t>(v);
            EXPECT_EQ(Written(s), Expected(s)) << s;
            EXPECT_EQ(Written(-s), Expected(-s)) << -s;
        }
    }
    EXPECT_EQ(Written(INT32_MIN), "-2147483648");
    EXPECT_EQ(Written(INT32_MAX), "2147483647");
    EXPECT_EQ(Written(UINT32_MAX), "4294967295");
}

TEST(DecimalTest, ASweepOverAllMagnitudesReadsAsToCharsWritesIt) {
    // A multiplicative walk: about 40 values per power of ten, with odd low digits.
    for (uint64_t v = 1; v <= UINT32_MAX; v = v + v / 17 + 7) {
        const auto u = static_cast<uint32_t>(v);
        ASSERT_EQ(Written(u), Expected(u)) << u;
        // Every value of the top of the range below it.
        for (uint32_t k = 0; k < 64 && u >= k; ++k) ASSERT_EQ(Written(u - k), Expected(u - k)) << u - k;
    }
    for (uint32_t v = UINT32_MAX - 100000; v != 0; ++v) ASSERT_EQ(Written(v), Expected(v)) << v;
}

}  // namespace
