/*
 * Reads UI form rows field by field into shared Sys_UIFormEntity objects and passes each filled
 * one to AddRow.
 */
#include "src/data/tables/sys/Sys_UIFormDBModel.h"

namespace Quarn {

void Sys_UIFormDBModel::LoadList(MMO_MemoryStream& ms) {
    ReadRows(ms, [this](MMO_MemoryStream& in) {
        auto row = std::make_shared<Sys_UIFormEntity>();
        row->Id = in.ReadInt();
        row->Desc = in.ReadUTF8String();
        row->Name = in.ReadUTF8String();
        row->UIgroupId = static_cast<uint8_t>(in.ReadByte());
        row->SystemId = in.ReadUTF8String();
        row->buttonPath = in.ReadUTF8String();
        row->IsInitLoad = in.ReadInt();
        row->ShowMode = static_cast<uint8_t>(in.ReadByte());
        row->DisableUIlayer = in.ReadInt();
        row->IsLock = in.ReadInt();
        row->FreezeMode = static_cast<uint8_t>(in.ReadByte());
        // One byte, while IsInitLoad, DisableUIlayer and IsLock take four each; a wrong width here
        // would shift every later field.
        row->CanMulit = in.ReadBool();
        // These five paths are all texts, so swapping two of them would still read without error
        // but give a language another's asset.
        row->AssetPath_Chinese = in.ReadUTF8String();
        row->AssetPath_Enlish = in.ReadUTF8String();
        row->AssetPath_Japanese = in.ReadUTF8String();
        row->AssetPath_Korean = in.ReadUTF8String();
        row->AssetPath_ChineseTraditional = in.ReadUTF8String();
        AddRow(std::move(row));
    });
}

}  // namespace Quarn
