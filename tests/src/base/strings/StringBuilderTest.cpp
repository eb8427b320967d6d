/*
 * Checks StringBuilder edits, whose positions and lengths count UTF-16 units while text goes in
 * and comes out as UTF-8. The first tests use fixed strings to cover editing, capacity and
 * rejected indices. The last one applies the same edit to a builder and to a std::u16string, then
 * has ExpectUnits compare the two unit by unit and as converted text.
 */
#include "src/base/strings/StringBuilder.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/text/Utf.h"
#include "src/base/stream/StreamExceptions.h"

TEST(StringBuilder, EditsCountUtf16Units) {
    // The ten UTF-8 bytes (3 + 3 + 4) become four units (1 + 1 + 2), so index 2 holds the high
    // half of the surrogate pair.
    StringBuilder sb("中文\xF0\x9F\x98\x80", 4);  // two CJK characters, one outside the BMP
    EXPECT_EQ(sb.Length(), 4);
    EXPECT_EQ(sb[0], u'中');
    EXPECT_EQ(sb[2], 0xD83D);
    sb.Append("ab").Append(u'c').Append(std::nullopt);
    EXPECT_EQ(sb.ToString(),
              "中文\xF0\x9F\x98\x80"
              "abc");
    EXPECT_EQ(sb.ToString(2, 2), "\xF0\x9F\x98\x80");
    // Takes out units 1 to 3, which are the second CJK character and both halves of the pair.
    sb.Remove(1, 3);
    EXPECT_EQ(sb.ToString(), "中abc");
    sb.Insert(1, u"-");
    // An index equal to the length is valid for Insert and adds at the end.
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
    sb.Append(std::string(300, 'x'));
    const int32_t grown = sb.Capacity();
    sb.Clear();
    EXPECT_EQ(sb.Length(), 0);
    EXPECT_EQ(sb.Capacity(), grown);
    EXPECT_GE(sb.EnsureCapacity(1000), 1000);
}

TEST(StringBuilder, RejectsIndicesOutsideTheText) {
    StringBuilder sb("abc", 4);
    // The bound is the text length of 3, even though a capacity of 4 was requested.
    EXPECT_THROW(sb[3], Quarn::ArgumentOutOfRangeException);
    EXPECT_THROW(sb[-1], Quarn::ArgumentOutOfRangeException);
    EXPECT_THROW(sb.SetChar(3, u'x'), Quarn::ArgumentOutOfRangeException);
    // The start is valid, but 2 + 2 runs past the length of 3.
    EXPECT_THROW(sb.Remove(2, 2), Quarn::ArgumentOutOfRangeException);
    EXPECT_THROW(sb.Remove(-1, 1), Quarn::ArgumentOutOfRangeException);
    EXPECT_THROW(sb.Insert(4, u"x"), Quarn::ArgumentOutOfRangeException);
    EXPECT_THROW(sb.ToString(1, 3), Quarn::ArgumentOutOfRangeException);
    EXPECT_THROW(StringBuilder(-1), Quarn::ArgumentOutOfRangeException);
    // The rejected edits must leave the text untouched.
    EXPECT_EQ(sb.ToString(), "abc");
}

namespace {

// The builder against a plain sequence of UTF-16 units doing the same edits.
void ExpectUnits(const StringBuilder& sb, std::u16string_view model, const std::string& what) {
    SCOPED_TRACE(what);
    // A fatal assertion, so a length mismatch returns before the loop can index past the builder's
    // end.
    ASSERT_EQ(sb.Length(), static_cast<int32_t>(model.size()));
    for (size_t i = 0; i < model.size(); ++i) EXPECT_EQ(int{sb[static_cast<int32_t>(i)]}, int{model[i]}) << i;
    EXPECT_EQ(sb.ToString(), Engine::Text::Utf16ToUtf8(model));
}

}  // namespace

// Positions count UTF-16 units whatever width a character takes in UTF-8, and a lone surrogate
// unit is kept as it is: it joins a neighbour into a pair, or is written out as U+FFFD.
TEST(StringBuilder, PositionsCountUtf16UnitsWhateverTheEncodedWidth) {
    const struct {
        std::u16string units;
        std::string text;  // what ToString gives
    } cases[] = {
        {u"abc", "abc"},
        {u"a\u00E9", "a\xC3\xA9"},
        {u"\u4E2D\u6587", "\xE4\xB8\xAD\xE6\x96\x87"},
        {u"a\U0001F600b",
         "a\xF0\x9F\x98\x80"
         "b"},
        {u"\xD83D", "\xEF\xBF\xBD"},
        {u"x\xDE00", "x\xEF\xBF\xBD"},
        {u"\xDE00\xD83D", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {u"\u00E9\u4E2D\U0001F600\xD83Dz", "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80\xEF\xBF\xBDz"},
    };
    for (const auto& c : cases) {
        const std::u16string& m = c.units;
        StringBuilder whole(0);
        whole.Append(std::u16string_view(m));
        ExpectUnits(whole, m, "appended at once");
        // The literal checks the text independently of Utf16ToUtf8, which ExpectUnits relies on.
        EXPECT_EQ(whole.ToString(), c.text);
        StringBuilder unitByUnit(0);
        // A pair arrives here as two separate appends and must still come out as one character.
        for (char16_t u : m) unitByUnit.Append(u);
        ExpectUnits(unitByUnit, m, "appended unit by unit");

        const int32_t n = static_cast<int32_t>(m.size());
        for (int32_t s = 0; s <= n; ++s) {
            for (int32_t l = 0; s + l <= n; ++l)
                EXPECT_EQ(whole.ToString(s, l), Engine::Text::Utf16ToUtf8(std::u16string_view(m).substr(s, l)))
                    << s << "+" << l;
            // Inserting 0xDE00 at 2 in a, 0xD83D, 0xDE00, b pairs the new unit with 0xD83D and
            // leaves the old low half alone.
            for (const char16_t* ins : {u"\xDE00", u"\xD83D", u"\u00E9-"}) {
                StringBuilder sb = whole;
                std::u16string mm = m;
                sb.Insert(s, ins);
                mm.insert(static_cast<size_t>(s), ins);
                ExpectUnits(sb, mm, "insert at " + std::to_string(s));
            }
            // The end is a valid place to insert, but has no unit to remove or set.
            if (s == n) continue;
            StringBuilder removed = whole;
            removed.Remove(s, 1);
            ExpectUnits(removed, std::u16string(m).erase(static_cast<size_t>(s), 1), "remove " + std::to_string(s));
            // Setting unit 0 of x, 0xDE00 to 0xD83D completes a pair, while u'q' over half of a
            // pair strands the other half.
            for (char16_t u : {u'q', u'\xD83D', u'\xDE00'}) {
                StringBuilder set = whole;
                std::u16string mm = m;
                set.SetChar(s, u);
                mm[static_cast<size_t>(s)] = u;
                ExpectUnits(set, mm, "set " + std::to_string(s));
            }
        }
    }
}
