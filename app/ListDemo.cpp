/*
 * A component on its own object waits for the PreloadComplete event, opens the bag form and then
 * moves the list's content a step per frame through the phases Forward, Back and Done. The event
 * handler only switches the phase and asks for the form; Update looks the list up afresh each
 * frame and does nothing until it exists and has cells.
 */
#include "app/ListDemo.h"

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/core/CommonEvent.h"
#include "src/core/EventManager.h"
#include "src/core/SysEventId.h"
#include "src/entry/GameEntry.h"
#include "src/ui/QuarnUIManager.h"
#include "src/ui/UIFormBase.h"
#include "src/widgets/RecycleView.h"

#include <algorithm>
#include <any>

namespace {

constexpr int32_t kBagForm = 103;
constexpr float kStep = 420;  // two rows of the bag's grid a frame

class ListDemoDriver final : public Engine::Component {
protected:
    void Start() override {
        Quarn::GameEntry::Event->CommonEvent.AddEventListener(Quarn::SysEventId::PreloadComplete, m_OnComplete);
    }
    void OnDestroy() override {
        // The event manager may already be gone when the scene is torn down, so it is tested again
        // here.
        if (Quarn::GameEntry::Event)
            Quarn::GameEntry::Event->CommonEvent.RemoveEventListener(Quarn::SysEventId::PreloadComplete, m_OnComplete);
    }
    void Update() override {
        if (m_Phase == Phase::Waiting || m_Phase == Phase::Done || !Quarn::GameEntry::UI) return;
        Quarn::RecycleView* list = FindList();
        if (!list || list->cellCount() == 0) return;
        auto* scroll = list->GetComponent<Engine::UI::ScrollRect>();
        Engine::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
        if (!content) return;
        int32_t first, last;
        list->BoundRange(first, last);
        Engine::Console::Log("list demo: bag cells {}-{} of {} shown at {}", first, last, list->cellCount(),
                             content->anchoredPosition().y);
        // The furthest scroll offset is the part of the content that does not fit the view:
        // content 2000 high in a view of 800 gives 1200.
        const float end = content->rect().height - scroll->viewRect()->rect().height;
        float y = content->anchoredPosition().y;
        if (m_Phase == Phase::Forward) {
            y = std::min(end, y + kStep);
            // The turn is decided on the position before this frame's step. With an end of 1200
            // the offsets run 0, 420, 840, 1200; the next frame sees 1200, stays there and turns,
            // so the end position is logged twice before 780 follows.
            if (content->anchoredPosition().y >= end) m_Phase = Phase::Back;
        } else {
            y = std::max(0.0f, y - kStep);
            if (content->anchoredPosition().y <= 0) {
                m_Phase = Phase::Done;
                return;
            }
        }
        content->SetAnchoredPosition({content->anchoredPosition().x, y});
    }

private:
    enum class Phase { Waiting, Forward, Back, Done };

    Quarn::RecycleView* FindList() const {
        for (Quarn::UIFormBase* form : Quarn::GameEntry::UI->m_UIManager->OpenForms()) {
            // A form can be listed as open while it is not active, so both the id and the active
            // flag must match.
            if (form->UIFormId != kBagForm || !form->IsActive) continue;
            return form->GetComponentInChildren<Quarn::RecycleView>();
        }
        return nullptr;
    }
    void OnComplete(const std::any&) {
        Engine::Console::Log("list demo: opening the bag form ({})", kBagForm);
        m_Phase = Phase::Forward;
        Quarn::GameEntry::UI->OpenUIForm(kBagForm, {}, "0", {});
    }

    Phase m_Phase = Phase::Waiting;
    // Kept as a member so that the removal passes the same handler that was added.
    Quarn::CommonEvent::OnActionHandler m_OnComplete =
        Quarn::CommonEvent::OnActionHandler::From([this](const std::any& payload) { OnComplete(payload); });
};

}  // namespace

void ListDemo::Start() {
    if (!Quarn::GameEntry::Event || !Quarn::GameEntry::UI) return;
    Engine::GameObject::Create("ListDemo")->AddComponent<ListDemoDriver>();
}
