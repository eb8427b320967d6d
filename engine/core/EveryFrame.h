#pragma once
// Per-frame subscriptions bound to an owner's lifetime. The action runs once every frame, right
// after the Updates of frame step 4 (before the routines of step 5), in subscription order,
// until the owner is destroyed. There is no early cancel. An exception from an action is logged
// as an error and the frame goes on.

#include "engine/core/Ref.h"

#include <functional>

namespace Engine {

class EveryFrame {
public:
    static void Subscribe(Ref<Object> owner, std::function<void()> action);
    static int Count();  // live subscriptions (tests)

private:
    friend class Player;
    static void Run();
    static void Clear();
};

}  // namespace Engine
