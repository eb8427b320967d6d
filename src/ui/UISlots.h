#pragma once
// UISlots: the slot of the UI manager. Forms reach their manager here when they are destroyed,
// and the UI helpers open forms through it; GameEntry::UI is this very slot, so the UI code
// reaches its manager without knowing the entry component. Tests that stand up the manager alone
// fill it and put it back with `UserInterface = {};`.

#include <memory>

namespace Quarn {

class QuarnUIManager;

struct UISlots {
    std::shared_ptr<QuarnUIManager> UI;
};

// The one UI slot of the process.
inline UISlots UserInterface;

}  // namespace Quarn
