/*
 * Checks that the memory stream turns values into exact bytes and back, over a buffer that grows,
 * a caller's vector of fixed size and shared bytes. Expected bytes are spelled out by hand, so an
 * encoding error cannot hide behind a matching decoding error. Reads and writes share one
 * position, so a test that reads back on the same stream first sets it to 0. Further tests cover
 * reads past the end, failed writes, which must leave bytes and position as they were, and
 * seeking, resizing and disposal.
 */
#include "src/base/stream/MMO_MemoryStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/base/stream/StreamExceptions.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Runs the callback on a fresh growing stream and returns the whole content from the first byte,
// although the position is then at the end.
template <class F>
Bytes Written(F&& write) {
    MMO_MemoryStream ms;
    write(ms);
    return ms.ToArray();
}

}  // namespace

TEST(MMO_MemoryStream, WritesLittleEndianWhateverTheHost) {
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // Row i here belongs to row i of expected, so a new case needs a row at the same place in both
    // tables.
    const Case cases[] = {
        {"short -2", Written([](auto& s) { s.WriteShort(-2); })},
        {"ushort 0x1234", Written([](auto& s) { s.WriteUShort(0x1234); })},
        {"int 1", Written([](auto& s) { s.WriteInt(1); })},
        {"int -1", Written([](auto& s) { s.WriteInt(-1); })},
        {"uint", Written([](auto& s) { s.WriteUInt(0xA1B2C3D4u); })},
        {"long", Written([](auto& s) { s.WriteLong(-0x0102030405060708LL); })},
        {"ulong", Written([](auto& s) { s.WriteULong(0x0102030405060708ULL); })},
        {"float 1", Written([](auto& s) { s.WriteFloat(1.0f); })},
        {"double 1", Written([](auto& s) { s.WriteDouble(1.0); })},
        {"bool", Written([](auto& s) { s.WriteBool(true), s.WriteBool(false); })},
        {"string 中", Written([](auto& s) { s.WriteUTF8String("中"); })},
        {"string empty", Written([](auto& s) { s.WriteUTF8String(""); })},
        {"string null", Written([](auto& s) { s.WriteUTF8String(static_cast<const char*>(nullptr)); })},
    };
    // Lowest byte first: -0x0102030405060708 is 0xFEFDFCFBFAF9F8F8 in two's complement, so its row
    // starts F8 F8 F9. A string is a two-byte count of UTF-8 bytes, not characters, then the
    // bytes: "中" gives 03 00 E4 B8 AD. Null and empty both give 00 00, so a reader cannot tell
    // them apart.
    const Bytes expected[] = {
        {0xFE, 0xFF},
        {0x34, 0x12},
        {0x01, 0x00, 0x00, 0x00},
        {0xFF, 0xFF, 0xFF, 0xFF},
        {0xD4, 0xC3, 0xB2, 0xA1},
        {0xF8, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE},
        {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01},
        {0x00, 0x00, 0x80, 0x3F},
        {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F},
        {0x01, 0x00},
        {0x03, 0x00, 0xE4, 0xB8, 0xAD},
        {0x00, 0x00},
        {0x00, 0x00},
    };
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].bytes, expected[i]) << cases[i].name;
}

TEST(MMO_MemoryStream, ReadsTheWrittenExamples) {
    Bytes one{0x01, 0x00, 0x00, 0x00};
    MMO_MemoryStream a(one);
    EXPECT_EQ(a.ReadInt(), 1);
    EXPECT_EQ(a.Position(), 4);

    Bytes ff{0xFF, 0xFF};
    MMO_MemoryStream b(ff);
    EXPECT_EQ(b.ReadShort(), -1);
    // The first read moved the position to the end, where the second would give 0 instead of
    // 65535.
    b.SetPosition(0);
    EXPECT_EQ(b.ReadUShort(), 65535);

    Bytes mixed = Written([](auto& s) {
        s.WriteLong(INT64_MIN);
        s.WriteULong(UINT64_MAX);
        s.WriteUInt(0x80000000u);
        s.WriteFloat(-2.5f);
        s.WriteDouble(1e300);
        s.WriteUTF8String("héllo 世界");
    });
    MMO_MemoryStream c(mixed);
    // The bytes carry no type marks, so the reads must follow the order of the writes exactly.
    EXPECT_EQ(c.ReadLong(), INT64_MIN);
    EXPECT_EQ(c.ReadULong(), UINT64_MAX);
    EXPECT_EQ(c.ReadUInt(), 0x80000000u);
    EXPECT_EQ(c.ReadFloat(), -2.5f);
    EXPECT_EQ(c.ReadDouble(), 1e300);
    EXPECT_EQ(c.ReadUTF8String(), "héllo 世界");
    // Nothing is left over: 32 bytes of numbers, 2 of count and 13 of text make 47.
    EXPECT_EQ(c.Position(), c.Length());
}

