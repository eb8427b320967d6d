/*
 * Checks a string builder that takes and returns UTF-8 but measures, indexes and edits in UTF-16
 * units. Edits within one test act on the same builder, so each expectation depends on the steps
 * before it.
 */
#include "src/base/strings/StringBuilder.h"

#include <gtest/gtest.h>

#include "src/base/stream/StreamExceptions.h"

TEST(StringBuilder, EditsCountUtf16Units) {
    StringBuilder sb("中文\xF0\x9F\x98\x80", 4);  // two CJK characters, one outside the BMP
    EXPECT_EQ(sb.Length(), 4);
    EXPECT_EQ(sb[0], u'中');
    // The emoji U+1F600 takes units 2 and 3, and 0xD83D is its high half.
    EXPECT_EQ(sb[2], 0xD83D);
    sb.Append("ab").Append(u'c').Append(std::nullopt);
    EXPECT_EQ(sb.ToString(),
              "中文\xF0\x9F\x98\x80"
              "abc");
    EXPECT_EQ(sb.ToString(2, 2), "\xF0\x9F\x98\x80");
    // Three units go: "文" and both halves of the emoji.
    sb.Remove(1, 3);
    EXPECT_EQ(sb.ToString(), "中abc");
    sb.Insert(1, u"-");
    sb.Insert(sb.Length(), u"!");
    EXPECT_EQ(sb.ToString(), "中-abc!");
    sb.SetChar(0, u'X');
    EXPECT_EQ(sb.ToString(), "X-abc!");
    // Removing half of a surrogate pair leaves a lone unit, written out as U+FFFD.
    StringBuilder pair("\xF0\x9F\x98\x80", 4);
    EXPECT_EQ(pair.Remove(1, 1).ToString(), "\xEF\xBF\xBD");
}

TEST(StringBuilder, KeepsItsCapacityWhenCleared) {
    StringBuilder sb(256);
    EXPECT_GE(sb.Capacity(), 256);
    // 300 units exceed the 256 requested, so the capacity kept by Clear is a grown one.
    sb.Append(std::string(300, 'x'));
    const int32_t grown = sb.Capacity();
    sb.Clear();
    EXPECT_EQ(sb.Length(), 0);
    EXPECT_EQ(sb.Capacity(), grown);
    EXPECT_GE(sb.EnsureCapacity(1000), 1000);
}

TEST(StringBuilder, RejectsIndicesOutsideTheText) {
    StringBuilder sb("abc", 4);
    EXPECT_THROW(sb[3], Quarn::ArgumentOutOfRangeException);
    EXPECT_THROW(sb[-1], Quarn::ArgumentOutOfRangeException);
    EXPECT_THROW(sb.SetChar(3, u'x'), Quarn::ArgumentOutOfRangeException);
    EXPECT_THROW(sb.Remove(2, 2), Quarn::ArgumentOutOfRangeException);
    EXPECT_THROW(sb.Remove(-1, 1), Quarn::ArgumentOutOfRangeException);
    // Inserting at 3, the length, is allowed, so 4 is the first bad index.
    EXPECT_THROW(sb.Insert(4, u"x"), Quarn::ArgumentOutOfRangeException);
    EXPECT_THROW(sb.ToString(1, 3), Quarn::ArgumentOutOfRangeException);
    EXPECT_THROW(StringBuilder(-1), Quarn::ArgumentOutOfRangeException);
    // None of the refused calls changed the text.
    EXPECT_EQ(sb.ToString(), "abc");
}
