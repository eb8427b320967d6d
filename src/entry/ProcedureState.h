#pragma once
// The state index of each procedure. Scripts pass these as plain integers.

namespace Quarn {

enum class ProcedureState {
    Launch = 0,
    CheckVersion = 1,
    Preload = 2,
    ChangeScene = 3,
    Login = 4,
    SelectRole = 5,
    EnterGame = 6,
    WorldMap = 7,
    GameLevel = 8,
};

}  // namespace Quarn
