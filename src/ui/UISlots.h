#pragma once
// UISlots: the slot of the UI manager. Forms reach their manager here when they are destroyed,
// and the UI helpers open forms through it; GameEntry::UI is this very slot, so the UI code
// reaches its manager without knowing the entry component. Tests that stand up the manager alone
// fill it and put it back with `UserInterface = {};`.

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <memory>

namespace Quarn {

class QuarnUIManager;

struct UISlots {
    std::shared_ptr<QuarnUIManager> UI;
    // The entry component's LuaTransform (GameEntry::LuaTransform is this slot), which the UI
    // manager hands to scripts.
    Engine::Ref<Engine::Transform> LuaTransform;
    // The screen adaptation ratios the entry component measures at its start (GameEntry's
    // statics of the same names are these slots): the UI root's size against 1080x1920.
    float UIWidthScaleRatio = 1;
    float UIHeightScaleRatio = 1;
    float MinScaleRatio = 0;  // 0 until the entry component has started
    float MaxScaleRatio = 0;
};

// The one UI slot of the process.
inline UISlots UserInterface;

}  // namespace Quarn
