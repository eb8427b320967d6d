/*
 * Converts colours between floats and bytes and blends them. Values are brought into range before
 * each cast to a byte, since casting an out-of-range float is undefined.
 */
#include "engine/core/Color32.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {
uint8_t ToByte(float v) {
    if (!(v > 0)) return 0;  // NaN too
    if (v >= 1) return 255;
    return static_cast<uint8_t>(std::nearbyint(v * 255.0f));  // the default mode: ties to even
}
uint8_t LerpByte(uint8_t a, uint8_t b, float t) {
    // From 10 to 20 at t = 0.25 this is 12.5, cut to 12.
    float v = static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t;
    return static_cast<uint8_t>(std::clamp(std::trunc(v), 0.0f, 255.0f));
}
}  // namespace

Color32 Color32::FromColor(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

Color Color32::ToColor() const {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

Color32 Color32::Lerp(Color32 a, Color32 b, float t) {
    // NaN is tested first because clamp would pass it through.
    t = std::isnan(t) ? 0 : std::clamp(t, 0.0f, 1.0f);
    return {LerpByte(a.r, b.r, t), LerpByte(a.g, b.g, t), LerpByte(a.b, b.b, t), LerpByte(a.a, b.a, t)};
}

}  // namespace Engine
