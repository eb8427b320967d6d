/*
 * Gives the engine its vector, rotation, colour and rectangle arithmetic as values passed by copy.
 * Operators return new values, and the compound ones are written through the plain ones. Most of
 * it is constexpr and inline; what needs trigonometry or a normalizing square root for quaternions
 * is only declared here. Nothing is clamped or normalized on construction, so callers keep
 * rotations at unit length themselves.
 */
#pragma once
// Small value types of the engine: Vector2/3/4, Quaternion, Color, Rect. Plain data, single
// precision, public fields x/y/z/w (r/g/b/a for Color). Rotations are quaternions; Euler angles
// are in degrees and applied Z, then X, then Y (the usual order of engines with a left-handed,
// Y-up frame).

#include <cmath>

namespace Engine {

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // Divides without a check; s must not be zero if the result is to be finite.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    // Exact comparison of the floats with no tolerance: values reached by different arithmetic may
    // differ in the last bit, and a NaN field makes a vector unequal to itself.
    constexpr bool operator==(const Vector2&) const = default;
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    float magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit on purpose of use: a Vector2 can be passed where a Vector3 is expected and lands on
    // z = 0.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr bool operator==(const Vector3&) const = default;
    // Explicit because it drops z; the way back through the constructor would not restore it.
    explicit constexpr operator Vector2() const { return {x, y}; }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the arguments matters: Cross(a, b) is -Cross(b, a), and x cross y gives z, so
    // (1,0,0) with (0,1,0) yields (0,0,1).
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    float magnitude() const { return std::sqrt(Dot(*this, *this)); }
};

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vector4 operator+(Vector4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vector4 operator-(Vector4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr bool operator==(const Vector4&) const = default;
};

struct Quaternion {
    // w starts at 1, so a default quaternion is the identity rotation and not the invalid all-zero
    // one.
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    // Compares components, not rotations: q and its negation turn a vector the same way but are
    // unequal here.
    constexpr bool operator==(const Quaternion&) const = default;

    // Degrees; applied Z, then X, then Y.
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 deg) { return Euler(deg.x, deg.y, deg.z); }
    // Degrees in [0, 360).
    Vector3 eulerAngles() const;

    // Composes rotations, the right one applied first: (a * b) * v equals a * (b * v) for unit
    // quaternions. The order cannot be swapped in general.
    constexpr Quaternion operator*(Quaternion q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    Vector3 operator*(Vector3 v) const;  // rotates v
    // Equals the inverse only at unit length; Inverse also divides by the squared length and so
    // handles other lengths.
    constexpr Quaternion Conjugate() const { return {-x, -y, -z, w}; }
    static Quaternion Inverse(Quaternion q);
    Quaternion Normalized() const;
};

struct Color {
    // Alpha defaults to opaque, so a default Color is black; clear() is the one with zero alpha.
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    constexpr bool operator==(const Color&) const = default;
};

// An axis-aligned rectangle: (x, y) is the minimum corner, width and height its size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    // The minimum edges are inside and the maximum edges outside, so a point on the border of two
    // adjoining rectangles belongs to one of them. Rect(0, 0, 10, 10) contains (0, 0) but not (10,
    // 5), and a zero or negative size contains nothing.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace Engine