TEST(MMO_MemoryStream, ShortReadsAtTheEndAreZeroFilled) {
    Bytes tail{0x34, 0x12};
    MMO_MemoryStream a(tail);
    // The missing high bytes count as zero, so 34 12 reads as 0x00001234, and the position moves
    // only over the two bytes that exist.
    EXPECT_EQ(a.ReadInt(), 0x1234);
    EXPECT_EQ(a.Position(), 2);
    EXPECT_EQ(a.ReadInt(), 0);
    EXPECT_EQ(a.ReadDouble(), 0.0);
    EXPECT_FALSE(a.ReadBool());
    // ReadByte is the one read here that reports the end, with -1; the others return zero, false
    // or an empty string.
    EXPECT_EQ(a.ReadByte(), -1);
    EXPECT_EQ(a.ReadUTF8String(), "");

    // Count 5 with only "ab" present: the three missing bytes read as U+0000.
    Bytes shortText{0x05, 0x00, 'a', 'b'};
    MMO_MemoryStream b(shortText);
    // The explicit length 5 is needed, since a string built from the bare literal would stop at
    // the first zero byte.
    EXPECT_EQ(b.ReadUTF8String(), std::string("ab\0\0\0", 5));
    EXPECT_EQ(b.Position(), 4);
}

TEST(MMO_MemoryStream, BoolIsTrueOnlyForOne) {
    // 0x02 and 0xFF must read as false, so the test is equality with 1 and not "non-zero".
    Bytes bytes{0x01, 0x00, 0x02, 0xFF};
    MMO_MemoryStream ms(bytes);
    EXPECT_TRUE(ms.ReadBool());
    EXPECT_FALSE(ms.ReadBool());
    EXPECT_FALSE(ms.ReadBool());
    EXPECT_FALSE(ms.ReadBool());
    EXPECT_FALSE(ms.ReadBool());  // at the end
}

TEST(MMO_MemoryStream, InvalidUtf8ReadsAsReplacementCharacter) {
    // 0xFF never occurs in UTF-8, and 0xC3 needs a continuation byte that "b" is not. Each gives
    // one U+FFFD, and "b" itself is kept.
    Bytes bytes{0x04, 0x00, 'a', 0xFF, 0xC3, 'b'};
    MMO_MemoryStream ms(bytes);
    // The literal is split because "b" is a hex digit and would otherwise become part of the \xBD
    // escape.
    EXPECT_EQ(ms.ReadUTF8String(),
              "a\xEF\xBF\xBD\xEF\xBF\xBD"
              "b");
}

TEST(MMO_MemoryStream, StringLimitIsCountedInBytes) {
    // 21845 three-byte characters = 65535 bytes: fits; one more ASCII byte does not.
    std::string fits;
    for (int i = 0; i < 21845; ++i) fits += "中";
    ASSERT_EQ(fits.size(), 65535u);
    MMO_MemoryStream ms;
    ms.WriteUTF8String(fits);
    // 2 bytes of count plus 65535 of text; the count field holds its largest value.
    EXPECT_EQ(ms.Length(), 65537);
    ms.SetPosition(0);
    EXPECT_EQ(ms.ReadUShort(), 65535);

    MMO_MemoryStream big;
    // The integer gives the stream a known state of 4 bytes, so a count or text written before the
    // error would show in the checks after the catch.
    big.WriteInt(7);
    try {
        big.WriteUTF8String(fits + "x");
        FAIL() << "no error";
    } catch (const Quarn::InvalidCastException& e) {
        EXPECT_STREQ(e.what(), "字符串超出范围");
    }
    EXPECT_EQ(big.Length(), 4);
    EXPECT_EQ(big.Position(), 4);
}

