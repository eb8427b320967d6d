#pragma once
// One cell of a recycled list: where it sits in the content (its top-left corner, local to the
// content) and the object showing it, null while it is outside the viewport.

#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace Quarn {

struct CellInfo {
    Engine::Vector3 pos;
    Engine::Ref<Engine::GameObject> obj;
};

}  // namespace Quarn
