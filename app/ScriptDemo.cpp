#include "app/ScriptDemo.h"

#include <any>
#include <memory>
#include <string>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/PointerEventData.h"
#include "src/core/BaseParams.h"
#include "src/core/CommonEvent.h"
#include "src/core/EventManager.h"
#include "src/core/SysEventId.h"
#include "src/entry/GameEntry.h"
#include "src/entry/ProcedureManager.h"
#include "src/entry/ProcedurePreload.h"
#include "src/ui/QuarnUIManager.h"
#include "src/ui/UIFormBase.h"

namespace {

constexpr int32_t kLoginForm = 10;

const char* StageName(Quarn::ProcedurePreload::Stage stage) {
    using S = Quarn::ProcedurePreload::Stage;
    switch (stage) {
        case S::Tables:
            return "1 data tables";
        case S::Indexes:
            return "2 JSON indexes";
        case S::Sheets:
            return "3 sheets and skeletons";
        case S::Templates:
            return "4 start-up templates";
        case S::Forms:
            return "5 forms";
        case S::ScriptTables:
            return "6 script tables";
        case S::Complete:
            return "complete";
        default:
            return "entry";
    }
}

class ScriptDemoDriver final : public Engine::Component {
protected:
    void Start() override {
        auto& bus = Quarn::GameEntry::Event->CommonEvent;
        bus.AddEventListener(Quarn::SysEventId::LoadingProgressChange, m_OnProgress);
        bus.AddEventListener(Quarn::SysEventId::PreloadComplete, m_OnComplete);
    }
    void OnDestroy() override {
        if (!Quarn::GameEntry::Event) return;
        auto& bus = Quarn::GameEntry::Event->CommonEvent;
        bus.RemoveEventListener(Quarn::SysEventId::LoadingProgressChange, m_OnProgress);
        bus.RemoveEventListener(Quarn::SysEventId::PreloadComplete, m_OnComplete);
    }
    void Update() override {
        if (m_Pressed || !Quarn::GameEntry::UI) return;
        for (Quarn::UIFormBase* form : Quarn::GameEntry::UI->m_UIManager->OpenForms()) {
            if (form->UIFormId != kLoginForm || !form->IsActive) continue;
            Engine::Transform* start = form->transform()->Find("Start");
            auto* button = start ? start->gameObject()->GetComponent<Engine::UI::Button>() : nullptr;
            if (!button) {
                Engine::Console::Error("script demo: the login form has no start button");
                m_Pressed = true;
                return;
            }
            Engine::Console::Log("script demo: frame {}: pressing the login form's start button",
                                 Engine::Time::frameCount());
            m_Pressed = true;
            // A finger down and up around the click, so the button's press feedback plays too.
            Engine::PointerEventData finger;
            for (auto* down : start->gameObject()->GetComponents<Engine::IPointerDownHandler>())
                down->OnPointerDown(finger);
            button->Press();
            for (auto* up : start->gameObject()->GetComponents<Engine::IPointerUpHandler>()) up->OnPointerUp(finger);
            return;
        }
    }

private:
    static void OnProgress(const std::any& payload) {
        const auto* bag = std::any_cast<std::shared_ptr<Quarn::BaseParams>>(&payload);
        if (!bag || !*bag) return;
        const auto proc = Quarn::GameEntry::Procedure ? Quarn::GameEntry::Procedure->CurrProcedure() : nullptr;
        const auto* preload = dynamic_cast<const Quarn::ProcedurePreload*>(proc.get());
        Engine::Console::Log("script demo: preload stage {}: {}/{}", preload ? StageName(preload->CurrentStage()) : "?",
                             (*bag)->FloatParam2, (*bag)->FloatParam1);
    }
    static void OnComplete(const std::any&) {
        Engine::Console::Log("script demo: PreloadComplete (1206): 预加载完成 at frame {}", Engine::Time::frameCount());
    }

    bool m_Pressed = false;
    Quarn::CommonEvent::OnActionHandler m_OnProgress = Quarn::CommonEvent::OnActionHandler::From(&OnProgress);
    Quarn::CommonEvent::OnActionHandler m_OnComplete = Quarn::CommonEvent::OnActionHandler::From(&OnComplete);
};

}  // namespace

void ScriptDemo::Start() {
    if (!Quarn::GameEntry::Event || !Quarn::GameEntry::UI) {
        Engine::Console::Warning("script demo: the entry component has no event or UI manager");
        return;
    }
    Engine::GameObject::Create("ScriptDemo")->AddComponent<ScriptDemoDriver>();
}
