#include "engine/text/NumberParse.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

using namespace Engine::Text;

namespace {

struct GoldenRow {
    std::string_view text;
    bool int32Ok;
    int32_t int32Value;
    bool int64Ok;
    int64_t int64Value;
    bool uint32Ok;
    uint32_t uint32Value;
    bool uint64Ok;
    uint64_t uint64Value;
    bool singleOk;
    uint32_t singleBits;
    bool doubleOk;
    uint64_t doubleBits;
};

// Printed by the reference runtime (tools/golden/NumberParseGolden.cs). The literals carry their
// length so that embedded NUL characters stay part of the input.
#define S(lit) std::string_view(lit, sizeof(lit) - 1)
const GoldenRow kGolden[] = {
#define GOLDEN_ROW(text, ...) \
    { S(text), __VA_ARGS__ }
#include "tests/engine/text/NumberParseGoldenRows.inc"
#undef GOLDEN_ROW
};
#undef S

std::string Show(std::string_view s) {
    std::string out;
    for (unsigned char c : s) {
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char b[8];
            snprintf(b, sizeof b, "\\x%02x", c);
            out += b;
        }
    }
    return out;
}

}  // namespace

TEST(NumberParse, MatchesTheReferenceRuntime) {
    for (const GoldenRow& row : kGolden) {
        SCOPED_TRACE("input \"" + Show(row.text) + "\"");
        int32_t i32 = 99;
        EXPECT_EQ(TryParseInt32(row.text, i32), row.int32Ok);
        EXPECT_EQ(i32, row.int32Value);
        int64_t i64 = 99;
        EXPECT_EQ(TryParseInt64(row.text, i64), row.int64Ok);
        EXPECT_EQ(i64, row.int64Value);
        uint32_t u32 = 99;
        EXPECT_EQ(TryParseUInt32(row.text, u32), row.uint32Ok);
        EXPECT_EQ(u32, row.uint32Value);
        uint64_t u64 = 99;
        EXPECT_EQ(TryParseUInt64(row.text, u64), row.uint64Ok);
        EXPECT_EQ(u64, row.uint64Value);

        float f = 99;
        EXPECT_EQ(TryParseSingle(row.text, f), row.singleOk);
        const float wantF = std::bit_cast<float>(row.singleBits);
        if (std::isnan(wantF))
            EXPECT_TRUE(std::isnan(f));
        else
            EXPECT_EQ(std::bit_cast<uint32_t>(f), row.singleBits) << f << " vs " << wantF;

        double d = 99;
        EXPECT_EQ(TryParseDouble(row.text, d), row.doubleOk);
        const double wantD = std::bit_cast<double>(row.doubleBits);
        if (std::isnan(wantD))
            EXPECT_TRUE(std::isnan(d));
        else
            EXPECT_EQ(std::bit_cast<uint64_t>(d), row.doubleBits) << d << " vs " << wantD;
    }
}

// The rules the rest of the host leans on, spelled out beside the golden table.
TEST(NumberParse, KeyRules) {
    int32_t i = -1;
    EXPECT_TRUE(TryParseInt32(" +12 ", i));
    EXPECT_EQ(i, 12);
    EXPECT_FALSE(TryParseInt32("1,000", i));
    EXPECT_EQ(i, 0);
    EXPECT_FALSE(TryParseInt32("2147483648", i));
    EXPECT_EQ(i, 0);
    EXPECT_TRUE(TryParseInt32("-2147483648", i));
    EXPECT_EQ(i, INT32_MIN);

    double d = -1;
    EXPECT_TRUE(TryParseDouble("1,000.5", d));
    EXPECT_EQ(d, 1000.5);
    EXPECT_TRUE(TryParseDouble("1,0,0", d));
    EXPECT_EQ(d, 100);
    EXPECT_TRUE(TryParseDouble("NaN", d));
    EXPECT_TRUE(std::isnan(d));
    EXPECT_TRUE(TryParseDouble("Infinity", d));
    EXPECT_EQ(d, INFINITY);
    EXPECT_FALSE(TryParseDouble("nan", d));
    EXPECT_FALSE(TryParseDouble("1e309", d));

    float f = -1;
    EXPECT_FALSE(TryParseSingle("3.5e38", f));
    EXPECT_EQ(f, 0.0f);
}

TEST(NumberParse, LongInputsStayCorrectlyRounded) {
    // 0.1 written with 2000 digits: the kept digits plus the mark of the dropped ones round right.
    std::string s = "0.1000000000000000055511151231257827021181583404541015625";
    std::string up = s + std::string(2000, '0') + "1";  // just above the double nearest 0.1
    double d = 0;
    ASSERT_TRUE(TryParseDouble(up, d));
    EXPECT_EQ(d, 0.1);
    // Just above the halfway point between 1 and the next double rounds up only because of a
    // nonzero digit far beyond the kept ones.
    std::string half = "1.00000000000000011102230246251565404236316680908203125";
    ASSERT_TRUE(TryParseDouble(half, d));
    EXPECT_EQ(d, 1.0);  // a tie goes to even
    ASSERT_TRUE(TryParseDouble(half + std::string(1000, '0') + "1", d));
    EXPECT_EQ(d, std::nextafter(1.0, 2.0));
    // A long digit run with its exponent.
    ASSERT_TRUE(TryParseDouble(std::string(1000, '9') + "e-1000", d));
    EXPECT_EQ(d, 1.0);
    // Exponents above 1000 count as 9999, as in the reference: this reads as 1e-4999, so 0.
    ASSERT_TRUE(TryParseDouble(std::string(5000, '9') + "e-5000", d));
    EXPECT_EQ(d, 0.0);
}
