/*
 * Pins the results of the codecs byte for byte: zlib, XXTEA, Base64, the XOR table, CRC-16, the
 * hashes and the check for integer text. Fixed answers guard the format, and round trips show that
 * a decoder undoes its encoder. Bad input shows how each codec reports failure: zlib and Base64
 * throw, XXTEA gives null for a wrong key or an impossible byte count, and the integer check
 * returns false. The tests share only the small helpers that build byte vectors.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "src/base/codec/Base64Codec.h"
#include "src/base/codec/CodecExceptions.h"
#include "src/base/codec/Crc16.h"
#include "src/base/codec/EncrypUtil.h"
#include "src/base/codec/EncryptUtil.h"
#include "src/base/codec/SecurityUtil.h"
#include "src/base/codec/XXTEAUtil.h"
#include "src/base/codec/ZlibHelper.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes B(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

// Takes two digits per byte, so "2574" gives 0x25 and 0x74. A single digit left at the end is
// ignored.
Bytes FromHex(std::string_view hex) {
    Bytes out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

// The seed is fixed, so every run sees the same bytes. Only the seven letters a to g occur, taken
// from the upper bits because the low bits of such a generator repeat quickly.
Bytes Sample(size_t n) {
    Bytes b(n);
    uint32_t x = 12345;
    for (auto& v : b) {
        x = x * 1103515245u + 12345u;
        v = static_cast<uint8_t>((x >> 16) % 7 + 'a');  // compressible
    }
    return b;
}

}  // namespace

TEST(ZlibHelper, RoundTripsBytesAtEveryLevel) {
    const Bytes data = Sample(100000);
    for (int level = 0; level <= 9; ++level) {
        Bytes packed = ZlibHelper::CompressBytes(data, level);
        // Two header bytes and a four-byte checksum make 6 the least possible size. The ASSERT
        // also guards the two index reads below.
        ASSERT_GE(packed.size(), 6u);
        EXPECT_EQ(packed[0] & 0x0F, 8) << "deflate method in the zlib header";
        // The first two bytes, read as one big-endian number, must divide by 31. For 0x78 0x9C
        // that is 30876 = 31 * 996.
        EXPECT_EQ(((packed[0] << 8) | packed[1]) % 31, 0) << "zlib header check bits";
        EXPECT_EQ(ZlibHelper::DeCompressBytes(packed), data) << level;
    }
    // Empty data still packs into a real stream. That differs from an empty buffer, which the
    // truncation test expects to throw.
    EXPECT_EQ(ZlibHelper::DeCompressBytes(ZlibHelper::CompressBytes({}, 6)), Bytes{});
}

TEST(ZlibHelper, RefusesLevelsOutsideZeroToNine) {
    EXPECT_THROW(ZlibHelper::CompressBytes(B("x"), -1), std::invalid_argument);
    EXPECT_THROW(ZlibHelper::CompressBytes(B("x"), 10), std::invalid_argument);
    EXPECT_THROW(ZlibHelper::CompressString("x", 10), std::invalid_argument);
}

TEST(ZlibHelper, TruncatedOrCorruptStreamRaisesInsteadOfGivingPartialBytes) {
    const Bytes packed = ZlibHelper::CompressBytes(Sample(50000), 9);
    // Every cut, including one that drops only the last checksum byte.
    for (size_t cut : {size_t{0}, size_t{1}, size_t{2}, packed.size() / 2, packed.size() - 4, packed.size() - 1}) {
        // The cuts keep nothing, half the header, the header alone, half the stream, all but the
        // checksum, and all but its last byte. The last two may hold the complete data and must
        // fail all the same.
        Bytes shortened(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_THROW(ZlibHelper::DeCompressBytes(shortened), ZlibException) << "cut at " << cut;
    }
    Bytes badChecksum = packed;
    // The data is untouched, so only the comparison with the checksum can notice this.
    badChecksum.back() ^= 0x01;
    EXPECT_THROW(ZlibHelper::DeCompressBytes(badChecksum), ZlibException);
    Bytes badHeader = packed;
    // Changing the second byte by one breaks the division by 31, so the header itself is refused.
    badHeader[1] ^= 0x01;
    EXPECT_THROW(ZlibHelper::DeCompressBytes(badHeader), ZlibException);
    EXPECT_THROW(ZlibHelper::DeCompressBytes(B("not zlib at all")), ZlibException);
}

TEST(ZlibHelper, StringsRoundTripThroughBase64AndUtf8) {
    for (std::string t : {std::string(""), std::string("hi"), std::string("版本 1.0.3 ✓"), std::string(5000, 'z')}) {
        std::string packed = ZlibHelper::CompressString(t, 9);
        EXPECT_EQ(ZlibHelper::DecompressString(packed), t);
    }
    // @ is outside the Base64 alphabet, so the error comes from Base64 before any unpacking
    // starts.
    EXPECT_THROW(ZlibHelper::DecompressString("@@@@"), Base64FormatException);
    EXPECT_EQ(ZlibHelper::GetStringByGZIPData(Bytes{0x68, 0x69}), "hi");
    EXPECT_EQ(ZlibHelper::GetStringByGZIPData(Bytes{0x61, 0xFF}), "a\xEF\xBF\xBD");
}

TEST(ZlibHelper, CopyStreamCopiesEverythingLeft) {
    std::string text(4321, 'q');
    text[0] = 'S';
    std::istringstream in(text);
    in.get();  // only what is left is copied
    std::ostringstream out;
    ZlibHelper::CopyStream(in, out);
    EXPECT_EQ(out.str(), text.substr(1));
}

// Known answers from an independent implementation of the published algorithm.
TEST(XXTEAUtil, MatchesKnownAnswers) {
    // The lengths follow from the packing: "abcdefgh" fills two words, the byte count adds a
    // third, and 12 bytes make 16 Base64 characters. The last two cases show that a short key
    // equals the same key filled up with zeros to 16 bytes.
    struct Case {
        std::string message, key, base64;
    } cases[] = {
        {"你好 world", "secret-key", "XTNbTTTJ+EGZ/srulpRzWg=="},
        {"abcdefgh", "abc", "3DV0DhHybeIU0bji"},  // short key: zero-extended
        {"abcdefgh", std::string("abc") + std::string(13, '\0'), "3DV0DhHybeIU0bji"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(XXTEAUtil::Encrypt(c.message, c.key), c.base64) << c.message;
        EXPECT_EQ(XXTEAUtil::Decrypt(c.base64, c.key), c.message);
    }
    EXPECT_EQ(XXTEAUtil::Encrypt("", "k"), "");
    EXPECT_EQ(XXTEAUtil::Decrypt("", "k"), "");
}

TEST(XXTEAUtil, SocketKeySealsTheByteCount) {
    const Bytes five{1, 2, 3, 4, 5};
    // This overload takes no key from the caller. Five bytes are padded to eight, and the sealed
    // count lets Decrypt drop the three padding bytes again.
    Bytes sealed = XXTEAUtil::Encrypt(five);
    EXPECT_EQ(sealed.size(), 12u) << "two data words and the count word";
    EXPECT_EQ(sealed, FromHex("2574442db0ecae2c1970a8f6"));
    EXPECT_EQ(XXTEAUtil::Decrypt(sealed), five);
    // One byte still becomes two words (data and count), so the cipher runs.
    EXPECT_EQ(XXTEAUtil::Encrypt(B("A")), FromHex("55a5f98dc9b518b0"));
    EXPECT_EQ(XXTEAUtil::Encrypt(Bytes{}), Bytes{});
    EXPECT_EQ(XXTEAUtil::Decrypt(Bytes{}), Bytes{});
}

TEST(XXTEAUtil, WrongKeyOrDamagedTextGivesNull) {
    std::string sealed = XXTEAUtil::Encrypt("a longer message for the wrong key", "right key");
    EXPECT_EQ(XXTEAUtil::Decrypt(sealed, "wrong key"), std::nullopt);
    // Text that is not Base64 throws, while well-formed text under the wrong key gives null, so a
    // caller has to handle both.
    EXPECT_THROW(XXTEAUtil::Decrypt("not*base64", "k"), Base64FormatException);
    // A count word larger than the data, and a negative one.
    EXPECT_EQ(XXTEAUtil::ToByteArray(std::vector<int32_t>{0x01020304, 9}, true), std::nullopt);
    EXPECT_EQ(XXTEAUtil::ToByteArray(std::vector<int32_t>{0x01020304, -1}, true), std::nullopt);
    // A count of 3 fits into the four data bytes. 0x01020304 unpacks from its low end as 4, 3, 2,
    // 1, and the last byte is cut off.
    EXPECT_EQ(XXTEAUtil::ToByteArray(std::vector<int32_t>{0x01020304, 3}, true), (Bytes{4, 3, 2}));
}

TEST(XXTEAUtil, PacksLittleEndianAndShiftsUnsigned) {
    // The first 5 is the fifth byte padded to a word, the second is the byte count. Without the
    // count, the way back cannot tell padding from data and gives eight bytes.
    EXPECT_EQ(XXTEAUtil::ToIntArray(Bytes{1, 2, 3, 4, 5}, true), (std::vector<int32_t>{0x04030201, 5, 5}));
    EXPECT_EQ(XXTEAUtil::ToIntArray(Bytes{1, 2, 3, 4, 5}, false), (std::vector<int32_t>{0x04030201, 5}));
    EXPECT_EQ(XXTEAUtil::ToByteArray(std::vector<int32_t>{0x04030201, 5}, false), (Bytes{1, 2, 3, 4, 5, 0, 0, 0}));
    // The sign bit must not be copied in: an ordinary signed shift of -1 would stay -1. Counts of
    // 32 or more and negative counts give 0, since C++ leaves such shifts undefined.
    EXPECT_EQ(XXTEAUtil::RightMove(-1, 28), 0xF);
    EXPECT_EQ(XXTEAUtil::RightMove(-8, 0), -8);
    EXPECT_EQ(XXTEAUtil::RightMove(-1, 31), 1);
    EXPECT_EQ(XXTEAUtil::RightMove(-1, 32), 0);
    EXPECT_EQ(XXTEAUtil::RightMove(-1, 1000), 0);
    EXPECT_EQ(XXTEAUtil::RightMove(-1, -1), 0);
    std::vector<int32_t> one{42};
    // The cipher needs at least two words, so a single one comes back unchanged.
    EXPECT_EQ(XXTEAUtil::Encrypt(one, std::vector<int32_t>{1, 2}), (std::vector<int32_t>{42}));
}

TEST(XXTEAUtil, Base64HelpersCarryTheirPrefixes) {
    EXPECT_EQ(XXTEAUtil::Base64Encode("中文"), "5Lit5paH");
    EXPECT_EQ(XXTEAUtil::Base64Decode("5Lit5paH"), "中文");
    // "abc" fails on its length, which is not a multiple of four. The others have four characters
    // and fail on a foreign character, on too much padding, or on data after the padding.
    struct Bad {
        const char* text;
        const char* cause;
    } bad[] = {{"abc", Base64Codec::kBadLength},
               {"ab$d", Base64Codec::kBadCharacters},
               {"a===", Base64Codec::kBadCharacters},
               {"ab=c", Base64Codec::kBadCharacters}};
    for (const auto& b : bad) {
        try {
            XXTEAUtil::Base64Decode(b.text);
            ADD_FAILURE() << b.text;
        } catch (const Base64HelperException& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Error in base64Decode") + b.cause);
        }
    }
}

TEST(Base64Codec, PaddingAndWhiteSpace) {
    struct Case {
        std::string plain, encoded;
    } cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}};
    for (const auto& c : cases) {
        EXPECT_EQ(Base64Codec::Encode(B(c.plain)), c.encoded);
        EXPECT_EQ(Base64Codec::Decode(c.encoded), B(c.plain));
    }
    // White space is skipped before the length is judged: the eight characters left, Zm9vYmE=, are
    // what gets decoded.
    EXPECT_EQ(Base64Codec::Decode(" Zm9v\r\nYmE= "), B("fooba"));
    const Bytes zeros(7, 0);
    EXPECT_EQ(Base64Codec::Decode(Base64Codec::Encode(zeros)), zeros);
}

TEST(SecurityUtil, XorWrapsTheTableAndUndoesItself) {
    Bytes buffer(30, 0);
    SecurityUtil::Xor(buffer);
    // XOR with zero shows the table itself. With 30 bytes and 22 table entries, bytes 22 to 29 use
    // entries 0 to 7 again.
    for (size_t i = 0; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], SecurityUtil::xorScale[i % 22]) << i;
    SecurityUtil::Xor(buffer);
    EXPECT_EQ(buffer, Bytes(30, 0));
}

TEST(Crc16, ModbusCheckValueWithBytesSwapped) {
    // The usual Modbus check value is 0x4B37. Here the byte that goes on the wire first is the
    // high one, so callers must not swap the result again.
    EXPECT_EQ(Crc16::CalculateCrc16(B("123456789")), 0x374B);
    EXPECT_EQ(Crc16::CalculateCrc16({}), 0xFFFF);
    // A Modbus frame: read holding registers 0x0000..0x0001 of unit 1, CRC on the wire C4 0B.
    EXPECT_EQ(Crc16::CalculateCrc16(Bytes{0x01, 0x03, 0x00, 0x00, 0x00, 0x02}), 0xC40B);
}

TEST(Hashes, Md5UpperAndSha256Lower) {
    EXPECT_EQ(EncryptUtil::Md5("abc"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(EncryptUtil::Md5(""), std::nullopt);
    EXPECT_EQ(Quarn::EncrypUtil::Md5("abc"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(Quarn::EncrypUtil::Md5(""), std::nullopt);
    // UTF-8 bytes of the text, not a code page.
    EXPECT_EQ(EncryptUtil::Md5("中"), "AED1DFBC31703955E64806B799B67645");
    // SHA256 hashes empty text like any other, while both Md5 functions return null for it.
    EXPECT_EQ(Quarn::EncrypUtil::SHA256(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Quarn::EncrypUtil::SHA256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Hashes, TryParseInt32) {
    // The table holds both ends of the 32-bit range and the first value beyond each. Spaces around
    // the number and a plus sign are accepted, but a fraction or a hex prefix is not.
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {{"0", true},
                 {"-2147483648", true},
                 {"2147483647", true},
                 {"2147483648", false},
                 {"-2147483649", false},
                 {" +12 ", true},
                 {"", false},
                 {"-", false},
                 {"1.0", false},
                 {"0x10", false},
                 {"99999999999999999999", false}};
    for (const auto& c : cases) EXPECT_EQ(Quarn::EncrypUtil::TryParse(c.text), c.ok) << c.text;
}
