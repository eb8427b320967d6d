#pragma once
// A row of the Sys_Scene table (scenes). Fields in file order after Id.

#include <cstdint>

#include "src/data/tables/DataTableEntityBase.h"
#include "src/data/tables/TableText.h"

namespace Quarn {

class Sys_SceneEntity : public DataTableEntityBase {
public:
    TableText SceneName;
    int32_t BGMId = 0;
    int32_t SceneType = 0;
};

}  // namespace Quarn
