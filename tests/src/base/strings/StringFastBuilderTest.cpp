#include "src/base/strings/StringFastBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "src/base/stream/StreamExceptions.h"

namespace {

std::string FloatText(float f) {
    StringFastBuilder b(32);
    return b.Append(f).ToString();
}

}  // namespace

TEST(StringFastBuilder, AppendsIntegersDigitByDigit) {
    StringFastBuilder b(4);
    EXPECT_EQ(b.Append(-45).Append(uint64_t{7}).ToString(), "-457");
    EXPECT_EQ(b.Clear().Append(0).ToString(), "0");
    EXPECT_EQ(b.Clear().Append(INT32_MIN).ToString(), "-2147483648");
    EXPECT_EQ(b.Clear().Append(std::numeric_limits<uint64_t>::max()).ToString(), "18446744073709551615");
    EXPECT_EQ(b.Clear().Append(INT64_MIN).ToString(), "-9223372036854775808");
}

TEST(StringFastBuilder, AppendsFloatsByItsOwnRule) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {1.5f, "1.5"},
        {2.0f, "2"},
        {0.25f, "0.25"},
        {0.1f, "0.1"},
        {123.456f, "123.456"},
        {0.000123f, "0.000123"},
        {-0.5f, "-0.5"},
        {2000000.0f, "2000000"},
        {1234567.75f, "1234568"},
        {999999.94f, "999999.9"},
        {1e-5f, "0.00001"},
        {std::nanf(""), "0"},
        {-0.0f, "0"},
        // A signed 64-bit integer holds the rounded value; past it the text saturates.
        {inf, "9223372036854775807"},
        {-inf, "-9223372036854775807"},
        {3.4e38f, "9223372036854775807"},
        {-3.4e38f, "-9223372036854775807"},
        {1e18f, "999999984306749440"},
    };
    for (const auto& c : cases) EXPECT_EQ(FloatText(c.value), c.text) << c.value;
}

TEST(StringFastBuilder, FloatTextLongerThan32UnitsFitsTheBuffer) {
    // The smallest subnormal float needs 53 units: room comes from the text, not a fixed 32.
    StringFastBuilder b(1);
    const std::string text = b.Append(std::numeric_limits<float>::denorm_min()).ToString();
    EXPECT_EQ(text, "0." + std::string(44, '0') + "1401298");
    EXPECT_GE(b.Capacity(), b.Length());
}

TEST(StringFastBuilder, GrowsToTheLargerOfNeedAndDouble) {
    StringFastBuilder a(4);
    a.Append("abcdef");
    EXPECT_EQ(a.Capacity(), 10);
    StringFastBuilder b(8);
    b.Append("abcde").Append("fghij");
    EXPECT_EQ(b.Capacity(), 16);
    EXPECT_EQ(b.ToString(), "abcdefghij");
    EXPECT_THROW(StringFastBuilder(-1), Quarn::ArgumentOutOfRangeException);
}

TEST(StringFastBuilder, CachesItsText) {
    StringFastBuilder b(8);
    b.Set("abc");
    const std::string& first = b.ToString();
    EXPECT_EQ(first, "abc");
    EXPECT_EQ(&b.ToString(), &first);
    b.Append("d");
    EXPECT_EQ(b.ToString(), "abcd");
    b.Set(std::nullopt);
    EXPECT_EQ(b.ToString(), "");
    EXPECT_TRUE(b.IsEmpty());

    StringFastBuilder fresh(4);
    EXPECT_TRUE(fresh.IsEmpty());
    EXPECT_EQ(fresh.ToString(), "");
    EXPECT_TRUE(fresh.IsEmpty());
}

TEST(StringFastBuilder, WritesOtherValuesInTheirTextForm) {
    StringFastBuilder b(4);
    EXPECT_EQ(b.Append(1.5).ToString(), "1.5");
    EXPECT_EQ(b.Clear().Append(1e15).ToString(), "1E+15");
    EXPECT_EQ(b.Clear().Append(true).Append(int64_t{-12345678901}).ToString(), "True-12345678901");
    // Set with several values: each value's default text form, a float included.
    EXPECT_EQ(b.Set(1e-5f, "x", 3).ToString(), "1E-05x3");
    EXPECT_EQ(b.Set(2.5).ToString(), "2.5");
    const Engine::Text::FormatArg list[] = {"a", nullptr, 7, false};
    EXPECT_EQ(b.Set(std::span<const Engine::Text::FormatArg>(list)).ToString(), "a7False");

    // Writing a value's text form leaves the text handed out by ToString as it was.
    b.Set("abc");
    const std::string& text = b.ToString();
    EXPECT_EQ(b.Set(2.5, text).ToString(), "2.5abc");
    b.Set("abc");
    b.Append(0.5);
    EXPECT_EQ(text, "abc");
}

TEST(StringFastBuilder, IsModifiedTracksTheLastControlValue) {
    StringFastBuilder b(4);
    EXPECT_TRUE(b.IsModified(5));
    EXPECT_FALSE(b.IsModified(5));
    EXPECT_TRUE(b.IsModified(6));
    EXPECT_TRUE(b.IsModified(INT32_MIN + 1));

    // The object form: texts by value, null as a value of its own, kinds never equal each other.
    EXPECT_TRUE(b.IsModified(std::nullopt));
    EXPECT_FALSE(b.IsModified(std::nullopt));
    EXPECT_TRUE(b.IsModified("hp"));
    EXPECT_FALSE(b.IsModified(std::string("hp")));
    EXPECT_TRUE(b.IsModified("mp"));
    EXPECT_TRUE(b.IsModified(int64_t{5}));
    EXPECT_FALSE(b.IsModified(int64_t{5}));
    EXPECT_TRUE(b.IsModified(5.0));
    EXPECT_TRUE(b.IsModified(std::nan("")));
    EXPECT_FALSE(b.IsModified(std::nan("")));
}

