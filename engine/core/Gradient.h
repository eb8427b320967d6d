#pragma once
// Gradient: colours along a time of 0 to 1, from colour keys (rgb) and alpha keys (alpha).
// A new gradient is white and opaque: colour keys white at 0 and 1, alpha keys 1 at 0 and 1.
// Keys are kept sorted by time (a stable sort, so keys of equal time keep their order); times
// are clamped to 0..1 when set. Setting an empty key list keeps the default keys of that kind.
//
// Evaluate(t): t is clamped to 0..1 (NaN is 0). Before the first key of a kind that key's value
// holds, after the last key the last one's. Between two keys:
//   Blend  the linear blend of the two keys
//   Fixed  the later key's value (each key's value reaches back to the key before it)
// rgb comes from the colour keys, alpha from the alpha keys.

#include "engine/core/MathTypes.h"

#include <vector>

namespace Engine {

struct GradientColorKey {
    Color color;
    float time = 0;
    constexpr GradientColorKey() = default;
    constexpr GradientColorKey(Color c, float t) : color(c), time(t) {}
    constexpr bool operator==(const GradientColorKey&) const = default;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
    constexpr GradientAlphaKey() = default;
    constexpr GradientAlphaKey(float a, float t) : alpha(a), time(t) {}
    constexpr bool operator==(const GradientAlphaKey&) const = default;
};

enum class GradientMode { Blend = 0, Fixed = 1 };

class Gradient {
public:
    Gradient();

    const std::vector<GradientColorKey>& colorKeys() const { return m_ColorKeys; }
    void SetColorKeys(std::vector<GradientColorKey> keys);
    const std::vector<GradientAlphaKey>& alphaKeys() const { return m_AlphaKeys; }
    void SetAlphaKeys(std::vector<GradientAlphaKey> keys);
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

    GradientMode mode() const { return m_Mode; }
    void SetMode(GradientMode mode) { m_Mode = mode; }

    Color Evaluate(float time) const;

private:
    std::vector<GradientColorKey> m_ColorKeys;
    std::vector<GradientAlphaKey> m_AlphaKeys;
    GradientMode m_Mode = GradientMode::Blend;
};

}  // namespace Engine
