/*
 * Checks that a growing byte buffer survives being edited with views of its own bytes, stays
 * NUL-terminated, and accepts bytes written directly into reserved room.
 */
#include "src/base/strings/ByteStorage.h"

#include <gtest/gtest.h>

#include <string>

TEST(ByteStorage, EditsWithItsOwnBytesAcrossGrowth) {
    ByteStorage s;
    s.append("abc");
    // Six doublings: 3 x 2^6 = 192 bytes.
    for (int i = 0; i < 6; ++i) s.append(s.view());  // appends itself while growing
    EXPECT_EQ(s.size(), 3u * 64);
    EXPECT_EQ(s.view().substr(0, 6), "abcabc");
    // Two bytes give way to five, so 192 becomes 195.
    s.replace(1, 2, s.view().substr(0, 5));  // "a" + "abcab" + the rest
    EXPECT_EQ(s.view().substr(0, 9), "aabcababc");
    EXPECT_EQ(s.size(), 3u * 64 + 3);
    s.replace(0, s.size(), "xy");
    s.push_back('z');
    EXPECT_EQ(s.view(), "xyz");
    EXPECT_EQ(s.data()[s.size()], '\0');
    const ByteStorage copy = s;
    s.clear();
    EXPECT_EQ(copy.view(), "xyz");
    EXPECT_EQ(s.view(), "");
    EXPECT_EQ(s.data()[0], '\0');
}

TEST(ByteStorage, TakesBytesWrittenInItsRoom) {
    ByteStorage s;
    s.append("HP ");
    char* room = s.WriteArea(100);
    ASSERT_GE(s.capacity(), 103u);
    EXPECT_EQ(s.size(), 3u);  // the room is not yet part of the contents
    std::string(100, '7').copy(room, 100);
    // Seven keeps "HP " and four of the hundred sevens.
    s.SetSize(3 + 4);
    EXPECT_EQ(s.view(), "HP 7777");
    EXPECT_EQ(s.data()[7], '\0');
}