TEST(StringFastBuilder, ReplacesEveryOccurrence) {
    const struct {
        const char* text;
        NullableText oldStr, newStr;
        const char* result;
    } cases[] = {
        {"abcab", "ab", "X", "XcX"},      {"aaa", "a", "aa", "aaaaaa"},      {"abab", "b", std::nullopt, "aa"},
        {"abc", "", "X", "abc"},          {"abc", std::nullopt, "X", "abc"}, {"abc", "abcd", "X", "abc"},
        {"中文中", "中", "ab", "ab文ab"},
    };
    for (const auto& c : cases) {
        StringFastBuilder b(2);
        EXPECT_EQ(b.Append(c.text).Replace(c.oldStr, c.newStr).ToString(), c.result) << c.text;
    }
    // Characters left in the buffer past the text are not part of it.
    StringFastBuilder b(8);
    b.Append("abc").Clear().Append("ab");
    EXPECT_EQ(b.Replace("bc", "X").ToString(), "ab");
}

TEST(StringFastBuilder, CountsUtf16Units) {
    StringFastBuilder b(2);
    b.Append("中文").Append("\xF0\x9F\x98\x80");  // two CJK characters and one outside the BMP
    EXPECT_EQ(b.Length(), 4);
    EXPECT_EQ(b.ToString(), "中文\xF0\x9F\x98\x80");
    b.Clear().Append("a\xFF");  // ill-formed UTF-8
    EXPECT_EQ(b.ToString(), "a\xEF\xBF\xBD");
    // The text taken as the cache by Set reads the same as the units it put in the buffer.
    EXPECT_EQ(b.Set("a\xFF").ToString(), "a\xEF\xBF\xBD");
    EXPECT_EQ(b.Set("\xE4\xB8").ToString(), "\xEF\xBF\xBD");
    EXPECT_EQ(b.Set("中\xF0\x9F\x98\x80").ToString(), "中\xF0\x9F\x98\x80");
    EXPECT_EQ(b.Length(), 3);
}

TEST(StringFastBuilder, PositionsCountUtf16UnitsOverUtf8Text) {
    // "中" is one unit in three bytes, "😀" two units in four, "\xFF" an ill-formed byte (U+FFFD).
    const struct {
        std::vector<NullableText> parts;
        int32_t length;
        const char* text;
    } cases[] = {
        {{"abc"}, 3, "abc"},
        {{"a", "中", "b"}, 3, "a中b"},
        {{"\xF0\x9F\x98\x80", "x"}, 3, "\xF0\x9F\x98\x80x"},
        {{"中文", "\xF0\x9F\x98\x80", "ab"},
         6,
         "中文\xF0\x9F\x98\x80"
         "ab"},
        {{"a\xFF", "中"}, 3, "a\xEF\xBF\xBD中"},
        {{"\xF0\x9F\x98", "z"}, 2, "\xEF\xBF\xBDz"},  // a cut four-byte sequence is one U+FFFD
    };
    for (const auto& c : cases) {
        StringFastBuilder b(1);
        for (const NullableText& p : c.parts) b.Append(p);
        EXPECT_EQ(b.Length(), c.length) << c.text;
        EXPECT_EQ(b.ToString(), c.text);
        EXPECT_GE(b.Capacity(), b.Length());
    }

    // Capacity counts units too: three CJK characters fit a capacity of 3 without growing.
    StringFastBuilder cjk(3);
    cjk.Append("中文字");
    EXPECT_EQ(cjk.Capacity(), 3);
    cjk.Append("\xF0\x9F\x98\x80");
    EXPECT_EQ(cjk.Capacity(), 6);
    EXPECT_EQ(cjk.Length(), 5);

    // Replacing keeps the count: the new text's units replace the old one's.
    StringFastBuilder r(4);
    r.Append("a中\xF0\x9F\x98\x80中b").Replace("中", "\xF0\x9F\x98\x80");
    EXPECT_EQ(r.Length(), 8);
    r.Replace("\xF0\x9F\x98\x80", std::nullopt);
    EXPECT_EQ(r.Length(), 2);
    EXPECT_EQ(r.ToString(), "ab");

    // UTF-16 units in: a lone surrogate becomes U+FFFD and stays one unit.
    StringFastBuilder u(2);
    u.Append(
        std::u16string_view(u"x\xD800"
                            u"中"));
    EXPECT_EQ(u.Length(), 3);
    EXPECT_EQ(u.ToString(), "x\xEF\xBF\xBD中");
}

TEST(StringFastBuilder, HandedOutTextStaysUntilTheNextToString) {
    StringFastBuilder b(4);
    const std::string& first = b.Append("abc").ToString();
    b.Append("d").Replace("a", "A");
    EXPECT_EQ(first, "abc");
    EXPECT_EQ(b.ToString(), "Abcd");

    // Growing leaves the handed-out text where it is.
    StringFastBuilder grown(2);
    const std::string& small = grown.Append("ab").ToString();
    const char* bytes = small.data();
    grown.Append(std::string(100, 'x'));
    EXPECT_EQ(small.data(), bytes);
    EXPECT_EQ(small, "ab");
    EXPECT_EQ(grown.Length(), 102);

    // The builder's own text, handed out or not, appends as it was.
    StringFastBuilder self(2);
    self.Append("ab中");
    self.Append(self.ToString()).Append(NullableText(self.Utf8()));
    EXPECT_EQ(self.ToString(), "ab中ab中ab中ab中");
    EXPECT_EQ(self.Length(), 12);
}
