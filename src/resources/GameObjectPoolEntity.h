#pragma once
// GameObjectPoolEntity: one spawn pool named on the entry component (GameObjectPoolGroups).
// PoolID is the pool id of the prefab table's PoolId column and of despawning. The cull values
// are carried for the pool but not read by the host. The spawn pool made for the entry at run
// time is held by the spawn-pool manager, not by this editor record.
//
//   { "PoolID": 1, "PoolName": "UIPool" }

#include "engine/content/ComponentDeclare.h"

#include <cstdint>
#include <string>

namespace Quarn {

struct GameObjectPoolEntity {
    uint8_t PoolID = 0;
    std::string PoolName;
    bool CullDespawned = true;
    int32_t CullAbove = 5;
    int32_t CullDelay = 100;
    int32_t CullMaxPerPass = 10;
};
ENGINE_DECLARE_RECORD(GameObjectPoolEntity);

}  // namespace Quarn
