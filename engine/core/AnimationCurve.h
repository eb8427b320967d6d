#pragma once
// AnimationCurve: a value over time through keys. Between two keys the value follows the cubic
// Hermite segment of their values and tangents (the out tangent of the left key, the in tangent
// of the right one, in value per unit of time); before the first key and after the last the
// curve holds the end values. Keys made in code have flat (zero) tangents unless given. An empty
// curve reads 0. Keys are kept sorted by time.

#include <vector>

namespace Engine {

struct Keyframe {
    Keyframe() = default;
    Keyframe(float t, float v, float in = 0, float out = 0) : time(t), value(v), inTangent(in), outTangent(out) {}

    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;
    void AddKey(Keyframe key);
    const std::vector<Keyframe>& keys() const { return m_Keys; }

private:
    std::vector<Keyframe> m_Keys;
};

}  // namespace Engine
