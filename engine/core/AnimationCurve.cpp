/*
 * Stores keys in time order and evaluates the curve between them. The constructor and AddKey both
 * keep that order, which the binary search in Evaluate depends on.
 */
#include "engine/core/AnimationCurve.h"

#include <algorithm>

namespace Engine {

// The stable sort leaves keys of equal time in the order given.
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_Keys(std::move(keys)) {
    std::stable_sort(m_Keys.begin(), m_Keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero, so the slope is 0 there.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

void AnimationCurve::AddKey(Keyframe key) {
    // upper_bound places a new key after existing ones of the same time, matching the constructor.
    auto at =
        std::upper_bound(m_Keys.begin(), m_Keys.end(), key.time, [](float t, const Keyframe& k) { return t < k.time; });
    m_Keys.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
    if (m_Keys.empty()) return 0;
    if (!(time > m_Keys.front().time)) return m_Keys.front().value;  // NaN too
    if (time >= m_Keys.back().time) return m_Keys.back().value;
    // The end checks leave time strictly inside the range, so right has a key on both sides.
    auto right =
        std::upper_bound(m_Keys.begin(), m_Keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *right;
    const Keyframe& a = *(right - 1);
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    float s = (time - a.time) / span;
    float s2 = s * s, s3 = s2 * s;
    // Tangents are per unit of time, hence the scaling by span. Flat keys (0, 0) and (2, 10) at
    // time 1 give s = 0.5, h01 = 0.5 and the value 5.
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace Engine
