/*
 * Turns each row of the stream into a shared Sys_PrefabEntity and hands it to AddRow; the order of
 * the reads is the file format.
 */
#include "src/data/tables/sys/Sys_PrefabDBModel.h"

namespace Quarn {

void Sys_PrefabDBModel::LoadList(MMO_MemoryStream& ms) {
    ReadRows(ms, [this](MMO_MemoryStream& in) {
        auto row = std::make_shared<Sys_PrefabEntity>();
        row->Id = in.ReadInt();
        row->Desc = in.ReadUTF8String();
        row->LevelPivotPre = in.ReadUTF8String();
        row->AssetPath = in.ReadUTF8String();
        // The cast keeps the low eight bits, so 200 stays 200 and a -1 from the end of the data
        // becomes 255.
        row->PoolId = static_cast<uint8_t>(in.ReadByte());
        row->IsInitLoad = in.ReadInt();
        row->CullDespawned = static_cast<uint8_t>(in.ReadByte());
        row->CullAbove = in.ReadInt();
        row->CullDelay = in.ReadInt();
        row->CullMaxPerPass = in.ReadInt();
        AddRow(std::move(row));
    });
}

}  // namespace Quarn
