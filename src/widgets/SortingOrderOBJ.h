#pragma once
// SortingOrderOBJ: one record of AddSortingOrder: what to lift (obj), by how much above the base
// canvas (addSortingOrder), and as what (type: 1 a nested canvas on obj, 2 the particle systems
// in obj and below it, 3 a mesh renderer on obj).

#include "engine/content/ComponentDeclare.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace Quarn {

struct SortingOrderOBJ {
    Engine::Ref<Engine::GameObject> obj;
    int32_t addSortingOrder = 0;
    int32_t type = 0;
};

ENGINE_DECLARE_RECORD(SortingOrderOBJ);

}  // namespace Quarn
