#pragma once
// A row of the Sys_Scene table (scenes). Fields in file order after Id.

#include <cstdint>
#include <string>

#include "src/data/tables/DataTableEntityBase.h"

namespace Quarn {

class Sys_SceneEntity : public DataTableEntityBase {
public:
    std::string SceneName;
    int32_t BGMId = 0;
    int32_t SceneType = 0;
};

}  // namespace Quarn
