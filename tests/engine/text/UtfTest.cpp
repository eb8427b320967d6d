/*
 * Checks the UTF-8 and UTF-16 conversions on well-formed text and on broken input, which must turn
 * into U+FFFD marks.
 */
#include "engine/text/Utf.h"

#include <gtest/gtest.h>

using namespace Engine::Text;

TEST(Utf, RoundTripsBmpAndAstralText) {
    const std::string text = "a中\xF0\x9F\x98\x80z";  // a, CJK, U+1F600, z
    const std::u16string wide = Utf8ToUtf16(text);
    // U+1F600 takes two units, a surrogate pair, so four characters make five units.
    EXPECT_EQ(wide.size(), 5u);
    EXPECT_EQ(Utf16Length(text), 5u);
    EXPECT_EQ(Utf16ToUtf8(wide), text);
}

TEST(Utf, IllFormedInputBecomesReplacementCharacters) {
    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        {"\xFF", "\xEF\xBF\xBD"},                                  // never valid
        {"\xC3", "\xEF\xBF\xBD"},                                  // truncated at end
        {"\xE4\xB8x", "\xEF\xBF\xBDx"},                            // truncated before ASCII
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // encoded surrogate
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong
    };
    // A cut-off sequence gives one mark for all its bytes (E4 B8), an encoded surrogate one mark
    // per byte.
    for (const auto& c : cases) EXPECT_EQ(SanitizeUtf8(c.in), c.out) << c.in;
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}
