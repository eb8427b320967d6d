#include "engine/text/AsciiCase.h"
#include "engine/text/Utf.h"
#include "engine/text/Utf8Wide.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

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

namespace {

// The checks behind IsWellFormedUtf8: the portable one everywhere, the wide one where it runs.
std::vector<std::pair<const char*, std::function<bool(std::string_view)>>> Checks() {
    std::vector<std::pair<const char*, std::function<bool(std::string_view)>>> checks = {
        {"IsWellFormedUtf8", IsWellFormedUtf8}, {"portable", Detail::IsWellFormedUtf8Portable}};
    if (Detail::HasWideUtf8Check()) checks.emplace_back("wide", Detail::IsWellFormedUtf8Wide);
    return checks;
}

}  // namespace

// Each check agrees with mending for every lead and second byte, and every lead of a longer form
// with its first continuation, placed in longer text where blocks meet (after ASCII and after
// three-byte characters, across the 16- and 32-byte steps) and at the very end.
TEST(Utf8WellFormed, EveryCheckAgreesWithMendingWhereBlocksMeet) {
    const auto checks = Checks();
    std::string cjk;
    for (int i = 0; i < 10; ++i) cjk += "\xE4\xBD\xA0";
    const std::string carriers[][2] = {{std::string(15, 'x'), std::string(50, 'y')},
                                       {std::string(31, 'x'), std::string(40, 'y')},
                                       {cjk.substr(0, 15), cjk + "tail"},
                                       {cjk, std::string(40, 'y')},
                                       {std::string(64, 'x'), ""},
                                       {std::string(95, 'x'), ""}};
    const auto check = [&](const std::string& seq) {
        for (const auto& [before, after] : carriers) {
            const std::string s = before + seq + after;
            const bool expected = SanitizeUtf8(s) == s;
            for (const auto& [name, wellFormed] : checks)
                ASSERT_EQ(wellFormed(s), expected) << name << " " << ::testing::PrintToString(s);
        }
    };
    for (int a = 0x80; a < 256; ++a)
        for (int b = 0; b < 256; ++b) {
            check({static_cast<char>(a), static_cast<char>(b)});
            if (a >= 0xE0 && b >= 0x80 && b <= 0xBF)
                for (const char c : {'\x80', '\xBF', 'x'}) {
                    check({static_cast<char>(a), static_cast<char>(b), c});
                    check({static_cast<char>(a), static_cast<char>(b), '\x80', c});
                }
        }
}

// Texts of every length up to a few blocks, from well-formed pieces with the odd byte changed.
TEST(Utf8WellFormed, EveryCheckAgreesWithMendingOnMutatedText) {
    const auto checks = Checks();
    const char* pieces[] = {"a", "Lv.{0} ", "\xC3\xA9", "\xE4\xBD\xA0", "\xF0\x9F\x98\x80", "\xEF\xBF\xBD"};
    std::mt19937 random(31);
    for (int round = 0; round < 3000; ++round) {
        std::string s;
        const size_t length = random() % 200;
        while (s.size() < length) s += pieces[random() % std::size(pieces)];
        if (!s.empty() && random() % 2) s[random() % s.size()] = static_cast<char>(random() % 256);
        if (random() % 4 == 0) s.resize(random() % (s.size() + 1));  // may cut a character
        const bool expected = SanitizeUtf8(s) == s;
        for (const auto& [name, wellFormed] : checks)
            ASSERT_EQ(wellFormed(s), expected) << name << " " << ::testing::PrintToString(s);
    }
}
