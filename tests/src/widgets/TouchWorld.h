#pragma once
// A world for the touch widgets: an event system, "UI/UIRoot" (a root canvas covering the
// 1080x1920 screen, with a raycaster), the framework bus with a spy, and a script environment
// whose `log` table collects what script callbacks saw. Touches are fed through the input layer
// and take effect on the next frame, as on the device.

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/script/LuaEnv.h"
#include "engine/ui/EventSystem.h"
#include "src/core/EventManager.h"
#include "src/core/FrameworkSlots.h"
#include "src/script/ScriptBindings.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/LuaRun.h"
#include "tests/support/TestWorld.h"

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct TouchWorld {
    TestWorld world;
    std::shared_ptr<Quarn::EventManager> events = std::make_shared<Quarn::EventManager>();
    std::vector<std::pair<uint16_t, std::any>> raised;  // what the bus spy heard
    Engine::EventSystem* eventSystem = nullptr;
    Engine::GameObject* ui = nullptr;
    Engine::GameObject* root = nullptr;
    std::unique_ptr<Engine::LuaEnv> env;
    float dt = 1.0f / 60;

    TouchWorld() {
        Quarn::Framework.Event = events;
        eventSystem = Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        ui = Engine::GameObject::Create("UI");
        root = UiFixture::RootCanvas("UIRoot");
        root->transform()->SetParent(ui->transform(), false);
        env = std::make_unique<Engine::LuaEnv>(&Quarn::HostScriptRegistry());
        env->Globals().RawSet("events", events);
        Run("log = {} function note(s) log[#log + 1] = tostring(s) end");
    }
    ~TouchWorld() {
        env.reset();
        Quarn::Framework = {};
    }

    // Every dispatch of id is recorded in `raised`.
    void Spy(uint16_t id) {
        events->CommonEvent.AddEventListener(id, Quarn::CommonEvent::OnActionHandler::From(
                                                     [this, id](const std::any& d) { raised.emplace_back(id, d); }));
    }

    std::string Run(const std::string& code) { return LuaRun(*env, code); }
    std::string Log() { return Run("return table.concat(log, ' ')"); }
    void ClearLog() { Run("log = {}"); }

    void Step(int frames = 1) { world.StepFrames(frames, dt); }
    // Touch helpers: each feeds the input layer and steps one frame.
    void Begin(Engine::Vector2 p, int finger = 0) {
        Engine::Input::BeginTouch(finger, p);
        Step();
    }
    void Move(Engine::Vector2 p, int finger = 0) {
        Engine::Input::MoveTouch(finger, p);
        Step();
    }
    void End(Engine::Vector2 p, int finger = 0) {
        Engine::Input::EndTouch(finger, p);
        Step();
    }
    // Begin at from, `moves` frames of equal steps to to, end at to.
    void Swipe(Engine::Vector2 from, Engine::Vector2 to, int moves, int finger = 0) {
        Begin(from, finger);
        for (int i = 1; i <= moves; ++i) Move(from + (to - from) * (static_cast<float>(i) / moves), finger);
        End(to, finger);
    }
};
