#pragma once
// A world for the widget tests: the UI root at "GameEntry/UI/UIRoot" (a root screen-space canvas
// covering the screen, one unit a pixel) with an event system, and a script environment over the
// host's bindings whose `log` table collects what script callbacks note.

#include "engine/core/GameObject.h"
#include "engine/script/LuaEnv.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "src/script/ScriptBindings.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/LuaRun.h"
#include "tests/support/TestWorld.h"

#include <memory>
#include <string>

struct EffectsWorld {
    TestWorld world;
    Engine::GameObject* root = nullptr;
    Engine::EventSystem* events = nullptr;
    std::unique_ptr<Engine::LuaEnv> env;

    EffectsWorld() {
        using namespace Engine;
        GameObject* entry = GameObject::Create("GameEntry");
        GameObject* ui = GameObject::Create("UI", entry->transform());
        root = GameObject::CreateWith<RectTransform>("UIRoot", ui->transform());
        root->AddComponent<Canvas>();
        root->AddComponent<GraphicRaycaster>();
        events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }
    ~EffectsWorld() { env.reset(); }

    Engine::RectTransform* rootRect() const { return static_cast<Engine::RectTransform*>(root->transform()); }
    Engine::GameObject* Box(const std::string& name, float x, float y, float w, float h, bool image = true) const {
        return UiFixture::Box(name, root->transform(), x, y, w, h, image);
    }

    std::string Lua(const std::string& code) {
        if (!env) {
            env = std::make_unique<Engine::LuaEnv>(&Quarn::HostScriptRegistry());
            env->DoString("log = {} function note(s) log[#log + 1] = tostring(s) end");
        }
        return LuaRun(*env, code);
    }
    template <class T>
    void Give(const char* name, T* object) {
        Lua("return 0");
        env->Globals().RawSet(name, Engine::Ref<T>(object));
    }
};
