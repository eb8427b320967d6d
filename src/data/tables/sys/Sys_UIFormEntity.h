#pragma once
// A row of the Sys_UIForm table (UI forms). Fields in file order after Id.

#include <cstdint>
#include <string>

#include "src/data/tables/DataTableEntityBase.h"

namespace Quarn {

class Sys_UIFormEntity : public DataTableEntityBase {
public:
    std::string Desc;
    std::string Name;
    uint8_t UIgroupId = 0;
    std::string SystemId;
    std::string buttonPath;
    int32_t IsInitLoad = 0;
    uint8_t ShowMode = 0;
    int32_t DisableUIlayer = 0;
    int32_t IsLock = 0;
    uint8_t FreezeMode = 0;
    bool CanMulit = false;
    std::string AssetPath_Chinese;
    std::string AssetPath_Enlish;
    std::string AssetPath_Japanese;
    std::string AssetPath_Korean;
    std::string AssetPath_ChineseTraditional;
};

}  // namespace Quarn
