#pragma once
// The Sys_Prefab table: object templates with their spawn-pool settings. Rows: int32 Id, then the fields of
// Sys_PrefabEntity in order (int32 little-endian, str = ushort byte count + UTF-8, byte = one unsigned byte, bool = one
// byte, 1 is true).

#include "src/data/tables/DataTableDBModelBase.h"
#include "src/data/tables/sys/Sys_PrefabEntity.h"

namespace Quarn {

class Sys_PrefabDBModel : public DataTableDBModelBase<Sys_PrefabDBModel, Sys_PrefabEntity> {
public:
    std::string DataTableName() const override { return "Sys_Prefab"; }
    void LoadList(MMO_MemoryStream& ms) override;
};

}  // namespace Quarn
