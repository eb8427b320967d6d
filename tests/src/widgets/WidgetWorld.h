#pragma once
// A world for the widget tests: a fresh engine, a UI manager for LoadingActive, a form whose
// hooks fire its animation events (as the script-bound form does), and frames of a chosen
// length. Tween steps follow the frame: a delay made outside a step ends in the first frame
// whose elapsed time reaches it, and the tween it starts moves from the next frame on.

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/QuarnUIManager.h"
#include "src/ui/UIFormBase.h"
#include "src/ui/UISlots.h"

#include <memory>
#include <string>

#include "tests/support/TestWorld.h"

class AnimForm : public Quarn::UIFormBase {
public:
    void OnInit(std::any) override {
        if (InitAnimEvent) InitAnimEvent();
    }
    void OnOpen(std::any) override {
        if (OpenAnimEvent) OpenAnimEvent();
    }
    void OnClose() override {
        if (CloseAnimEvent) CloseAnimEvent();
    }
    void Open() { OnOpen({}); }
    void Close() { OnClose(); }
};

struct WidgetWorld {
    TestWorld world;
    Engine::GameObject* formObject = Engine::GameObject::CreateWith<Engine::RectTransform>("Form");
    AnimForm* form = formObject->AddComponent<AnimForm>();

    WidgetWorld() {
        Quarn::UserInterface.UI = std::make_shared<Quarn::QuarnUIManager>();
        Quarn::UserInterface.MinScaleRatio = 1;
    }
    ~WidgetWorld() { Quarn::UserInterface = {}; }

    void SetLoading(bool on) { Quarn::UserInterface.UI->LoadingActive = on; }
    void Frames(int n, float dt) { world.StepFrames(n, dt); }

    // A UI object under the form (or under parent).
    Engine::GameObject* Ui(const std::string& name, Engine::Transform* parent = nullptr) {
        return Engine::GameObject::CreateWith<Engine::RectTransform>(name, parent ? parent : formObject->transform());
    }
    // A component on a new UI object, bound to the form and initialised as the form does.
    template <class T>
    T* Bound(const std::string& name, Engine::GameObject* on = nullptr) {
        auto* c = (on ? on : Ui(name))->AddComponent<T>();
        c->Init(form);
        return c;
    }
    static Engine::RectTransform* Rect(Engine::GameObject* go) {
        return dynamic_cast<Engine::RectTransform*>(go->transform());
    }
};
