/*
 * Evaluates a colour from two independent key lists, one for rgb and one for alpha, both read by
 * Sample. The constructor fills both lists and the setters ignore empty input, so Sample can use
 * the front and back keys without a check. Times are clamped and sorted when keys are set, not on
 * each evaluation.
 */
#include "engine/core/Gradient.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {
float Clamp01(float t) {
    // std::clamp would let NaN through, and a NaN time would break the ordering that the sort
    // relies on.
    return std::isnan(t) ? 0 : std::clamp(t, 0.0f, 1.0f);
}

template <class Key>
void Normalise(std::vector<Key>& keys) {
    for (auto& k : keys) k.time = Clamp01(k.time);
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// The value of a key list at t: Value(key) reads a key, Blend(a, b, f) mixes two values.
template <class Key, class Value, class Blend>
auto Sample(const std::vector<Key>& keys, float t, GradientMode mode, Value value, Blend blend) {
    if (t <= keys.front().time) return value(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& b = keys[i];
        // Stops at the first key not before t. With keys at 0.2 and 0.6, t = 0.3 mixes them by 0.1
        // / 0.4 = 0.25 in Blend, and takes the value of the 0.6 key in Fixed.
        if (t > b.time) continue;
        if (mode == GradientMode::Fixed) return value(b);
        const Key& a = keys[i - 1];
        const float span = b.time - a.time;
        return span > 0 ? blend(value(a), value(b), (t - a.time) / span) : value(b);
    }
    return value(keys.back());
}
}  // namespace

Gradient::Gradient() : m_ColorKeys{{Color::white(), 0}, {Color::white(), 1}}, m_AlphaKeys{{1, 0}, {1, 1}} {}

void Gradient::SetColorKeys(std::vector<GradientColorKey> keys) {
    if (keys.empty()) return;
    Normalise(keys);
    m_ColorKeys = std::move(keys);
}

void Gradient::SetAlphaKeys(std::vector<GradientAlphaKey> keys) {
    if (keys.empty()) return;
    Normalise(keys);
    m_AlphaKeys = std::move(keys);
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    SetColorKeys(std::move(colorKeys));
    SetAlphaKeys(std::move(alphaKeys));
}

Color Gradient::Evaluate(float time) const {
    const float t = Clamp01(time);
    Color c = Sample(
        m_ColorKeys, t, m_Mode, [](const GradientColorKey& k) { return k.color; },
        [](Color a, Color b, float f) {
            return Color{a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, 1};
        });
    // Overwrites the alpha that came with the colour keys, including the 1 set by the blend above.
    c.a = Sample(
        m_AlphaKeys, t, m_Mode, [](const GradientAlphaKey& k) { return k.alpha; },
        [](float a, float b, float f) { return a + (b - a) * f; });
    return c;
}

}  // namespace Engine
