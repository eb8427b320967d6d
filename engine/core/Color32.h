#pragma once
// Color32: a colour of four 8-bit channels, as vertices carry it, and the whole-number maths on
// channels that mesh effects use.
//
// Color -> Color32 (the one rounding rule of the engine): each channel is clamped to 0..1 (NaN
// is 0), times 255, rounded to the nearest whole number with ties to even (0.5 * 255 = 127.5
// gives 128, 1.5 / 255 * 255 gives 2). Color32 -> Color divides each channel by 255.

#include "engine/core/MathTypes.h"

#include <cstdint>

namespace Engine {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color32&) const = default;

    static Color32 FromColor(Color c);
    Color ToColor() const;

    // a + (b - a) * t per channel, t clamped to 0..1, the fraction cut off (toward zero).
    static Color32 Lerp(Color32 a, Color32 b, float t);
};

namespace ColorMath {
// x * y / 256, cut to a whole number: 255 * 255 gives 254, so a multiply always darkens.
constexpr uint8_t MulDiv256(uint8_t x, uint8_t y) {
    return static_cast<uint8_t>((static_cast<unsigned>(x) * y) >> 8);
}
// x * y / 255, rounded down: 255 * y gives y.
constexpr uint8_t MulDiv255(uint8_t x, uint8_t y) {
    return static_cast<uint8_t>(static_cast<unsigned>(x) * y / 255u);
}
}  // namespace ColorMath

}  // namespace Engine
