/*
 * Exercises slices, ranges over a text or a shared StringBuilder, through splitting, number
 * reading, search, comparison and range checks. Positions and lengths count UTF-16 units, while
 * results are mostly compared as UTF-8 through ToString. Many cases place the slice inside a
 * longer source, so that a method reading past the slice's end gives a different answer. Lists
 * from PoolSliceList and SplitPoolList come from a pool that outlives a single test, so the tests
 * hand them back through DelSliceList.
 */
#include "src/base/strings/StringSlice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "src/base/stream/StreamExceptions.h"

namespace {

std::vector<std::string> Texts(const std::vector<StringSlice>& pieces) {
    std::vector<std::string> out;
    for (const StringSlice& s : pieces) out.push_back(s.ToString());
    return out;
}

using V = std::vector<std::string>;

}  // namespace

TEST(StringSlice, SplitsAtTheSeparator) {
    // The two split forms read max differently. For the pooled form 0 and -5 set no limit, while
    // the plain form then cuts once: "a,,b" gives "a", "", "b" pooled but "a", ",b" plain. A max
    // of 1 still cuts once in both, and 3 gives three pieces with the rest in the last. A
    // separator at the very end adds no empty piece, so "," gives one empty text, not two.
    const struct {
        const char* text;
        int max;
        V pooled, plain;
    } cases[] = {
        {"a,,b", 0, {"a", "", "b"}, {"a", ",b"}},
        {"a,b,", 0, {"a", "b"}, {"a", "b,"}},
        {",a", 0, {"", "a"}, {"", "a"}},
        {"a,b,c,d", 3, {"a", "b", "c,d"}, {"a", "b", "c,d"}},
        {"a,b,c,d", 1, {"a", "b,c,d"}, {"a", "b,c,d"}},
        {"a,b,c,d", -5, {"a", "b", "c", "d"}, {"a", "b,c,d"}},
        {"abc", 0, {"abc"}, {"abc"}},
        {"", 0, {}, {}},
        {",", 0, {""}, {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " max " + std::to_string(c.max));
        StringSlice s(c.text);
        auto list = s.SplitPoolList(u',', c.max);
        EXPECT_EQ(Texts(*list), c.pooled);
        // The pieces must be read before this call, since it sets the caller's pointer to null and
        // a list that returns to the pool comes out again empty.
        StringSlice::DelSliceList(list);
        EXPECT_EQ(list, nullptr);
        EXPECT_EQ(Texts(s.Split(u',', c.max)), c.plain);
    }
}

TEST(StringSlice, ThePoolKeepsAtMostTenLists) {
    std::vector<std::shared_ptr<StringSlice::SliceList>> lists;
    // Taking eleven lists at once also drains whatever earlier tests left in a pool of at most
    // ten. The returns below therefore start from an empty pool, and holding all the lists
    // together keeps their addresses distinct.
    for (int i = 0; i < 11; ++i) lists.push_back(StringSlice::PoolSliceList());
    std::vector<StringSlice::SliceList*> raw;
    // The addresses identify the lists after the shared pointers become null. They are only
    // compared, and the last one, whose list is dropped, is not used again.
    for (auto& l : lists) raw.push_back(l.get());
    for (auto& l : lists) {
        // A piece in each list makes the later empty check prove that the list was cleared.
        l->push_back(StringSlice("x"));
        StringSlice::DelSliceList(l);
        EXPECT_EQ(l, nullptr);
    }
    // The ten kept come back emptied, first in first out; the eleventh was dropped.
    for (int i = 0; i < 10; ++i) {
        auto l = StringSlice::PoolSliceList();
        EXPECT_EQ(l.get(), raw[i]);
        EXPECT_TRUE(l->empty());
        lists[i] = l;
    }
    std::shared_ptr<StringSlice::SliceList> none;
    StringSlice::DelSliceList(none);  // a null list is ignored
    // Ten entries were refilled by the loop above. The eleventh is still null and is skipped.
    for (auto& l : lists)
        if (l) StringSlice::DelSliceList(l);
}

TEST(StringSlice, ReadsNumbersInPlace) {
    // The slice that is split is a temporary, gone after this statement, yet its pieces remain
    // readable.
    auto pieces = StringSlice("x,12.5").Split(u',', 0);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[1].ToInt32(), 12);
    EXPECT_EQ(pieces[1].ToDouble(), 12.5);

    // For integers another character between digits starts the number afresh, so "12a34" gives 34
    // and "1-2" gives -2. A point ends the integer, so "7.9x1" gives 7, and the double stops at
    // the "x" with 7.9. Negative values read as 0 in the unsigned form. Wrapping keeps the low
    // bits: 4294967297 is 2^32 + 1 and leaves 1 in 32 bits.
    const struct {
        const char* text;
        int32_t i32;
        int64_t i64;
        uint64_t u64;
        double d;
    } cases[] = {
        {"-7", -7, -7, 0, -7},
        {"12a34", 34, 34, 34, 34},
        {"1-2", -2, -2, 0, -2},
        {"abc", 0, 0, 0, 0},
        {"", 0, 0, 0, 0},
        {"3.25", 3, 3, 3, 3.25},
        {"-3.25", -3, -3, 0, -3.25},
        {"7.9x1", 7, 7, 7, 7.9},
        {"1.2.3", 1, 1, 1, 1.2},
        {".5", 0, 0, 0, 0.5},
        {"-2147483648", INT32_MIN, -2147483648LL, 0, -2147483648.0},
        // Digit runs too long for the type wrap around.
        {"4294967297", 1, 4294967297LL, 4294967297ULL, 4294967297.0},
        {"18446744073709551617", 1, 1, 1, 18446744073709551617.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        StringSlice s(c.text);
        EXPECT_EQ(s.ToInt32(), c.i32);
        EXPECT_EQ(s.ToInt64(), c.i64);
        EXPECT_EQ(s.ToUInt64(), c.u64);
        EXPECT_DOUBLE_EQ(s.ToDouble(), c.d);
    }
    // The fraction stops at the slice's end, not the source's.
    EXPECT_DOUBLE_EQ(StringSlice("1.25", 0, 3).ToDouble(), 1.2);
    // The range covers "9.5", so the first 9 of the source must not count.
    EXPECT_EQ(StringSlice("99.5", 1, 4).ToInt32(), 9);
}

TEST(StringSlice, SearchesUpToTheSliceEnd) {
    StringSlice abc("abc");
    EXPECT_EQ(abc.IndexOf("c"), 2);
    EXPECT_EQ(abc.IndexOf("abc"), 0);
    EXPECT_EQ(abc.IndexOf("bc"), 1);
    EXPECT_EQ(abc.IndexOf("abcd"), -1);
    EXPECT_EQ(abc.IndexOf(""), 0);
    // A null text is not found, unlike the empty text, which is found at 0.
    EXPECT_EQ(abc.IndexOf(std::nullopt), -1);
    EXPECT_EQ(abc.IndexOf(StringSlice("zbc", 1, 3)), 1);

    StringSlice mid("xabcx", 1, 4);  // "abc" inside a longer source
    EXPECT_EQ(mid.IndexOf("c"), 2);
    // The source does hold "cx", but its "x" lies past the slice's end.
    EXPECT_EQ(mid.IndexOf("cx"), -1);
    EXPECT_EQ(mid.IndexOf(u'x'), -1);
    EXPECT_EQ(mid.IndexOf(u'b'), 1);
    // In the source "xabcx" the "b" is at 2, in the slice at 1, so IndexOf and IndexOf2 cannot be
    // swapped on this slice.
    EXPECT_EQ(mid.IndexOf2(u'b'), 2);
    // The earliest unit in the text wins, not the first in the set: "b" at 1 comes before "c" at
    // 2.
    EXPECT_EQ(mid.IndexOfAny(u"cb"), 1);
    EXPECT_EQ(mid.IndexOfAny(u"x"), -1);
    // Position 3 is that of "c" in the source, and the match may run past the slice's end. "cxy"
    // would need a sixth unit, so it is false, while position 6 lies beyond the source's length of
    // 5 and throws.
    EXPECT_TRUE(mid.OccursAt("cx", 3));
    EXPECT_FALSE(mid.OccursAt("cxy", 3));
    EXPECT_THROW(mid.OccursAt("a", 6), Quarn::ArgumentOutOfRangeException);
    EXPECT_TRUE(mid.StartsWith("ab"));
    EXPECT_FALSE(mid.StartsWith("abcx"));
    EXPECT_TRUE(mid.StartsWith(StringSlice("a")));
}

TEST(StringSlice, TrimsLeadingWhiteSpace) {
    EXPECT_EQ(StringSlice("   ab").TrimStart().Length(), 2);
    EXPECT_EQ(StringSlice("   ab").TrimStart().ToString(), "ab");
    // A slice of nothing but white space trims to one without a value, the same as an empty slice.
    EXPECT_FALSE(StringSlice("   ").TrimStart().HasValue());
    EXPECT_FALSE(StringSlice("").TrimStart().HasValue());
    EXPECT_EQ(StringSlice("\t\xE3\x80\x80x ").TrimStart().ToString(), "x ");  // an ideographic space too
}

TEST(StringSlice, ComparesHashesAndEquals) {
    StringSlice a("ab"), b("xaby", 1, 3), abc("abc"), c("b"), d("a");
    EXPECT_TRUE(a.Equals(b));
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    // Each step adds a unit and then multiplies by 31, the last unit included: 97 * 31 = 3007,
    // plus 98 is 3105, times 31 is 96255.
    EXPECT_EQ(a.GetHashCode(), ((0 + 'a') * 31 + 'b') * 31);
    EXPECT_EQ(StringSlice().GetHashCode(), 0);
    EXPECT_EQ(StringSlice::Compare(a, abc), -1);
    EXPECT_EQ(StringSlice::Compare(c, d), 1);
    EXPECT_EQ(StringSlice::Compare(a, b), 0);
    // The result is the distance between the differing units, "d" minus "b", so callers can use
    // its sign but must not expect just -1, 0 or 1.
    EXPECT_EQ(StringSlice::Compare(StringSlice("ad"), a), 2);

    EXPECT_TRUE(a.Equals("ab"));
    EXPECT_FALSE(a.Equals("abc"));
    EXPECT_TRUE(StringSlice().Equals(NullableText()));
    // The object form: null means empty, a slice as a slice, a text as a text, anything else false.
    EXPECT_TRUE(StringSlice().Equals(nullptr));
    EXPECT_FALSE(a.Equals(nullptr));
    EXPECT_TRUE(a.Equals(std::string("ab")));
    EXPECT_TRUE(a.Equals(b));
    EXPECT_FALSE(a.Equals(42));
    EXPECT_FALSE(StringSlice().Equals(0.0));
    // A null pointer typed as text counts as null, just as the bare nullptr does, so it equals the
    // empty slice only.
    const char* missing = nullptr;
    EXPECT_TRUE(StringSlice().Equals(missing));
    EXPECT_FALSE(a.Equals(missing));
}

TEST(StringSlice, OverABuilderSeesItsChangesAndChecksItsRange) {
    auto sb = std::make_shared<StringBuilder>(16);
    sb->Append("hello");
    StringSlice s(sb, 1, 4);
    EXPECT_EQ(s.ToString(), "ell");
    // The slice reads the builder at each use, so replacing the "e" turns "ell" into "all".
    sb->SetChar(1, u'a');
    EXPECT_EQ(s.ToString(), "all");
    EXPECT_EQ(s.Length(), 3);
    const std::weak_ptr<StringBuilder> watch = sb;
    StringSlice kept = s;
    sb.reset();  // the slices keep their builder alive
    // This has to stop the test on failure, because the lock below would otherwise give a null
    // builder to write through.
    ASSERT_FALSE(watch.expired());
    EXPECT_EQ(kept.ToString(), "all");
    sb = watch.lock();
    sb->Clear().Append("hi");  // now shorter than the slice's range
    // The range is checked again at use: its end of 4 was valid for "hello" but lies past the two
    // units of "hi".
    EXPECT_THROW(s.ToString(), Quarn::ArgumentOutOfRangeException);
    EXPECT_THROW(s.ToInt32(), Quarn::ArgumentOutOfRangeException);
    EXPECT_THROW(s.Split(u',', 0), Quarn::ArgumentOutOfRangeException);
}

TEST(StringSlice, RejectsRangesOutsideItsSource) {
    EXPECT_THROW(StringSlice("abc", 2, 4), Quarn::ArgumentOutOfRangeException);
    EXPECT_THROW(StringSlice("abc", -1, 2), Quarn::ArgumentOutOfRangeException);
    EXPECT_THROW(StringSlice("abc", 2, 1), Quarn::ArgumentOutOfRangeException);
    StringSlice s("abcdef", 1, 4);
    EXPECT_EQ(s.Substring(1).ToString(), "cd");
    EXPECT_EQ(s.Substring(1, 1).ToString(), "c");
    // A start equal to the length gives an empty slice, and one past it throws.
    EXPECT_EQ(s.Substring(3).Length(), 0);
    EXPECT_THROW(s.Substring(4), Quarn::ArgumentOutOfRangeException);
    // Start 1 plus length 3 ends at 4, past the slice's three units, though the source has more
    // text there.
    EXPECT_THROW(s.Substring(1, 3), Quarn::ArgumentOutOfRangeException);
    EXPECT_THROW(s.Substring(-1, 1), Quarn::ArgumentOutOfRangeException);
    EXPECT_EQ(s[2], u'd');
    EXPECT_THROW(s[3], Quarn::ArgumentOutOfRangeException);
    EXPECT_THROW(s[-1], Quarn::ArgumentOutOfRangeException);
}

TEST(StringSlice, CountsUtf16Units) {
    StringSlice s("中文\xF0\x9F\x98\x80!");  // CJK, a character outside the BMP, "!"
    EXPECT_EQ(s.Length(), 5);
    EXPECT_EQ(s.IndexOf("\xF0\x9F\x98\x80"), 2);
    EXPECT_EQ(s.IndexOf(u'!'), 4);
    // The emoji takes units 2 and 3, a surrogate pair, so both are needed to get it back.
    EXPECT_EQ(s.Substring(2, 2).ToString(), "\xF0\x9F\x98\x80");
    EXPECT_EQ(s.Substring(2, 1).ToString(), "\xEF\xBF\xBD");  // half a pair reads as U+FFFD
    EXPECT_EQ(StringSlice(std::nullopt).Length(), 0);
}
