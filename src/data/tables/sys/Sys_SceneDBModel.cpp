/*
 * Builds one shared Sys_SceneEntity per row and gives it to AddRow once filled; reordering the
 * reads would misread the row.
 */
#include "src/data/tables/sys/Sys_SceneDBModel.h"

namespace Quarn {

void Sys_SceneDBModel::LoadList(MMO_MemoryStream& ms) {
    ReadRows(ms, [this](MMO_MemoryStream& in) {
        auto row = std::make_shared<Sys_SceneEntity>();
        row->Id = in.ReadInt();
        row->SceneName = in.ReadUTF8String();
        row->BGMId = in.ReadInt();
        row->SceneType = in.ReadInt();
        AddRow(std::move(row));
    });
}

}  // namespace Quarn
