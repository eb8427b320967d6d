#include "engine/text/AsciiCase.h"
#include "engine/text/Utf.h"

#include <gtest/gtest.h>

#include <string>

using namespace Engine::Text;

TEST(AsciiCase, OnlyAsciiLettersFold) {
    EXPECT_TRUE(EqualsIgnoreAsciiCase("Pool_Release", "pool_RELEASE"));
    EXPECT_FALSE(EqualsIgnoreAsciiCase("ab", "abc"));
    EXPECT_FALSE(EqualsIgnoreAsciiCase("\xC3\x89", "\xC3\xA9"));  // É and é: not ASCII
    EXPECT_FALSE(EqualsIgnoreAsciiCase("@", "`"));                // one apart from 'A' and 'a'
    EXPECT_TRUE(EndsWithIgnoreAsciiCase("a/B.META", ".meta"));
    EXPECT_FALSE(EndsWithIgnoreAsciiCase("meta", ".meta"));
    EXPECT_TRUE(ContainsIgnoreAsciiCase("Assets/Download/UI", "download"));
    EXPECT_TRUE(ContainsIgnoreAsciiCase("x", ""));
    EXPECT_FALSE(ContainsIgnoreAsciiCase("dow", "down"));
}

TEST(Utf8WellFormed, SequencesAndTheAsciiFastPath) {
    const struct {
        std::string text;
        bool wellFormed;
    } cases[] = {
        {"", true},
        {"plain ascii longer than eight bytes", true},
        {"0123456\xE4\xBD\xA0", true},  // a sequence across the eight-byte boundary
        {"\xEF\xBF\xBD", true},         // an encoded U+FFFD is text
        {"01234567\x80", false},        // a stray continuation byte after the fast path
        {"\xC0\xAF", false},            // overlong
        {"\xED\xA0\x80", false},        // a surrogate
        {"\xF0\x9F\x98", false},        // cut short
    };
    for (const auto& c : cases) EXPECT_EQ(IsWellFormedUtf8(c.text), c.wellFormed) << c.text;
}

// Well-formed text is exactly the text that mending leaves as it is: every one- and two-byte text,
// and every lead and second byte before a continuation byte or ASCII; alone, and inside ASCII
// across the sixteen-byte step of the check.
TEST(Utf8WellFormed, AgreesWithMendingOnEveryShortSequence) {
    std::string s;
    const auto check = [&] {
        ASSERT_EQ(IsWellFormedUtf8(s), SanitizeUtf8(s) == s) << ::testing::PrintToString(s);
        const std::string inside = std::string(14, 'x') + s + std::string(17, 'y');
        ASSERT_EQ(IsWellFormedUtf8(inside), SanitizeUtf8(inside) == inside) << ::testing::PrintToString(inside);
    };
    for (int a = 0; a < 256; ++a) {
        s.assign(1, static_cast<char>(a));
        check();
        for (int b = 0; b < 256; ++b) {
            s.assign({static_cast<char>(a), static_cast<char>(b)});
            check();
            for (const char c : {'\x80', '\xBF', 'x'}) {
                s.assign({static_cast<char>(a), static_cast<char>(b), c, '\x80'});
                check();
                s.resize(3);
                check();
            }
        }
    }
}
