/*
 * Turns Euler angles into quaternions and back, and rotates, normalizes and inverts. Euler and
 * eulerAngles are a pair built on one axis order, so changing the order in one requires the same
 * change in the other. Degrees exist only at the interface; the maths runs in radians.
 */
#include "engine/core/MathTypes.h"

#include <algorithm>
#include <numbers>

namespace Engine {
namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

float Wrap360(float deg) {
    // fmod keeps the sign of its input: -30 stays -30 and becomes 330 on the next line.
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative remainder plus 360 can round to exactly 360, which must read as 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}
}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    float hx = xDeg * kDegToRad * 0.5f, hy = yDeg * kDegToRad * 0.5f, hz = zDeg * kDegToRad * 0.5f;
    Quaternion qx(std::sin(hx), 0, 0, std::cos(hx));
    Quaternion qy(0, std::sin(hy), 0, std::cos(hy));
    Quaternion qz(0, 0, std::sin(hz), std::cos(hz));
    return qy * qx * qz;  // Z first, then X, then Y
}

Vector3 Quaternion::eulerAngles() const {
    Quaternion q = Normalized();
    // Rotation matrix entries used by the Y * X * Z decomposition.
    float m02 = 2 * (q.x * q.z + q.w * q.y);
    float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    float m10 = 2 * (q.x * q.y + q.w * q.z);
    float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    float m12 = 2 * (q.y * q.z - q.w * q.x);
    float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    float m20 = 2 * (q.x * q.z - q.w * q.y);
    // Rounding can push the sine just past 1, where asin would return NaN.
    float sx = std::clamp(-m12, -1.0f, 1.0f);
    float ax = std::asin(sx);
    float ay, az;
    if (std::fabs(sx) < 0.99999f) {
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {  // gimbal lock: put the whole turn on Y
        // Near ±90 degrees of X, Y and Z turn about the same line and only their combination is
        // known: Euler(90, 30, 10) reads back as about (90, 20, 0).
        ay = std::atan2(-m20, m00);
        az = 0;
    }
    return {Wrap360(ax * kRadToDeg), Wrap360(ay * kRadToDeg), Wrap360(az * kRadToDeg)};
}

// Computes q * v * conjugate(q) with two cross products; the short form holds only for a unit
// quaternion.
Vector3 Quaternion::operator*(Vector3 v) const {
    Vector3 u(x, y, z);
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

Quaternion Quaternion::Normalized() const {
    float n = std::sqrt(x * x + y * y + z * z + w * w);
    // The negated test also catches NaN, which a plain n <= 0 would let through.
    if (!(n > 0)) return identity();
    return {x / n, y / n, z / n, w / n};
}

Quaternion Quaternion::Inverse(Quaternion q) {
    float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    if (!(n > 0)) return identity();
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

}  // namespace Engine