TEST(MMO_MemoryStream, FixedStreamWritesIntoTheCallersBytesAndRefusesToGrow) {
    // 0xEE is a filler that makes untouched bytes visible.
    Bytes bytes(6, 0xEE);
    MMO_MemoryStream ms(bytes);
    EXPECT_EQ(ms.Length(), 6);
    ms.WriteInt(0x01020304);
    EXPECT_EQ(bytes, (Bytes{0x04, 0x03, 0x02, 0x01, 0xEE, 0xEE}));

    EXPECT_THROW(ms.WriteInt(5), Quarn::NotSupportedException);  // 4 bytes, 2 left: nothing written
    EXPECT_EQ(bytes, (Bytes{0x04, 0x03, 0x02, 0x01, 0xEE, 0xEE}));
    EXPECT_EQ(ms.Position(), 4);

    // A string record needs 2 + 1 bytes: the count alone would fit, yet nothing is written.
    EXPECT_THROW(ms.WriteUTF8String("x"), Quarn::NotSupportedException);
    EXPECT_EQ(bytes, (Bytes{0x04, 0x03, 0x02, 0x01, 0xEE, 0xEE}));
    EXPECT_EQ(ms.Position(), 4);
    EXPECT_THROW(ms.SetLength(7), Quarn::NotSupportedException);

    // Exactly the two remaining bytes are used: a fixed stream can be filled to its last byte, and
    // only the next write fails.
    ms.WriteShort(0x0506);
    EXPECT_EQ(ms.Position(), 6);
    EXPECT_THROW(ms.WriteByte(1), Quarn::NotSupportedException);

    const Bytes constant{1, 0};
    auto ro = MMO_MemoryStream::ReadOnly(constant);
    EXPECT_EQ(ro.ReadShort(), 1);
    ro.SetPosition(0);
    // Two bytes would fit at position 0, so the refusal comes from the stream being read-only and
    // not from lack of room.
    EXPECT_THROW(ro.WriteShort(2), Quarn::NotSupportedException);
}

TEST(MMO_MemoryStream, SharedBytesStayAliveWithTheStream) {
    auto bytes = std::make_shared<std::vector<uint8_t>>(Bytes{0x2A, 0, 0, 0});
    MMO_MemoryStream ms(bytes);
    std::weak_ptr<std::vector<uint8_t>> watch = bytes;
    // Drops the test's own reference; the weak pointer does not keep the vector alive, so only the
    // stream can.
    bytes.reset();
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(ms.ReadInt(), 42);
}

TEST(MMO_MemoryStream, BaseStreamOperations) {
    MMO_MemoryStream ms;
    const uint8_t src[] = {9, 1, 2, 3, 9};
    // The arguments are offset and count: the 9s around the wanted bytes would show up if either
    // were off by one. Below, 3 + 3 passes the end of the 5-byte array.
    ms.Write(src, 1, 3);
    EXPECT_EQ(ms.ToArray(), (Bytes{1, 2, 3}));
    EXPECT_THROW(ms.Write(src, 3, 3), Quarn::ArgumentOutOfRangeException);

    ms.SetPosition(0);
    uint8_t dst[4] = {};
    EXPECT_EQ(ms.Read(dst, 1, 3), 3);
    EXPECT_EQ(ms.Read(dst, 0, 4), 0);
    EXPECT_EQ(dst[1], 1);
    EXPECT_EQ(dst[3], 3);

    // SetLength extends with zeros and pulls a position past the end back.
    ms.SetLength(5);
    EXPECT_EQ(ms.ToArray(), (Bytes{1, 2, 3, 0, 0}));
    ms.SetPosition(5);
    ms.SetLength(2);
    EXPECT_EQ(ms.Position(), 2);
    ms.SetLength(4);
    EXPECT_EQ(ms.ToArray(), (Bytes{1, 2, 0, 0}));  // the old bytes do not come back

    // Writing past the end fills the gap with zeros.
    ms.Seek(2, SeekOrigin::End);
    // The length is 4, so the seek went to 6; bytes 4 and 5 become zero, 7 lands at index 6 and
    // the length becomes 7.
    ms.WriteByte(7);
    EXPECT_EQ(ms.ToArray(), (Bytes{1, 2, 0, 0, 0, 0, 7}));
    EXPECT_EQ(ms.Seek(-3, SeekOrigin::Current), 4);
    // A target before the start is an IOException for Seek, but an argument error for SetPosition.
    EXPECT_THROW(ms.Seek(-1, SeekOrigin::Begin), Quarn::IOException);
    EXPECT_THROW(ms.SetPosition(-1), Quarn::ArgumentOutOfRangeException);

    ms.Dispose();
    EXPECT_THROW(ms.ReadByte(), Quarn::ObjectDisposedException);
    // Disposal stops reads, but the content can still be taken out.
    EXPECT_EQ(ms.ToArray().size(), 7u);
}
