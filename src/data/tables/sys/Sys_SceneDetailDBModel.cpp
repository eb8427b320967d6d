/*
 * Reads scene detail rows, Id first.
 */
#include "src/data/tables/sys/Sys_SceneDetailDBModel.h"

namespace Quarn {

void Sys_SceneDetailDBModel::LoadList(MMO_MemoryStream& ms) {
    using E = Sys_SceneDetailEntity;
    // A member's type decides how many bytes it consumes.
    ReadRows<TableRowLayout<&E::Id, &E::SceneId, &E::ScenePath, &E::SceneGrade>>(ms);
}

}  // namespace Quarn
