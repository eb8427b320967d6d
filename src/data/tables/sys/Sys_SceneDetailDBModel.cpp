/*
 * Reads rows into shared Sys_SceneDetailEntity objects and passes each to AddRow complete, with
 * SceneId holding a plain number that is not checked here.
 */
#include "src/data/tables/sys/Sys_SceneDetailDBModel.h"

namespace Quarn {

void Sys_SceneDetailDBModel::LoadList(MMO_MemoryStream& ms) {
    ReadRows(ms, [this](MMO_MemoryStream& in) {
        auto row = std::make_shared<Sys_SceneDetailEntity>();
        row->Id = in.ReadInt();
        row->SceneId = in.ReadInt();
        row->ScenePath = in.ReadUTF8String();
        row->SceneGrade = in.ReadInt();
        AddRow(std::move(row));
    });
}

}  // namespace Quarn
