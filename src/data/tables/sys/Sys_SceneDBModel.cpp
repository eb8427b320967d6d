/*
 * Loads scene rows from a list of members.
 */
#include "src/data/tables/sys/Sys_SceneDBModel.h"

namespace Quarn {

void Sys_SceneDBModel::LoadList(MMO_MemoryStream& ms) {
    using E = Sys_SceneEntity;
    // List order must match file order.
    ReadRows<TableRowLayout<&E::Id, &E::SceneName, &E::BGMId, &E::SceneType>>(ms);
}

}  // namespace Quarn
