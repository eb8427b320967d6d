#pragma once
// 2D colliders: shapes in the x-y plane of their object, for hit tests in the world. A point
// hits a shape when it is inside it or on its outline (edges included, as rectangles in the UI).
//
//   BoxCollider2D     a rectangle of `size` centred at `offset`, in the object's local space
//                     (it turns and scales with the object).
//   CircleCollider2D  a disc of `radius` centred at `offset`; the radius scales by the larger of
//                     the object's world x and y scales, so the disc stays round.
//
// Queries look at the colliders enabled on active objects whose layer is in the mask, in the
// order they were enabled. A screen point is met with each collider's own plane (z of its
// object) along the camera's ray; hits come nearest to the camera first.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Camera;

class Collider2D : public Component {
public:
    Vector2 offset{0, 0};

    // Whether the world point (x, y; z ignored) hits the shape.
    virtual bool OverlapPoint(Vector2 world) const = 0;

    // The first collider hit by the world point, or null; every one of them into out.
    static Collider2D* OverlapPointAt(Vector2 world, uint32_t layerMask = 0xFFFFFFFFu);
    static void OverlapPointAll(Vector2 world, std::vector<Collider2D*>& out, uint32_t layerMask = 0xFFFFFFFFu);
    // The colliders under a screen point seen through cam, nearest first (layers in the mask and
    // in the camera's culling mask). out is cleared first.
    static void ScreenPointHits(const Camera& cam, Vector2 screen, std::vector<Collider2D*>& out,
                                uint32_t layerMask = 0xFFFFFFFFu);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

ENGINE_DECLARE_ABSTRACT_COMPONENT(Collider2D);

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};
    bool OverlapPoint(Vector2 world) const override;
};

ENGINE_DECLARE_COMPONENT(BoxCollider2D);

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    bool OverlapPoint(Vector2 world) const override;
};

ENGINE_DECLARE_COMPONENT(CircleCollider2D);

}  // namespace Engine
