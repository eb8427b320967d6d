#pragma once
// A row of the Sys_Prefab table (object templates with their spawn-pool settings). Fields in file order after Id.

#include <cstdint>

#include "src/data/tables/DataTableEntityBase.h"
#include "src/data/tables/TableText.h"

namespace Quarn {

class Sys_PrefabEntity : public DataTableEntityBase {
public:
    TableText Desc;
    TableText LevelPivotPre;
    TableText AssetPath;
    uint8_t PoolId = 0;
    int32_t IsInitLoad = 0;
    uint8_t CullDespawned = 0;
    int32_t CullAbove = 0;
    int32_t CullDelay = 0;
    int32_t CullMaxPerPass = 0;
};

}  // namespace Quarn
