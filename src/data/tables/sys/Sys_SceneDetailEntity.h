#pragma once
// A row of the Sys_SceneDetail table (the pieces of each scene by detail grade). Fields in file order after Id.

#include <cstdint>

#include "src/data/tables/DataTableEntityBase.h"
#include "src/data/tables/TableText.h"

namespace Quarn {

class Sys_SceneDetailEntity : public DataTableEntityBase {
public:
    int32_t SceneId = 0;
    TableText ScenePath;
    int32_t SceneGrade = 0;
};

}  // namespace Quarn
