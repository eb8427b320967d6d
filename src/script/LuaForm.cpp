/*
 * Runs a form's Lua chunk in a table of its own and forwards the form's life cycle to the
 * functions found there. OnInit builds scriptEnv, runs the chunk and fills the four hook fields;
 * the later calls test those fields, so a form whose initialisation stopped early still does its
 * native work and skips the script calls. The overrides run UIFormBase first, except
 * OnBeforDestroy, which calls the image release before it. Script calls go through GuardScript
 * with a name from HookSource, and OnBeforDestroy ends by emptying what OnInit filled.
 */
#include "src/script/LuaForm.h"

#include "engine/content/Catalog.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/ScriptErrorLog.h"
#include "engine/script/LuaEnv.h"
#include "src/script/LuaManager.h"
#include "src/script/ScriptSlots.h"
#include "src/widgets/UIAnimBase.h"

namespace Quarn {

ENGINE_RECORD(LuaCom, ENGINE_FIELD(Name), ENGINE_FIELD(Type), ENGINE_FIELD(ComObj), ENGINE_FIELD(m_InstanceId));
ENGINE_RECORD(LuaComGroup, ENGINE_FIELD(Name), ENGINE_FIELD(LuaComs));

ENGINE_COMPONENT(LuaForm, ENGINE_BASE(UIFormBase), ENGINE_FIELD(luaScript), ENGINE_FIELD(m_LuaComGroups));

// The returned function keeps this and the hook pointer, not copies, so it is meant for the
// guarded call it is passed to; the callers give string literals.
std::function<std::string()> LuaForm::HookSource(const char* hook) const {
    return [this, hook] { return fmt::format("LuaForm: the {} of form {} ({})", hook, UIFormId, luaScript.address); };
}

std::string LuaForm::LoadChunk() {
    auto handle = Engine::Catalog::LoadAsset<Engine::TextAsset>(luaScript.address);
    std::shared_ptr<Engine::TextAsset> asset = handle.Result();
    std::string text;
    if (handle.Status() == Engine::AsyncOperationStatus::Succeeded && asset)
        text = std::string(asset->text());
    else
        Engine::Console::Error("form script {} could not be loaded: {}", luaScript.address, handle.ErrorText());
    Engine::Catalog::Release(handle);  // the text is copied
    return text;
}

void LuaForm::OnInit(std::any userData) {
    UIFormBase::OnInit(userData);
    std::shared_ptr<Engine::LuaEnv> env = LuaManager::luaEnv;
    if (luaScript.empty() || !env) return;
    std::string chunk = LoadChunk();
    // A failed load gives empty text too, so it ends like a form without a script: no environment,
    // no hooks, and InitAnimEvent is not raised.
    if (chunk.empty()) return;

    scriptEnv = env->NewTable();
    {
        Engine::LuaValue meta = env->NewTable();
        // Reads of names missing in the form's table go on to the globals, while assignments stay
        // in the form's table, so two forms can each define OnOpen without replacing the other's.
        meta.RawSet("__index", env->Globals());
        scriptEnv.SetMetatable(meta);
    }
    scriptEnv.RawSet("gameObject", Engine::Ref<Engine::GameObject>(gameObject()));
    scriptEnv.RawSet("transform", Engine::Ref<Engine::Transform>(transform()));
    scriptEnv.RawSet("self", Engine::Ref<LuaForm>(this));
    for (const LuaComGroup& group : m_LuaComGroups)
        for (const LuaCom& com : group.LuaComs) scriptEnv.RawSet(com.Name, com.ComObj);

    if (!Engine::GuardScript(HookSource("chunk"), [&] { env->DoString(chunk, "LuaBehaviour", scriptEnv); })) return;
    // Raw reads bypass __index, so a global function named OnInit is not taken for this form's
    // hook.
    onInit = scriptEnv.RawGet<Engine::LuaFunction>("OnInit");
    onOpen = scriptEnv.RawGet<Engine::LuaFunction>("OnOpen");
    onClose = scriptEnv.RawGet<Engine::LuaFunction>("OnClose");
    onBeforeDestroy = scriptEnv.RawGet<Engine::LuaFunction>("OnBeforeDestroy");

    for (const Engine::Ref<Engine::Transform>& listed : UIAnimList) {
        Engine::Transform* t = listed.Get();
        if (!t) continue;
        for (UIAnimBase* anim : t->gameObject()->GetComponents<UIAnimBase>()) anim->Init(this);
    }
    if (auto lua = ScriptHost.Lua) lua->CheckLanguage(UIFormId, transform());
    if (InitAnimEvent) InitAnimEvent();
    Engine::Console::Log("{}", gameObject()->name());
    if (onInit)
        Engine::GuardScript(HookSource("OnInit"),
                            [&] { onInit.Call(Engine::Ref<Engine::Transform>(transform()), userData); });
}

void LuaForm::OnOpen(std::any userData) {
    UIFormBase::OnOpen(userData);
    if (OpenAnimEvent) OpenAnimEvent();
    if (onOpen) Engine::GuardScript(HookSource("OnOpen"), [&] { onOpen.Call(userData); });
}

void LuaForm::OnClose() {
    UIFormBase::OnClose();
    if (auto lua = ScriptHost.Lua) lua->RemoveAddressable(UIFormId);
    if (CloseAnimEvent) CloseAnimEvent();
    if (onClose) Engine::GuardScript(HookSource("OnClose"), [&] { onClose.Call(); });
}

void LuaForm::OnBeforDestroy() {
    if (auto release = ScriptHost.ReleaseReplaceImage) release(UIFormId, transform());
    UIFormBase::OnBeforDestroy();
    // Whatever the chunk's hook does, the form lets go of its script, environment and bindings.
    struct Release {
        LuaForm& form;
        // Runs after the hook call below, on return or on an exception, so luaScript.address is
        // still there when HookSource names the hook in an error.
        ~Release() {
            form.luaScript = {};
            form.onInit = {};
            form.onOpen = {};
            form.onClose = {};
            form.onBeforeDestroy = {};
            form.scriptEnv = {};
            for (LuaComGroup& group : form.m_LuaComGroups)
                for (LuaCom& com : group.LuaComs) com.ComObj = nullptr;
        }
    } release{*this};
    if (Engine::LuaFunction hook = onBeforeDestroy)
        Engine::GuardScript(HookSource("OnBeforeDestroy"), [&] { hook.Call(); });
}

}  // namespace Quarn
