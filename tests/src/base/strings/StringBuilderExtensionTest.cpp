/*
 * Pins down the text results, and where it matters the capacity, of formatting, replacing,
 * searching, inserting and copying on StringBuilder, together with the builder pool in
 * StringHelper. Formatting is defined as replacing {0}, {1} and so on in argument order; faster
 * routes are compared with that definition or with the general argument list. Positions and
 * lengths are counted in UTF-16 units although the literals are UTF-8, so one Chinese character
 * counts 1 and an emoji 2. Several helpers share static state (argument slots, a scratch, the
 * pool), and the tests check that an error or a self-referencing call leaves it usable.
 */
#include "src/base/strings/StringBuilderExtension.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "src/base/ArgumentException.h"
#include "src/base/stream/StreamExceptions.h"
#include "src/base/strings/StringHelper.h"

using SBX = StringBuilderExtension;
using Engine::Text::FormatArg;

namespace {

StringBuilder Make(std::string_view text) {
    return StringBuilder(text, 16);
}

}  // namespace

TEST(AppendFormatNoGC, ReplacesBarePlaceholders) {
    // One small builder serves the whole test: each call clears it first and has to grow it when
    // the text needs more room.
    StringBuilder sb(4);
    EXPECT_EQ(SBX::AppendFormatNoGC(sb, "HP {0}/{1}", 35, 120).ToString(), "HP 35/120");
    // A double is cut to an integer, so 2.9 gives 2, while a float keeps its fraction.
    EXPECT_EQ(SBX::AppendFormatNoGC(sb, "HP {0}/{1}", 2.9, 1.5f).ToString(), "HP 2/1.5");
    // Null leaves its placeholder; an empty text replaces it with nothing.
    EXPECT_EQ(SBX::AppendFormatNoGC(sb, "{0}-{1}", nullptr, "x").ToString(), "{0}-x");
    EXPECT_EQ(SBX::AppendFormatNoGC(sb, "{0}-{1}", "", "x").ToString(), "-x");
    EXPECT_EQ(SBX::AppendFormatNoGC(sb, "{0}{0}|{1}", "ab", std::string("c")).ToString(), "abab|c");
    // No alignment, format or escapes: those stay as written.
    EXPECT_EQ(SBX::AppendFormatNoGC(sb, "{0,3}{0:F2}{{0}}", 1).ToString(), "{0,3}{0:F2}{1}");
    // Replacements run in order on the current text.
    EXPECT_EQ(SBX::AppendFormatNoGC(sb, "{0}", "{1}", "x").ToString(), "x");
    // The previous text is cleared; no arguments leaves the format; a null format appends nothing.
    EXPECT_EQ(SBX::AppendFormatNoGC(sb, "{0} left").ToString(), "{0} left");
    // A null format still clears the builder; otherwise the text of the previous call would
    // remain.
    EXPECT_EQ(SBX::AppendFormatNoGC(sb, std::nullopt, 1).ToString(), "");
}

