#pragma once
// GameObjManager (GameEntry::GameObj): an empty manager the entry component builds and never
// initialises, ticks or disposes; kept for the scripts.

#include "src/core/ManagerBase.h"

namespace Quarn {

class GameObjManager : public ManagerBase {
public:
    void Init() override {}
};

}  // namespace Quarn
