#pragma once
// DetectionHelper: 2D hit tests for the battle scripts, on the x and y of the positions given.
// Angles are in degrees, counter-clockwise from +x, except IsSectorDiskIntersect's half angle
// (radians). Boundaries touch: a disc that just meets a shape hits it.
//
//   SectorCollision   the sector at pos1 of radius sl, opening `angle`, facing localAngle,
//                     against the disc at pos2 of `radius`
//   RectCollision     the rectangle of width x height centred at rectPos against the disc's
//                     bounding square (a disc near a corner may hit without touching it)

#include "engine/core/MathTypes.h"

namespace Quarn::Extension {

class DetectionHelper {
public:
    // center + (position - center) turned by angle degrees about axis (a zero axis: no turn).
    Engine::Vector3 RotateRound(Engine::Vector3 position, Engine::Vector3 center, Engine::Vector3 axis,
                                float angle) const;
    bool SectorCollision(Engine::Vector3 pos1, Engine::Vector3 pos2, float localAngle, float sl, float angle,
                         float radius) const;
    static bool IsSectorDiskIntersect(Engine::Vector2 a, Engine::Vector2 u, float theta, float l, Engine::Vector2 c,
                                      float r);
    // The squared distance from x to the segment from x0 to x0 + u.
    static float SegmentPointSqrDistance(Engine::Vector2 x0, Engine::Vector2 u, Engine::Vector2 x);
    bool RectCollision(Engine::Vector3 rectPos, Engine::Vector3 circlePos, float width, float height,
                       float circleRadius) const;
    bool IsPointInsideCircle(float pointX, float pointY, Engine::Vector3 circlePos, float circleRadius) const;
};

}  // namespace Quarn::Extension
