/*
 * Lists the six fields of GameObjectPoolEntity for the engine's component registry, each under its
 * own member name.
 */
#include "src/resources/GameObjectPoolEntity.h"

#include "engine/content/ComponentRegistry.h"

namespace Quarn {

ENGINE_RECORD(GameObjectPoolEntity, ENGINE_FIELD(PoolID), ENGINE_FIELD(PoolName), ENGINE_FIELD(CullDespawned),
              ENGINE_FIELD(CullAbove), ENGINE_FIELD(CullDelay), ENGINE_FIELD(CullMaxPerPass));

}  // namespace Quarn
