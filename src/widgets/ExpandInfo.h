#pragma once
// One header of an expandable list: its object, whether it is expanded, its cells, the length
// of its cells along the scroll axis and their count.

#include "engine/core/Ref.h"
#include "src/widgets/CellInfo.h"

#include <cstdint>
#include <vector>

namespace Quarn {

struct ExpandInfo {
    Engine::Ref<Engine::GameObject> button;
    bool isExpand = false;
    std::vector<CellInfo> cellInfos;
    float size = 0;
    int32_t cellCount = 0;
};

}  // namespace Quarn
