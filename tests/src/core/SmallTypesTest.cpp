/*
 * Checks two small value types: an int wrapper that stores its number in an altered form and
 * restores it on reading, and a set of parameter slots that Reset returns to their empty values.
 */
#include "src/core/BaseParams.h"
#include "src/core/SafeInteger.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

using Quarn::SafeInteger;

TEST(SafeInteger, RoundTripsEveryIntAndNeverStoresThePlainValue) {
    for (int32_t v : {0, 1, -1, 12345, -98765, 0x00010000, 0x7FFF0000, INT32_MAX, INT32_MIN}) {
        SafeInteger s = v;
        EXPECT_EQ(static_cast<int32_t>(s), v);
        EXPECT_EQ(s.RealValue(), v);
        EXPECT_EQ(s.ToString(), std::to_string(v));
        // Zero is exempt, so its stored form may equal the plain value.
        if (v != 0) {
            EXPECT_NE(s.m_iValue, v) << v;
        }
    }
    EXPECT_EQ(SafeInteger().RealValue(), 0);
}

TEST(SafeInteger, IncrementAndDecrementWrapAt32Bits) {
    SafeInteger s = INT32_MAX;
    // Overflow of a plain signed int is undefined in C++, but the wrapper must go from INT32_MAX
    // to INT32_MIN and back.
    ++s;
    EXPECT_EQ(s.RealValue(), INT32_MIN);
    --s;
    EXPECT_EQ(s.RealValue(), INT32_MAX);
    SafeInteger t = 0xFFFF;  // carry across the halves
    t++;
    EXPECT_EQ(t.RealValue(), 0x10000);
}

TEST(BaseParams, ResetClearsEverySlot) {
    Quarn::BaseParams p;
    p.IntParam5 = 3;
    // This value needs more than 32 bits, so a reset that cleared only the low half would leave it
    // nonzero.
    p.ULongParam1 = 1ull << 40;
    p.FloatParam2 = 0.5f;
    p.StringParam4 = "x";
    p.ActionParam3 = Quarn::BaseAction<>::From([] {});
    p.Reset();
    EXPECT_EQ(p.IntParam5, 0);
    EXPECT_EQ(p.ULongParam1, 0u);
    EXPECT_EQ(p.FloatParam2, 0.f);
    EXPECT_TRUE(p.StringParam4.empty());
    EXPECT_FALSE(static_cast<bool>(p.ActionParam3));
}
