#pragma once
// A row of the Sys_UIForm table (UI forms). Fields in file order after Id.

#include <cstdint>

#include "src/data/tables/DataTableEntityBase.h"
#include "src/data/tables/TableText.h"

namespace Quarn {

class Sys_UIFormEntity : public DataTableEntityBase {
public:
    TableText Desc;
    TableText Name;
    uint8_t UIgroupId = 0;
    TableText SystemId;
    TableText buttonPath;
    int32_t IsInitLoad = 0;
    uint8_t ShowMode = 0;
    int32_t DisableUIlayer = 0;
    int32_t IsLock = 0;
    uint8_t FreezeMode = 0;
    bool CanMulit = false;
    TableText AssetPath_Chinese;
    TableText AssetPath_Enlish;
    TableText AssetPath_Japanese;
    TableText AssetPath_Korean;
    TableText AssetPath_ChineseTraditional;
};

}  // namespace Quarn
