#pragma once
// LuaForm: a form whose behaviour is a Lua chunk set on its object template (luaScript, the
// address of a text asset). At its initialisation the form gives the chunk an environment table
// of its own that falls back to the global table, holding `gameObject`, `transform`, `self` and
// one entry per LuaCom under its Name (in group and array order, so a later name wins and may
// replace the three standard entries); runs the chunk there under the chunk name "LuaBehaviour";
// and takes the chunk's optional hooks:
//   OnInit(transform, userData)   once, at the end of the initialisation
//   OnOpen(userData)              at every open, after OpenAnimEvent
//   OnClose()                     at every close, after RemoveAddressable and CloseAnimEvent
//   OnBeforeDestroy()             once, before the form is destroyed (after the entry component
//                                 released the form's language-folder images)
// The order of the initialisation after the chunk: the animation components on UIAnimList are
// bound (UIAnimBase::Init), the script host's CheckMultilingual hook runs, InitAnimEvent, the
// object's name goes to the console, then OnInit.
//
// A form with no chunk, or initialised before the script host has an environment, is a plain
// form. A script error in the chunk or a hook is logged with the form id and the script's address
// ("LuaForm: the OnOpen of form 10 (<address>) raised: ...") and the form goes on: a chunk that
// raises leaves its hooks unbound and ends the initialisation there; a hook that raises counts as
// returned. At destruction the script, the hooks, the environment and the bindings are released
// even when OnBeforeDestroy raises.

#include "engine/content/AssetRef.h"
#include "engine/content/ComponentDeclare.h"
#include "engine/script/LuaValue.h"
#include "src/ui/UIFormBase.h"

#include <functional>
#include <string>
#include <vector>

namespace Quarn {

// The kind of a bound object as chosen on the template; never read at run time.
enum class LuaComType : int32_t {
    None = 0,
    GameObject = 1,
    Transform = 2,
    RectTransform = 3,
    Button = 4,
    Image = 5,
    QuarnImage = 6,
    Text = 7,
    QuarnText = 8,
    RawImage = 9,
    InputField = 10,
    Scrollbar = 11,
    ScrollView = 12,
    LoopListView = 13,
};

struct LuaCom {
    std::string Name;
    LuaComType Type = LuaComType::None;
    // The bound object: a scene object or one of its components, given to the chunk as it is.
    Engine::Ref<Engine::Object> ComObj;
    int32_t m_InstanceId = 0;

    // Editor hooks; nothing to do at run time.
    void OnComObjChange() {}
    void OnTypeChange() {}
};
ENGINE_DECLARE_RECORD(LuaCom);

struct LuaComGroup {
    std::string Name;
    std::vector<LuaCom> LuaComs;
};
ENGINE_DECLARE_RECORD(LuaComGroup);

class LuaForm : public UIFormBase {
public:
    Engine::AssetRef luaScript;
    std::vector<LuaComGroup> m_LuaComGroups;

    // The form's environment table (empty without a script).
    Engine::LuaValue scriptEnv;
    // The chunk's hooks (empty when it does not define them).
    Engine::LuaFunction onInit, onOpen, onClose, onBeforeDestroy;

    void OnInit(std::any userData) override;
    void OnOpen(std::any userData) override;
    void OnClose() override;
    void OnBeforDestroy() override;

private:
    std::string LoadChunk();
    // The console name of one of the chunk's calls, built only when it raises.
    std::function<std::string()> HookSource(const char* hook) const;
};
ENGINE_DECLARE_COMPONENT(LuaForm);

}  // namespace Quarn
