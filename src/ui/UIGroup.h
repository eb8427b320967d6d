#pragma once
// UIGroup: one layer of the screen, set on the entry component in the launch scene (UIGroups).
// Forms of the group are placed under Group; their sorting orders count up from BaseOrder.
//
//   { "Id": 1, "BaseOrder": 100, "Group": "UI/UIRoot/Normal" }

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <cstdint>

namespace Quarn {

struct UIGroup {
    uint8_t Id = 0;                        // as in the UIgroupId column of the form table
    uint16_t BaseOrder = 0;                // first sorting order of the group
    Engine::Ref<Engine::Transform> Group;  // parent of the group's forms
};
ENGINE_DECLARE_RECORD(UIGroup);

}  // namespace Quarn
