/*
 * Tests discs and points against sectors, rectangles and circles, and turns points about an axis.
 * SectorCollision converts degrees and a facing angle into a unit direction and a half angle, then
 * IsSectorDiskIntersect decides, using SegmentPointSqrDistance for the sector's straight edge.
 * Nothing is stored between calls.
 */
#include "src/ui/DetectionHelper.h"

#include <algorithm>
#include <cmath>

namespace Quarn::Extension {
namespace {

constexpr double kPi = 3.14159265358979323846;

Engine::Quaternion AngleAxis(float degrees, Engine::Vector3 axis) {
    const float len = axis.magnitude();
    if (!(len > 0)) return Engine::Quaternion::identity();
    // Half the angle in radians, as a quaternion needs: 90 degrees gives pi/4.
    const double half = degrees * kPi / 360;
    // Dividing by the length here normalises the axis, so callers may pass one of any length.
    const float s = static_cast<float>(std::sin(half)) / len;
    return {axis.x * s, axis.y * s, axis.z * s, static_cast<float>(std::cos(half))};
}

float Dot(Engine::Vector2 a, Engine::Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

}  // namespace

Engine::Vector3 DetectionHelper::RotateRound(Engine::Vector3 position, Engine::Vector3 center, Engine::Vector3 axis,
                                             float angle) const {
    return center + AngleAxis(angle, axis) * (position - center);
}

bool DetectionHelper::SectorCollision(Engine::Vector3 pos1, Engine::Vector3 pos2, float localAngle, float sl,
                                      float angle, float radius) const {
    // A negative turn about -z is a positive one about +z: localAngle 90 with sl 2 gives (0, 2,
    // 0).
    const Engine::Vector3 dir = AngleAxis(-localAngle, {0, 0, -1}) * Engine::Vector3(sl, 0, 0);
    const float len = Engine::Vector2(dir.x, dir.y).magnitude();
    const Engine::Vector2 u = len > 0.00001f ? Engine::Vector2(dir.x / len, dir.y / len) : Engine::Vector2(0, 0);
    const double theta = static_cast<double>(angle) * 0.5 / 180 * kPi;
    return IsSectorDiskIntersect({pos1.x, pos1.y}, u, static_cast<float>(theta), sl, {pos2.x, pos2.y}, radius);
}

bool DetectionHelper::IsSectorDiskIntersect(Engine::Vector2 a, Engine::Vector2 u, float theta, float l,
                                            Engine::Vector2 c, float r) {
    const Engine::Vector2 d = c - a;
    const float dd = Dot(d, d);
    // Too far from the apex for any direction to reach.
    if (dd > (l + r) * (l + r)) return false;
    const float p = Dot(u, d);
    // The absolute value folds the disc onto one side of the facing axis, so a single edge needs
    // testing.
    const float q = std::fabs(u.x * d.y - u.y * d.x);
    // The centre lies within the opening angle, so the distance check above already settles it.
    if (p > std::sqrt(dd) * std::cos(theta)) return true;
    // With l 2, theta 45 degrees, r 0.8 and the centre at p 0, q 1, the nearest edge point is
    // (0.5, 0.5); the squared distance 0.5 is within 0.64, a hit.
    return SegmentPointSqrDistance({0, 0}, {l * std::cos(theta), l * std::sin(theta)}, {p, q}) <= r * r;
}

float DetectionHelper::SegmentPointSqrDistance(Engine::Vector2 x0, Engine::Vector2 u, Engine::Vector2 x) {
    const float uu = Dot(u, u);
    float t = uu > 0 ? Dot(u, x - x0) / uu : 0;  // a segment of no length is its point
    // Keeps the nearest point between the segment's ends.
    t = std::clamp(t, 0.0f, 1.0f);
    const Engine::Vector2 v = x - (x0 + u * t);
    return Dot(v, v);
}

bool DetectionHelper::RectCollision(Engine::Vector3 rectPos, Engine::Vector3 circlePos, float width, float height,
                                    float circleRadius) const {
    const float w = width / 2;
    const float h = height / 2;
    if (rectPos.y - h > circlePos.y + circleRadius) return false;
    if (rectPos.y + h < circlePos.y - circleRadius) return false;
    if (rectPos.x - w > circlePos.x + circleRadius) return false;
    if (rectPos.x + w < circlePos.x - circleRadius) return false;
    return true;
}

bool DetectionHelper::IsPointInsideCircle(float pointX, float pointY, Engine::Vector3 circlePos,
                                          float circleRadius) const {
    const float dx = pointX - circlePos.x;
    const float dy = pointY - circlePos.y;
    return dx * dx + dy * dy <= circleRadius * circleRadius;
}

}  // namespace Quarn::Extension
