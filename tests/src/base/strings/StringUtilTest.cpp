/*
 * Checks the text helpers that answer instead of throwing: the emptiness test that also takes null
 * and white space, and the parsers that fall back to 0.
 */
#include "src/base/strings/StringUtil.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(StringUtil, IsNullOrEmptyCountsWhiteSpaceAsEmpty) {
    EXPECT_TRUE(StringUtil::IsNullOrEmpty(std::nullopt));
    EXPECT_TRUE(StringUtil::IsNullOrEmpty(""));
    EXPECT_TRUE(StringUtil::IsNullOrEmpty("  "));
    EXPECT_TRUE(StringUtil::IsNullOrEmpty("\t\r\n\xE3\x80\x80"));
    EXPECT_FALSE(StringUtil::IsNullOrEmpty(" a "));
    EXPECT_FALSE(StringUtil::IsNullOrEmpty("\xFF"));  // ill-formed, read as U+FFFD
}

TEST(StringUtil, ParsesOrGivesZero) {
    // The integer forms accept outer spaces and a sign, but give 0 for commas, points and
    // exponents, which the float form reads. One past a type's range also gives 0, and 3.5e38
    // exceeds the largest float.
    const struct {
        NullableText text;
        int32_t i;
        int64_t l;
        float f;
    } cases[] = {
        {" +12 ", 12, 12, 12.0f},
        {"12x", 0, 0, 0.0f},
        {"1,000", 0, 0, 1000.0f},
        {"1,000.5", 0, 0, 1000.5f},
        {"1.5", 0, 0, 1.5f},
        {"-7", -7, -7, -7.0f},
        {"2147483648", 0, 2147483648LL, 2147483648.0f},
        {"-9223372036854775809", 0, 0, -9223372036854775808.0f},
        {"1e3", 0, 0, 1000.0f},
        {"3.5e38", 0, 0, 0.0f},
        {"nan", 0, 0, 0.0f},
        {"", 0, 0, 0.0f},
        {std::nullopt, 0, 0, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.value_or("(null)"));
        EXPECT_EQ(StringUtil::ToInt(c.text), c.i);
        EXPECT_EQ(StringUtil::ToLong(c.text), c.l);
        EXPECT_EQ(StringUtil::ToFloat(c.text), c.f);
    }
    // NaN never equals itself, hence isnan. Case matters here, as "nan" gives 0 above.
    EXPECT_TRUE(std::isnan(StringUtil::ToFloat("NaN")));
    EXPECT_EQ(StringUtil::ToFloat("Infinity"), INFINITY);
}
