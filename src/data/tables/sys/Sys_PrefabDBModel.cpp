/*
 * Feeds prefab rows to the shared reader as a field list.
 */
#include "src/data/tables/sys/Sys_PrefabDBModel.h"

namespace Quarn {

void Sys_PrefabDBModel::LoadList(MMO_MemoryStream& ms) {
    using E = Sys_PrefabEntity;
    // An all-empty-text row takes 28 bytes: 5*4 + 3*2 + 2*1.
    ReadRows<TableRowLayout<&E::Id, &E::Desc, &E::LevelPivotPre, &E::AssetPath, &E::PoolId, &E::IsInitLoad,
                            &E::CullDespawned, &E::CullAbove, &E::CullDelay, &E::CullMaxPerPass>>(ms);
}

}  // namespace Quarn
