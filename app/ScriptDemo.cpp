/*
 * A component follows the game from the login form to the main form by polling the open forms each
 * frame, while two listeners on the common event bus print the preload's progress and its end.
 * Update has two independent jobs: pressing the start button once, and watching the main form's
 * list until it stops moving. Each job has its own flags, so that it acts or reports once and then
 * falls silent.
 */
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
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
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
constexpr int32_t kMainForm = 104;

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
        // Stages with no label of their own are printed as the entry stage.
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
    // The handlers come off the bus with the component. The manager is tested first because it may
    // be gone before this object is.
    void OnDestroy() override {
        if (!Quarn::GameEntry::Event) return;
        auto& bus = Quarn::GameEntry::Event->CommonEvent;
        bus.RemoveEventListener(Quarn::SysEventId::LoadingProgressChange, m_OnProgress);
        bus.RemoveEventListener(Quarn::SysEventId::PreloadComplete, m_OnComplete);
    }
    void Update() override {
        // Has to come before the early return below: the main form's list is still to be watched
        // after the button has been pressed.
        ReportMainList();
        if (m_Pressed || !Quarn::GameEntry::UI) return;
        for (Quarn::UIFormBase* form : Quarn::GameEntry::UI->m_UIManager->OpenForms()) {
            if (form->UIFormId != kLoginForm || !form->IsActive) continue;
            Engine::Transform* start = form->transform()->Find("Start");
            auto* button = start ? start->gameObject()->GetComponent<Engine::UI::Button>() : nullptr;
            if (!button) {
                Engine::Console::Error("script demo: the login form has no start button");
                // Marks the press as done although none took place, so the error is printed once
                // and not on each later frame.
                m_Pressed = true;
                return;
            }
            Engine::Console::Log("script demo: frame {}: pressing the login form's start button",
                                 Engine::Time::frameCount());
            // Set before the handlers run, so whatever the click sets off cannot lead to a second
            // press.
            m_Pressed = true;
            // A finger down and up around the click, so the button's press feedback plays too.
            Engine::PointerEventData finger;
            // Several components on the button's object may handle the pointer, so each one gets
            // the down, and after the click the up.
            for (auto* down : start->gameObject()->GetComponents<Engine::IPointerDownHandler>())
                down->OnPointerDown(finger);
            button->Press();
            for (auto* up : start->gameObject()->GetComponents<Engine::IPointerUpHandler>()) up->OnPointerUp(finger);
            // Leaves the loop at once, since the click can open or close forms and so change what
            // is being walked through.
            return;
        }
    }

private:
    void ReportMainList() {
        if (m_ListDone || !Quarn::GameEntry::UI) return;
        for (Quarn::UIFormBase* form : Quarn::GameEntry::UI->m_UIManager->OpenForms()) {
            if (form->UIFormId != kMainForm || !form->IsActive) continue;
            Engine::Transform* list = form->transform()->Find("RowList");
            auto* scroll = list ? list->gameObject()->GetComponent<Engine::UI::ScrollRect>() : nullptr;
            Engine::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
            Engine::RectTransform* view = scroll ? scroll->viewport.Get() : nullptr;
            // A list without content, view or rows is not ready yet; the next frame tries again.
            if (!content || !view || content->childCount() == 0) return;
            const float pos = scroll->verticalNormalizedPosition();
            if (!m_ListSeen) {
                const int shown = RowsInView(*content, *view);
                if (shown == 0) return;  // laid out in the late step of the frame it was filled
                m_ListSeen = true;
                Engine::Console::Log("script demo: frame {}: the main form's list holds {} rows, {} in view",
                                     Engine::Time::frameCount(), content->childCount(), shown);
            } else if (pos < 1 && pos == m_LastPosition) {
                m_ListDone = true;
                Engine::Console::Log("script demo: frame {}: the list came to rest at {:.2f}, {} rows in view",
                                     Engine::Time::frameCount(), pos, RowsInView(*content, *view));
            }
            // Kept for the next frame's comparison, including on the frame the rows were first
            // seen.
            m_LastPosition = pos;
            return;
        }
    }
    // The rows whose rectangles reach into the view, top to bottom on the screen.
    static int RowsInView(const Engine::RectTransform& content, const Engine::RectTransform& view) {
        Engine::Vector3 v[4], r[4];
        view.GetWorldCorners(v);
        int n = 0;
        for (auto& child : content.children()) {
            auto* row = dynamic_cast<const Engine::RectTransform*>(child->transform());
            // Inactive rows keep their rectangles, so they have to be left out by hand.
            if (!row || !child->activeInHierarchy()) continue;
            row->GetWorldCorners(r);
            if (r[1].y > v[0].y && r[0].y < v[1].y) ++n;
        }
        return n;
    }

    static void OnProgress(const std::any& payload) {
        // The pointer form of any_cast gives null for a payload of another type instead of
        // throwing; such an event, or one with an empty pointer, is ignored.
        const auto* bag = std::any_cast<std::shared_ptr<Quarn::BaseParams>>(&payload);
        if (!bag || !*bag) return;
        const auto proc = Quarn::GameEntry::Procedure ? Quarn::GameEntry::Procedure->CurrProcedure() : nullptr;
        // The stage is read from the running procedure, not from the event. When that is not the
        // preload, the cast gives null and the stage is printed as "?".
        const auto* preload = dynamic_cast<const Quarn::ProcedurePreload*>(proc.get());
        // The second parameter is the amount done and the first the total, hence the reversed
        // order.
        Engine::Console::Log("script demo: preload stage {}: {}/{}", preload ? StageName(preload->CurrentStage()) : "?",
                             (*bag)->FloatParam2, (*bag)->FloatParam1);
    }
    static void OnComplete(const std::any&) {
        Engine::Console::Log("script demo: PreloadComplete (1206): 预加载完成 at frame {}", Engine::Time::frameCount());
    }

    bool m_Pressed = false;
    bool m_ListSeen = false;
    bool m_ListDone = false;
    // Starts at 1, the top of the list, where the position stands before the scripts scroll it.
    float m_LastPosition = 1;
    // Both callbacks are static and use no member of the driver, so the handlers hold no pointer
    // to it.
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
