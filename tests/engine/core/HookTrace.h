#pragma once
// A component that writes each hook it receives to a shared trace as "<label>.<Hook>".

#include "engine/core/GameObject.h"

#include <functional>
#include <string>
#include <vector>

struct HookTrace : Engine::Component {
    static inline std::vector<std::string>* trace = nullptr;
    std::string label = "c";
    std::function<void(const char*)> onHook;  // optional extra action after recording

    void Rec(const char* hook) {
        if (trace) trace->push_back(label + "." + hook);
        if (onHook) onHook(hook);
    }
    void Awake() override { Rec("Awake"); }
    void OnEnable() override { Rec("OnEnable"); }
    void Start() override { Rec("Start"); }
    void Update() override { Rec("Update"); }
    void FixedUpdate() override { Rec("FixedUpdate"); }
    void LateUpdate() override { Rec("LateUpdate"); }
    void OnDisable() override { Rec("OnDisable"); }
    void OnDestroy() override { Rec("OnDestroy"); }
};

// Adds a HookTrace with a label, set before Awake runs by adding it to a detached object first.
inline HookTrace* AddTrace(Engine::GameObject* go, std::string label) {
    auto c = std::make_shared<HookTrace>();
    c->label = std::move(label);
    return static_cast<HookTrace*>(go->AddComponent(c));
}

using Trace = std::vector<std::string>;
