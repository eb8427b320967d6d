#pragma once
// The Sys_SceneDetail table: the pieces of each scene by detail grade. Rows: int32 Id, then the fields of
// Sys_SceneDetailEntity in order (int32 little-endian, str = ushort byte count + UTF-8, byte = one unsigned byte, bool
// = one byte, 1 is true).

#include "src/data/tables/DataTableDBModelBase.h"
#include "src/data/tables/sys/Sys_SceneDetailEntity.h"

namespace Quarn {

class Sys_SceneDetailDBModel : public DataTableDBModelBase<Sys_SceneDetailDBModel, Sys_SceneDetailEntity> {
public:
    std::string DataTableName() const override { return "Sys_SceneDetail"; }
    void LoadList(MMO_MemoryStream& ms) override;
};

}  // namespace Quarn
