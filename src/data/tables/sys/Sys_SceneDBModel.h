#pragma once
// The Sys_Scene table: scenes. Rows: int32 Id, then the fields of Sys_SceneEntity in order
// (int32 little-endian, str = ushort byte count + UTF-8, byte = one unsigned byte, bool = one byte, 1 is true).

#include "src/data/tables/DataTableDBModelBase.h"
#include "src/data/tables/sys/Sys_SceneEntity.h"

namespace Quarn {

class Sys_SceneDBModel : public DataTableDBModelBase<Sys_SceneDBModel, Sys_SceneEntity> {
public:
    std::string DataTableName() const override { return "Sys_Scene"; }
    void LoadList(MMO_MemoryStream& ms) override;
};

}  // namespace Quarn
