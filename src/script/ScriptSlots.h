#pragma once
// ScriptSlots: the slot of the script host. Script-bound forms reach the Lua manager's hooks
// here; GameEntry::Lua is this very slot. ReleaseReplaceImage is the entry component's release
// of a form's language-folder images, set while the entry component lives; a form calls it
// with its own transform before it is destroyed, and the images below it are released. Tests
// that stand up the manager alone fill it and put it back with `ScriptHost = {};`.

#include <cstdint>
#include <functional>
#include <memory>

namespace Engine {
class Transform;
}

namespace Quarn {

class LuaManager;

struct ScriptSlots {
    std::shared_ptr<LuaManager> Lua;
    std::function<void(int32_t uiformId, const Engine::Transform* instance)> ReleaseReplaceImage;
};

// The one script slot of the process.
inline ScriptSlots ScriptHost;

}  // namespace Quarn
