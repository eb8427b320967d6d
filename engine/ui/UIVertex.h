#pragma once
// UIVertex: one vertex of a UI graphic's mesh: position, normal, tangent, a 32-bit colour and
// four texture coordinates of four floats each. A new vertex faces the viewer (normal (0, 0, -1),
// tangent (1, 0, 0, -1)), is white and has every texture coordinate zero.

#include "engine/core/Color32.h"
#include "engine/core/MathTypes.h"

namespace Engine::UI {

struct UIVertex {
    Vector3 position{};
    Vector3 normal{0, 0, -1};
    Vector4 tangent{1, 0, 0, -1};
    Color32 color{255, 255, 255, 255};
    Vector4 uv0{}, uv1{}, uv2{}, uv3{};
    constexpr bool operator==(const UIVertex&) const = default;
};

}  // namespace Engine::UI
