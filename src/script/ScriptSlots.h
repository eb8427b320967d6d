#pragma once
// ScriptSlots: the slot of the script host. Script-bound forms reach the Lua manager's hooks
// here; GameEntry::Lua is this very slot. Tests that stand up the manager alone fill it and put
// it back with `ScriptHost = {};`.

#include <memory>

namespace Quarn {

class LuaManager;

struct ScriptSlots {
    std::shared_ptr<LuaManager> Lua;
};

// The one script slot of the process.
inline ScriptSlots ScriptHost;

}  // namespace Quarn
