#include "engine/text/AsciiTrim.h"

#include <gtest/gtest.h>

#include <string_view>

using Engine::Text::TrimAsciiWhiteSpace;

TEST(AsciiTrim, BothEndsOfAsciiWhiteSpaceOnly) {
    const struct {
        std::string_view in, out;
    } cases[] = {
        {"", ""},
        {" \t\r\n\v\f", ""},
        {"  gzip\r\n", "gzip"},
        {"\tab cd\t", "ab cd"},                                    // inner space stays
        {"\xC2\xA0hash\xE3\x80\x80", "\xC2\xA0hash\xE3\x80\x80"},  // no-break and ideographic spaces stay
        {"\x85x", "\x85x"},                                        // a byte that is white space in Latin-1 only
    };
    for (const auto& c : cases) EXPECT_EQ(TrimAsciiWhiteSpace(c.in), c.out) << c.in;
}
