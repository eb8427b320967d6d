// Composite formatting: the parts that are not a plain table of values (argument kinds, objects,
// errors with their messages, the append form).
#include <gtest/gtest.h>

#include "engine/text/Format.h"
#include "engine/text/FormatError.h"
#include "engine/text/NumberFormat.h"

namespace {

using namespace Engine::Text;

struct Money final : ITextFormattable {
    std::string ToText(std::string_view format) const override { return "$[" + std::string(format) + "]"; }
};

// Returns the text of the FormatError thrown, or "no error" when formatting succeeds; the last
// check of the error case relies on that string being 8 characters long.
std::string ErrorOf(std::string_view format, std::span<const FormatArg> args) {
    try {
        Format(format, args);
    } catch (const FormatError& e) {
        return e.what();
    }
    return "no error";
}

TEST(FormatTest, ArgumentKindsTakeTheirOwnTextForm) {
    std::string text = "txt";
    Money money;
    // 18446744073709551615 is 2^64 - 1 and would print as -1 if taken as signed; 0.1f has to print
    // as 0.1, not with the longer digits it has once widened to double. Null gives empty text.
    EXPECT_EQ(Format("{0}|{1}|{2}|{3}|{4}|{5}|{6}|{7}", nullptr, true, false, int64_t{-7},
                     uint64_t{18446744073709551615u}, 3.0, 0.1f, text),
              "|True|False|-7|18446744073709551615|3|0.1|txt");
    EXPECT_EQ(Format("{0:F2}|{1:X}|{2:D5}", money, true, "s"), "$[F2]|True|s");  // format ignored by non-numbers
    // The cast makes this a null C string, a different argument type from the plain nullptr above,
    // with the same empty result.
    EXPECT_EQ(Format("{0}", static_cast<const char*>(nullptr)), "");
    EXPECT_EQ(Format("no placeholders {{}}"), "no placeholders {}");
    EXPECT_EQ(ToText(FormatArg(2.5)), "2.5");
}

TEST(FormatTest, AlignmentCountsUtf16Units) {
    // "é" is one UTF-16 unit (two UTF-8 bytes), "😀" is two units (four bytes).
    EXPECT_EQ(Format("[{0,3}]", "\xC3\xA9"), "[  \xC3\xA9]");
    // Width 3 minus two units leaves one space, and the negative width puts it after the text;
    // counting the four bytes would add none.
    EXPECT_EQ(Format("[{0,-3}]", "\xF0\x9F\x98\x80"), "[\xF0\x9F\x98\x80 ]");
    EXPECT_EQ(Format("[{0,2}]", "long"), "[long]");
}

TEST(FormatTest, ErrorsCarryTheirMessages) {
    const FormatArg one[] = {FormatArg(1.5)};
    struct Case {
        const char* format;
        const char* message;
    };
    const Case cases[] = {
        {"{0", FormatError::kInvalidString},
        {"a}b", FormatError::kInvalidString},
        {"{x}", FormatError::kInvalidString},
        {"{0,}", FormatError::kInvalidString},
        {"{0:F2", FormatError::kInvalidString},
        {"{0:{}", FormatError::kInvalidString},
        {"{1}", FormatError::kIndexOutOfRange},
        {"{1000000}", FormatError::kIndexTooLarge},
        {"{99999999999999999999}", FormatError::kIndexTooLarge},
        {"{0,1000000}", FormatError::kAlignmentTooLarge},
        {"{0,-1000000}", FormatError::kAlignmentTooLarge},
        {"{0:F100}", FormatError::kPrecisionTooLarge},
        {"{0:E99999999999}", FormatError::kPrecisionTooLarge},
        {"{0:D}", FormatError::kBadFormatSpecifier},
        {"{0:X2}", FormatError::kBadFormatSpecifier},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.format, one), c.message) << c.format;
    // The same errors where the argument is an integer (written on the quick path when well-formed).
    const FormatArg integer[] = {FormatArg(7)};
    for (const Case& c : cases) {
        if (c.message == FormatError::kBadFormatSpecifier) continue;
        EXPECT_EQ(ErrorOf(c.format, integer), c.message) << c.format;
    }
    EXPECT_EQ(ErrorOf("{0,999999}", one).size(), 8u);  // just below the limit: allowed ("no error")
}

// Format writes bare placeholders of integers, texts and booleans on a quick path; AppendFormat
// always takes the general one. Both must give the same text.
TEST(FormatTest, QuickFormMatchesTheGeneralForm) {
    const std::string longText(250, 'z');
    const FormatArg args[] = {FormatArg(-12),
                              FormatArg("t\xC3\xA9"),
                              FormatArg(true),
                              FormatArg(nullptr),
                              FormatArg(uint64_t{18446744073709551615u}),
                              FormatArg(longText),
                              FormatArg(0.5)};
    const char* formats[] = {
        "HP {0}/{4}",
        "{{{0}}}",
        "}}{1}{{",
        "{00}{01}{002}",
        "{3}|{2}|{1}",
        "{5}{5}",
        "{0}{6}",
        "{0,3}",
        "{0:D4}",
        "{1 }",
        "",
        "plain",
        "\xE4\xB8\xAD{0}\xE6\x96\x87",
    };
    for (const char* f : formats) {
        std::string general;
        AppendFormat(general, f, args);
        EXPECT_EQ(Format(f, args), general) << f;
    }
}

TEST(FormatTest, LongAndNestedTextsComeOutWhole) {
    const std::string longText(300, 'x');
    EXPECT_EQ(Format("{0}{1}", longText, 42), longText + "42");
    const std::string half(200, 'y');
    EXPECT_EQ(Format("{0}-{0}", half), half + "-" + half);

    // An object that formats itself through Format while its own placeholder is being written.
    struct Nested final : ITextFormattable {
        std::string ToText(std::string_view) const override { return Format("<{0:D3}|{1}>", 7, "in"); }
    } nested;
    EXPECT_EQ(Format("{0}|{1,3}|{2}", nested, 5, longText), "<007|in>|  5|" + longText);

    // A format that failed half-way leaves the next one whole.
    EXPECT_THROW(Format("{0:F2}{1", 2.5), FormatError);
    EXPECT_EQ(Format("{0:F1}|{1}", 2.5, 3), "2.5|3");
}

TEST(FormatTest, AppendFormatAddsToTheEnd) {
    std::string out = "HP ";
    const FormatArg args[] = {FormatArg(35), FormatArg(120)};
    AppendFormat(out, "{0}/{1}", args);
    EXPECT_EQ(out, "HP 35/120");
}

}  // namespace
