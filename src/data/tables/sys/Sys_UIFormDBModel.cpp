#include "src/data/tables/sys/Sys_UIFormDBModel.h"

namespace Quarn {

void Sys_UIFormDBModel::LoadList(MMO_MemoryStream& ms) {
    using E = Sys_UIFormEntity;
    ReadRows<TableRowLayout<&E::Id, &E::Desc, &E::Name, &E::UIgroupId, &E::SystemId, &E::buttonPath, &E::IsInitLoad,
                            &E::ShowMode, &E::DisableUIlayer, &E::IsLock, &E::FreezeMode, &E::CanMulit,
                            &E::AssetPath_Chinese, &E::AssetPath_Enlish, &E::AssetPath_Japanese, &E::AssetPath_Korean,
                            &E::AssetPath_ChineseTraditional>>(ms);
}

}  // namespace Quarn