// The formatter's one-pass form must give what replacing in argument order gives, also where a
// replacement makes a new placeholder (then the formatter takes the written path).
TEST(AppendFormatNoGC, OnePassMatchesReplacingInArgumentOrder) {
    // Traces of the harder rows: "{{0}}" with "1" becomes "{1}", which the second argument then
    // turns into "z". "{{0}1}" with an empty first text closes up to "{1}" and also ends as "z".
    // "{0}}{1}" with "{" becomes "{}{1}" and then "{}2". A single pass over the original format
    // would miss the placeholders formed on the way.
    const struct {
        const char* format;
        std::vector<const char*> args;  // null: a null argument
    } cases[] = {
        {"Assets/Download/UI/UIRes/{0}/{1}_{2}.png", {"Common", "icon", "7"}},
        {"{2}{1}{0}{1}{2}", {"a", "b", "c"}},
        {"{0}{00}{01}{5}{19}{1}", {"x", "y"}},  // tokens that are no placeholder of an argument
        {"{0}-{1}-{0}", {nullptr, "中文"}},     // a null argument leaves its placeholder
        {"{{0}}", {"1", "z"}},                  // makes "{1}" from the format's own braces
        {"{{0}1}", {"", "z"}},                  // an empty text joins "{" and "1}"
        {"{1{0}}", {"", "z"}},
        {"{0}", {"{1}", "z"}},  // a brace in an argument
        {"{0}}{1}", {"{", "2"}},
        {"{1}{0", {"a", "b"}},  // an unclosed token
        {"{123}{0}", {"a"}},
        {"no placeholder", {"a"}},
        {"", {"a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        // The reference result is built with ReplaceNoGC, one argument after the other in rising
        // order, skipping null ones. A fault in ReplaceNoGC would therefore show up here as well
        // as in its own tests.
        StringBuilder expected = Make(c.format);
        for (size_t j = 0; j < c.args.size(); ++j)
            if (c.args[j]) SBX::ReplaceNoGC(expected, "{" + std::to_string(j) + "}", c.args[j]);
        std::vector<FormatArg> args;
        // Null entries must arrive as null arguments, to match the replacement skipped above.
        for (const char* a : c.args) args.push_back(a ? FormatArg(a) : FormatArg(nullptr));
        StringBuilder sb(4);
        EXPECT_EQ(SBX::AppendFormatNoGC(sb, c.format, std::span<const FormatArg>(args)).ToString(),
                  expected.ToString());
    }
}

TEST(AppendFormatNoGC, WritesEachKindOfArgument) {
    StringBuilder sb(4);
    const struct {
        // The smallest int is spelled as a subtraction because the literal 2147483648 does not fit
        // an int, and its negation would be a wider type and so another kind of argument. The
        // double rows show truncation toward zero, clamping to the 32-bit range, and 0 for NaN.
        FormatArg arg;
        const char* text;
    } cases[] = {
        {-2147483647 - 1, "-2147483648"},
        {uint64_t{18446744073709551615ull}, "18446744073709551615"},
        {uint32_t{4000000000u}, "4000000000"},
        {int64_t{-9000000000}, "-9000000000"},
        {0.000123f, "0.000123"},
        {-2.9, "-2"},
        {1e10, "2147483647"},
        {-1e10, "-2147483648"},
        {std::nan(""), "0"},
        {true, "True"},
        {"中文", "中文"},
    };
    for (const auto& c : cases) {
        const FormatArg args[] = {c.arg};
        EXPECT_EQ(SBX::AppendFormatNoGC(sb, "<{0}>", std::span<const FormatArg>(args)).ToString(),
                  std::string("<") + c.text + ">");
    }
}

// Arguments far longer than the format make the formatter find more room as it writes; the text
// and the capacity come out as from one append of the whole text.
TEST(AppendFormatNoGC, LongArgumentsGrowTheBuilderAsOneAppend) {
    const std::string wide(150, 'w');
    const std::string cjk = [] {
        std::string s;
        for (int i = 0; i < 100; ++i) s += "中";
        return s;
    }();
    // 1 + 150 + 330 + 1 = 482 units. The Chinese text counts 100 here though it takes 300 bytes,
    // so sizing by bytes would give other capacities.
    constexpr int32_t units = 1 + 150 + 3 * (100 + 10) + 1;
    const struct {
        int32_t capacity;
        int32_t grown;  // max(needed, 2 x capacity) once past it
    } cases[] = {{16, units}, {400, 800}, {600, 600}};
    // For 482 units, capacity 16 grows to max(482, 32) = 482 and 400 to max(482, 800) = 800, while
    // 600 already suffices and stays.
    for (const auto& c : cases) {
        StringBuilder sb(c.capacity);
        SBX::AppendFormatNoGC(sb, "<{0}{1}{2}{1}{2}{1}{2}>", wide, cjk, 1234567890);
        std::string expected = "<" + wide;
        for (int i = 0; i < 3; ++i) expected += cjk + "1234567890";
        expected += ">";
        EXPECT_EQ(sb.ToString(), expected);
        EXPECT_EQ(sb.Length(), units);
        EXPECT_EQ(sb.Capacity(), c.grown);
    }
}

// Integer arguments are written without being taken as FormatArgs: the text and the capacity are
// what the argument list gives, for every kind of format.
TEST(AppendFormatNoGC, IntegerArgumentsWriteWhatTheArgumentListWrites) {
    // An integer narrower than int, and a negative one, has to come out the same by both routes.
    const int16_t small = -300;
    for (const char* format : {"HP {0}/{1}", "{1}{0}{1}", "{0}{00}{01}{5}{19}{2}", "{{0}}", "{1}{0", "{123}{0}", "",
                               "no placeholder", "中文{0}𝄞{1}", "Assets/Download/UI/UIRes/{0}/{1}_{2}.png"}) {
        SCOPED_TRACE(format);
        // Both builders start at the same capacity, since the capacities are compared after the
        // call.
        StringBuilder direct(4), listed(4);
        SBX::AppendFormatNoGC(direct, format, INT32_MIN, small, 7);
        const FormatArg args[] = {INT32_MIN, small, 7};
        SBX::AppendFormatNoGC(listed, format, std::span<const FormatArg>(args));
        EXPECT_EQ(direct.ToString(), listed.ToString());
        EXPECT_EQ(direct.Length(), listed.Length());
        EXPECT_EQ(direct.Capacity(), listed.Capacity());
    }
    StringBuilder sb(4);
    // Twenty integers, with a two-digit index: {19} gives 19 and {0} gives 0, hence "190".
    EXPECT_EQ(SBX::AppendFormatNoGC(sb, "{19}{0}", 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19)
                  .ToString(),
              "190");
    EXPECT_EQ(SBX::AppendFormatNoGC(sb, std::nullopt, 1, 2).ToString(), "");
}

TEST(AppendFormatNoGC, TakesUpToTwentyArguments) {
    StringBuilder sb(4);
    std::vector<FormatArg> args;
    for (int i = 0; i < 20; ++i) args.emplace_back(i * 10);
    // Argument i is i x 10, so the text is 170, 180, 190 and 0 run together.
    EXPECT_EQ(SBX::AppendFormatNoGC(sb, "{17}{18}{19}{0}", std::span<const FormatArg>(args)).ToString(), "1701801900");
    // This is the 21st argument, one over the limit, and the call raises instead of dropping it.
    args.emplace_back(200);
    EXPECT_THROW(SBX::AppendFormatNoGC(sb, "{20}", std::span<const FormatArg>(args)), Quarn::ArgumentException);
    // The shared argument slots are empty after the error: a null argument still leaves its placeholder.
    EXPECT_EQ(SBX::AppendFormatNoGC(sb, "{0}", nullptr).ToString(), "{0}");
}

TEST(AppendFormatNoGC, WritesObjectsByTheirTextHoweverTheyArePassed) {
    struct Named : Engine::Text::ITextFormattable {
        std::string ToText(std::string_view) const override { return "named"; }
    } named;
    StringBuilder sb(4);
    EXPECT_EQ(SBX::AppendFormatNoGC(sb, "{0}/{1}", 1, named).ToString(), "1/named");
    // A ready-made FormatArg among the arguments must be used as it is and give the same text as
    // the bare object.
    EXPECT_EQ(SBX::AppendFormatNoGC(sb, "{0}/{1}", 1, FormatArg(named)).ToString(), "1/named");
    const FormatArg args[] = {FormatArg(2), FormatArg(named)};
    EXPECT_EQ(SBX::AppendFormatNoGC(sb, "{1}{0}", std::span<const FormatArg>(args)).ToString(), "named2");
}

TEST(AppendFormatNoGC, ClearsTheArgumentSlotsWhenAnArgumentFails) {
    struct Throws : Engine::Text::ITextFormattable {
        std::string ToText(std::string_view) const override { throw std::runtime_error("no text"); }
    } bad;
    StringBuilder sb(4);
    // "first" comes before the argument that fails, so the error arises with an earlier argument
    // already taken.
    EXPECT_THROW(SBX::AppendFormatNoGC(sb, "{0}{1}", "first", bad), std::runtime_error);
    // Null arguments leave their placeholders; a left-over "first" would show up in place of {0}.
    EXPECT_EQ(SBX::AppendFormatNoGC(sb, "{0}{1}", nullptr, nullptr).ToString(), "{0}{1}");
}

TEST(AppendFormatNoGC, TypedFormsAndSlices) {
    StringBuilder sb(4);
    EXPECT_EQ(SBX::AppendFormatNoGC_Int(sb, "{0}+{0}", -5).ToString(), "-5+-5");
    EXPECT_EQ(SBX::AppendFormatNoGC_String(sb, "[{0}]", "ab").ToString(), "[ab]");
    // A null text behaves as a null argument does in the general form: the placeholder stays.
    EXPECT_EQ(SBX::AppendFormatNoGC_String(sb, "[{0}]", std::nullopt).ToString(), "[{0}]");
    EXPECT_EQ(SBX::AppendFormatNoGC_Int_Int(sb, "{1}/{0}", 1, 2).ToString(), "2/1");
    EXPECT_EQ(SBX::AppendFormatNoGC_Int_String(sb, "{0}{1}", 1, "a").ToString(), "1a");
    EXPECT_EQ(SBX::AppendFormatNoGC_String_Int(sb, "{0}{1}", "a", 1).ToString(), "a1");
    EXPECT_EQ(SBX::AppendFormatNoGC_String_String(sb, "{0}{1}", "a", "b").ToString(), "ab");

    std::vector<StringSlice> slices;
    // Slice i covers [i, i + 1), one letter, so slices 0, 17 and 18 are a, r and s. Nineteen
    // slices are enough to need two-digit indexes.
    for (int i = 0; i < 19; ++i) slices.push_back(StringSlice("abcdefghijklmnopqrs", i, i + 1));
    EXPECT_EQ(SBX::AppendFormatNoGCStringSlice(sb, "{0}{17}{18}", &slices).ToString(), "ars");
    EXPECT_EQ(SBX::AppendFormatNoGCStringSlice(sb, "{0}", nullptr).ToString(), "{0}");

    // The three-slice form appends to sb, returns sb, and gives its pooled builder back.
    StringBuilder target = Make("> ");
    // sbnum goes up when a builder is taken and down when it is given back, so an equal value
    // after the call means nothing was kept.
    const int32_t handedOut = StringHelper::sbnum;
    StringBuilder& result =
        SBX::AppendFormat3StringSlice(target, "{2}{1}{0}", StringSlice("a"), StringSlice("b"), StringSlice("c"));
    EXPECT_EQ(&result, &target);
    // The "> " in front survives, because this form appends where AppendFormatNoGC clears first.
    EXPECT_EQ(target.ToString(), "> cba");
    EXPECT_EQ(StringHelper::sbnum, handedOut);
    EXPECT_GE(StringHelper::IdleCount(), 1);
}

TEST(ReplaceNoGC, ReplacesWithoutSearchingReplacementsAgain) {
    // In the first row three a's become six: the search goes on behind the inserted text, as it
    // would otherwise find new matches without end. A null new value deletes the match like an
    // empty one, and an empty or null old value changes nothing.
    const struct {
        const char* text;
        NullableText oldValue, newValue;
        const char* result;
    } cases[] = {
        {"aaa", "a", "aa", "aaaaaa"}, {"abcab", "ab", "X", "XcX"},
        {"abc", "b", "", "ac"},       {"abc", "b", std::nullopt, "ac"},
        {"abc", "", "X", "abc"},      {"abc", std::nullopt, "X", "abc"},
        {"", "a", "X", ""},           {"中文中", "中", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80文\xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases) {
        StringBuilder sb = Make(c.text);
        EXPECT_EQ(SBX::ReplaceNoGC(sb, c.oldValue, c.newValue).ToString(), c.result) << c.text;
    }
    StringBuilder sb = Make("a-b");
    StringBuilder with = Make("<>");
    EXPECT_EQ(SBX::ReplaceNoGC(sb, "-", &with).ToString(), "a<>b");
    EXPECT_EQ(SBX::ReplaceNoGC(sb, "<>", StringSlice("x,y", 2, 3)).ToString(), "ayb");
    // The source is the builder being changed: "ayb" takes the place of the y in "ayb", giving "a"
    // + "ayb" + "b".
    EXPECT_EQ(SBX::ReplaceNoGC(sb, "y", &sb).ToString(), "aaybb");  // its own text, taken before the change
}

TEST(ReplaceNoGC, WindowFormsStopAtTheWindowEnd) {
    // The window [start, start + count) stays fixed while the text changes. In "abab" with "XXXX"
    // over 0..4 the first b goes, the second moves to position 6 and is no longer inside. A match
    // must lie wholly within the window: "abab" over 0..3 changes just the first b. In the emoji
    // row the pair fills units 2 and 3, so starting at 3 skips the b at 1 and reaches those at 4
    // and 5.
    const struct {
        const char* text;
        const char *oldValue, *newValue;
        int start, count;
        const char* result;
    } cases[] = {
        {"abab", "b", "X", 0, 3, "aXab"},
        {"abab", "b", "X", 0, 4, "aXaX"},
        {"abab", "b", "X", 2, 2, "abaX"},
        {"abab", "b", "XXXX", 0, 4, "aXXXXab"},  // the window is not moved by earlier replacements
        {"abab", "b", "X", 0, 0, "abab"},
        {"bbb", "bb", "X", 0, 3, "Xb"},
        // Positions count UTF-16 units: a window may start on the low half of a pair.
        {"\xC3\xA9-\xC3\xA9-\xC3\xA9", "-", "+", 1, 2, "\xC3\xA9+\xC3\xA9-\xC3\xA9"},
        {"中b\xF0\x9F\x98\x80"
         "bb",
         "b", "X", 3, 3, "中b\xF0\x9F\x98\x80XX"},
        {"中bb中b", "b", "XX", 0, 4, "中XXXX中b"},
    };
    for (const auto& c : cases) {
        StringBuilder sb = Make(c.text);
        EXPECT_EQ(SBX::ReplaceNoGC(sb, c.oldValue, c.newValue, c.start, c.count).ToString(), c.result)
            << c.text << " " << c.start << "+" << c.count;
    }
    StringBuilder sb = Make("abab");
    StringBuilder b = Make("b");
    EXPECT_EQ(SBX::ReplaceNoGC(sb, &b, "Y", 0, 4).ToString(), "aYaY");
    StringBuilder y = Make("[]");
    // The replacement comes from a builder; the second Y is outside the two-unit window and stays.
    EXPECT_EQ(SBX::ReplaceNoGC(sb, "Y", &y, 0, 2).ToString(), "a[]aY");
    // Unlike a start past the end in InsertNoGC, a window reaching outside the text is an error.
    EXPECT_THROW(SBX::ReplaceNoGC(sb, "a", "b", 0, 99), Quarn::ArgumentOutOfRangeException);
    EXPECT_THROW(SBX::ReplaceNoGC(sb, "a", "b", -1, 1), Quarn::ArgumentOutOfRangeException);
    EXPECT_THROW(SBX::ReplaceNoGC(sb, "a", "b", 2, -1), Quarn::ArgumentOutOfRangeException);
}

TEST(StringBuilderSearch, FindsFromTheStartIndex) {
    const StringBuilder sb = Make("abcabc");
    EXPECT_EQ(SBX::IndexOf(Make("abc"), "B", 0, true), 1);
    EXPECT_EQ(SBX::IndexOf(Make("abc"), "B", 0, false), -1);
    // The match at 1 lies before the start index, so the one at 4 is returned, counted from the
    // beginning of the text.
    EXPECT_EQ(SBX::IndexOf(sb, "bc", 2, false), 4);
    // A start equal to the length, 6, is allowed and finds nothing; 7 raises further down.
    EXPECT_EQ(SBX::IndexOf(sb, "c", 6, false), -1);
    // An empty value is not found, whereas std::string::find would report the start position.
    EXPECT_EQ(SBX::IndexOf(sb, "", 0, false), -1);
    EXPECT_EQ(SBX::IndexOf(sb, std::nullopt, 0, false), -1);
    EXPECT_EQ(SBX::IndexOf(sb, u'C', 3, true), 5);
    const StringBuilder ca = Make("CA");
    // The value is itself a builder; ignoring case, "CA" matches the c at 2 and the a at 3.
    EXPECT_EQ(SBX::IndexOf(sb, &ca, 0, true), 2);
    EXPECT_EQ(SBX::IndexOf(Make("Привет ÀÉ"), "привет àé", 0, true), 0);
    // Every cased letter the C library knows folds, beyond Latin, Greek and Cyrillic.
    for (auto [text, value] : {std::pair{"Բարեւ", "բարեւ"}, {"ǄǇ Ǝ", "ǆǉ ǝ"}, {"ႠႡ", "ⴀⴁ"}, {"Ḁẞ", "ḁß"}})
        EXPECT_EQ(SBX::IndexOf(Make(std::string("x") + text), value, 0, true), 1) << value;
    // The same kind of letter pair without the ignore-case flag must not match.
    EXPECT_EQ(SBX::IndexOf(Make("Բ"), "բ", 0, false), -1);
    EXPECT_THROW(SBX::IndexOf(sb, "a", 7, false), Quarn::ArgumentOutOfRangeException);
    EXPECT_THROW(SBX::IndexOf(sb, u'a', -1, false), Quarn::ArgumentOutOfRangeException);

    EXPECT_EQ(SBX::LastIndexOf(sb, "abc"), 3);
    EXPECT_EQ(SBX::LastIndexOf(sb, "x"), -1);
    EXPECT_EQ(SBX::LastIndexOf(sb, ""), -1);
    EXPECT_EQ(SBX::LastIndexOf(sb, std::nullopt), -1);
    EXPECT_EQ(SBX::LastIndexOf(sb, u'a'), 3);
    // Positions count UTF-16 units.
    EXPECT_EQ(SBX::IndexOf(Make("中文\xF0\x9F\x98\x80x"), "x", 0, false), 4);
}

TEST(InsertNoGC, InsertsThroughTheScratch) {
    // A count of -1 takes the whole source. A count larger than the source inserts nothing rather
    // than what there is. The last row needs a count of 2 for its single emoji, since a count of 1
    // would cut the pair in half.
    const struct {
        const char* text;
        NullableText from;
        int start, count;
        const char* result;
    } cases[] = {
        {"ad", "bcX", 1, 2, "abcd"},       {"ad", "bc", 1, -1, "abcd"},
        {"ad", "bc", 2, 0, "ad"},          {"ad", "bc", 3, 1, "ad"},  // start past the end: nothing
        {"ad", std::nullopt, 1, -1, "ad"},                            // null source: nothing, whatever the count
        {"ad", std::nullopt, 1, 1, "ad"},  {"ad", "b", 1, 2, "ad"},   // source shorter than count
        {"", "xy", 0, -1, "xy"},           {"中文", "\xF0\x9F\x98\x80", 1, 2, "中\xF0\x9F\x98\x80文"},
    };
    for (const auto& c : cases) {
        StringBuilder sb = Make(c.text);
        EXPECT_EQ(SBX::InsertNoGC(sb, c.from, c.start, c.count).ToString(), c.result) << c.text;
    }
    StringBuilder sb = Make("ac");
    EXPECT_EQ(SBX::InsertNoGC(sb, u'b', 1).ToString(), "abc");
    // A start beyond the end is ignored without error, while the negative start below raises.
    EXPECT_EQ(SBX::InsertNoGC(sb, u'z', 9).ToString(), "abc");
    // Inserting a builder into itself: "abc" goes in at 1, giving "a" + "abc" + "bc". The source
    // has to be copied out before the text is shifted.
    EXPECT_EQ(SBX::InsertNoGC(sb, &sb, 1, -1).ToString(), "aabcbc");
    // The typed null pointer selects the overload taking a builder.
    StringBuilder* none = nullptr;
    EXPECT_EQ(SBX::InsertNoGC(sb, none, 0, 3).ToString(), "aabcbc");
    EXPECT_THROW(SBX::InsertNoGC(sb, u'x', -1), Quarn::ArgumentOutOfRangeException);

    // Longer than the scratch ever was: the scratch grows to what is needed.
    const std::string big(3000, 'q');
    StringBuilder large = Make("<>");
    SBX::InsertNoGC(large, big, 1, -1);
    EXPECT_EQ(large.ToString(), "<" + big + ">");
}

TEST(StringBuilderCopy, SubStringBuilderAndAppend) {
    const StringBuilder hello = Make("hello");
    StringBuilder empty(4);
    EXPECT_EQ(SBX::SubStringBuilder(empty, &hello, 1, 3).ToString(), "ell");
    StringBuilder x = Make("X");
    // The piece goes in front of the existing text, not behind it; 1 and 3 are start and count.
    EXPECT_EQ(SBX::SubStringBuilder(x, &hello, 1, 3).ToString(), "ellX");
    // 3 + 3 = 6 passes the five units of "hello".
    EXPECT_THROW(SBX::SubStringBuilder(x, &hello, 3, 3), Quarn::ArgumentOutOfRangeException);

    StringBuilder ab = Make("ab");
    EXPECT_EQ(SBX::AppendStringBuilderNoGC(ab, &hello).ToString(), "abhello");
    EXPECT_EQ(SBX::AppendStringBuilderNoGC(ab, nullptr).ToString(), "abhello");
    // Capacity 1 forces growth while the builder is both source and target.
    StringBuilder self(1);
    self.Append("xy");
    EXPECT_EQ(SBX::AppendStringBuilderNoGC(self, &self).ToString(), "xyxy");
}

TEST(StringHelper, PoolsBuilders) {
    // The counter is static and shared with other tests, so later checks compare against this
    // value instead of zero.
    const int32_t start = StringHelper::sbnum;
    auto a = StringHelper::PoolNew();
    a->Append("old");
    EXPECT_EQ(StringHelper::sbnum, start + 1);
    EXPECT_GE(a->Capacity(), 256);
    // PoolDel sets the caller's pointer to null, so the raw address is kept to recognise the
    // builder later.
    StringBuilder* raw = a.get();
    StringHelper::PoolDel(a);
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(StringHelper::sbnum, start);
    std::shared_ptr<StringBuilder> none;
    // Giving back null must not lower the count.
    StringHelper::PoolDel(none);
    EXPECT_EQ(StringHelper::sbnum, start);

    // Drain the pool, then the builder given back comes out cleared.
    std::vector<std::shared_ptr<StringBuilder>> taken;
    while (StringHelper::IdleCount() > 0) taken.push_back(StringHelper::PoolNew());
    bool seen = false;
    for (auto& b : taken) seen = seen || b.get() == raw;
    EXPECT_TRUE(seen);
    // "old" was left in the builder on purpose: a pool that did not clear would hand it out again.
    for (auto& b : taken) EXPECT_EQ(b->Length(), 0);
    auto text = StringHelper::PoolNew("init");
    EXPECT_EQ(text->ToString(), "init");
    // PoolRet reads the text and gives the builder back in one step, also nulling the pointer.
    EXPECT_EQ(StringHelper::PoolRet(text), "init");
    EXPECT_EQ(text, nullptr);
    for (auto& b : taken) StringHelper::PoolDel(b);
    EXPECT_EQ(StringHelper::sbnum, start);

    // At most 100 idle builders: the 101st given back is dropped.
    for (int i = 0; i < 101; ++i) taken.push_back(StringHelper::PoolNew());
    // taken still holds the null pointers from the loop before; giving those back does nothing, so
    // 101 builders are returned here.
    for (auto& b : taken) StringHelper::PoolDel(b);
    EXPECT_EQ(StringHelper::IdleCount(), 100);
    EXPECT_EQ(StringHelper::sbnum, start);
    taken.clear();

    // 300 characters exceed the minimum capacity of 256 checked above, and the pool is emptied
    // first so that PoolNew cannot reuse an idle builder.
    const std::string longText(300, 'x');
    while (StringHelper::IdleCount() > 0) taken.push_back(StringHelper::PoolNew());
    auto fresh = StringHelper::PoolNew(longText);
    EXPECT_EQ(fresh->Length(), 300);
    StringHelper::PoolDel(fresh);
    for (auto& b : taken) StringHelper::PoolDel(b);
}

TEST(StringHelper, NumbersThroughTheSharedBuilder) {
    EXPECT_EQ(StringHelper::IntToStr(-45), "-45");
    // The largest 64-bit value would come out negative if it passed through a signed type.
    EXPECT_EQ(StringHelper::UlongToStr(18446744073709551615ull), "18446744073709551615");
    EXPECT_EQ(StringHelper::FloatToStr(0.25f), "0.25");
    EXPECT_EQ(StringHelper::FloatToStr(-INFINITY), "-9223372036854775807");
}
