#pragma once
// A row of the Sys_Prefab table (object templates with their spawn-pool settings). Fields in file order after Id.

#include <cstdint>
#include <string>

#include "src/data/tables/DataTableEntityBase.h"

namespace Quarn {

class Sys_PrefabEntity : public DataTableEntityBase {
public:
    std::string Desc;
    std::string LevelPivotPre;
    std::string AssetPath;
    uint8_t PoolId = 0;
    int32_t IsInitLoad = 0;
    uint8_t CullDespawned = 0;
    int32_t CullAbove = 0;
    int32_t CullDelay = 0;
    int32_t CullMaxPerPass = 0;
};

}  // namespace Quarn
