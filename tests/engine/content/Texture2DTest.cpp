/*
 * Checks that decoding refuses an image by the size its header claims, and that an honest image
 * still decodes. The builders make tiny real files and overwrite just the size fields, so a case
 * can claim a huge picture without holding its pixels. Each patched file goes through Decode,
 * which has to return null, name the broken cap in the error text and log one error line. The
 * unpatched JPEG then goes the same way and has to succeed.
 */
#include "engine/content/Texture2D.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "tests/support/PngBytes.h"

using Engine::Texture2D;

namespace {

std::vector<uint8_t> SmallJpeg() {
    std::vector<uint8_t> pixels(16 * 16 * 3, 128);
    std::vector<uint8_t> out;
    stbi_write_jpg_to_func(
        [](void* ctx, void* data, int size) {
            // The encoder may hand over its output in several pieces, so each call appends to the
            // vector passed as ctx.
            auto* o = static_cast<std::vector<uint8_t>*>(ctx);
            o->insert(o->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        },
        &out, 16, 16, 3, pixels.data(), 90);
    return out;
}

// The same bytes with the frame header claiming other sides.
std::vector<uint8_t> ClaimingJpeg(uint32_t width, uint32_t height) {
    auto bytes = SmallJpeg();
    for (size_t i = 0; i + 8 < bytes.size(); ++i) {
        // FF C0 marks a baseline frame header. Two length bytes and one precision byte follow, so
        // the height sits at +5 and the width at +7, high byte first: 16384 is written as 0x40,
        // 0x00.
        if (bytes[i] != 0xFF || bytes[i + 1] != 0xC0) continue;
        bytes[i + 5] = static_cast<uint8_t>(height >> 8);
        bytes[i + 6] = static_cast<uint8_t>(height);
        bytes[i + 7] = static_cast<uint8_t>(width >> 8);
        bytes[i + 8] = static_cast<uint8_t>(width);
        return bytes;
    }
    ADD_FAILURE() << "no frame header";
    return bytes;
}

std::vector<uint8_t> ClaimingPng(uint32_t width, uint32_t height) {
    auto bytes = PngBytes::Solid(4, 4);
    for (int k = 0; k < 4; ++k) {  // IHDR data starts at byte 16: width, then height, big-endian
        bytes[16 + k] = static_cast<uint8_t>(width >> (24 - 8 * k));
        bytes[20 + k] = static_cast<uint8_t>(height >> (24 - 8 * k));
    }
    return bytes;
}

}  // namespace

TEST(Texture2D, ImagesClaimingTooManyPixelsAreRefusedFromTheirHeader) {
    // The smallest height that breaks the total at full width. With a total of 100 and a side of
    // 30 it would be 100 / 30 + 1 = 4, and 30 * 4 = 120.
    const int64_t over = Texture2D::kMaxPixels / Texture2D::kMaxSide + 1;
    // Otherwise the second case would also break the side cap and could be refused for the wrong
    // reason.
    ASSERT_LE(over, Texture2D::kMaxSide) << "the total cap must be below the square of the side cap";
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"small jpeg claiming 16384x16384", ClaimingJpeg(16384, 16384), "pixels"},
        {"png just over the total", ClaimingPng(Texture2D::kMaxSide, static_cast<uint32_t>(over)), "pixels"},
        {"png over a side", ClaimingPng(Texture2D::kMaxSide + 1, 1), "a side"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::ConsoleCapture capture;
        std::string error;
        EXPECT_EQ(Texture2D::Decode("big", c.bytes, error), nullptr);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // Fatal on a mismatch, because the next line reads element 0.
        ASSERT_EQ(capture.Count(Engine::LogLevel::Error), 1u);
        EXPECT_NE(capture.Texts(Engine::LogLevel::Error)[0].find("big"), std::string::npos);
    }

    std::string error;
    auto small = Texture2D::Decode("small", SmallJpeg(), error);
    ASSERT_NE(small, nullptr) << error;
    EXPECT_EQ(small->width(), 16);
    // Three channels went in, but decoded pixels hold four bytes each: 1024 in all.
    EXPECT_EQ(small->pixels().size(), 16u * 16u * 4u);
}
