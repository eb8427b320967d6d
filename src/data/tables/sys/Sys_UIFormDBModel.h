#pragma once
// The Sys_UIForm table: UI forms. Rows: int32 Id, then the fields of Sys_UIFormEntity in order
// (int32 little-endian, str = ushort byte count + UTF-8, byte = one unsigned byte, bool = one byte, 1 is true).

#include "src/data/tables/DataTableDBModelBase.h"
#include "src/data/tables/sys/Sys_UIFormEntity.h"

namespace Quarn {

class Sys_UIFormDBModel : public DataTableDBModelBase<Sys_UIFormDBModel, Sys_UIFormEntity> {
public:
    std::string DataTableName() const override { return "Sys_UIForm"; }
    void LoadList(MMO_MemoryStream& ms) override;
};

}  // namespace Quarn
