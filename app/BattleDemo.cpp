/*
 * The driver opens the battle form when the preload event arrives, then polls the render log from
 * Update until a composite entry shows up. FindBloom gates that polling, so nothing is read before
 * the form is active with an enabled bloom. m_Opened and m_Printed make it a one-way sequence:
 * waiting, opened, printed. Start needs the event and UI managers to exist and otherwise creates
 * nothing.
 */
#include "app/BattleDemo.h"

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RenderLog.h"
#include "engine/ui/SortingLayer.h"
#include "src/core/CommonEvent.h"
#include "src/core/EventManager.h"
#include "src/core/SysEventId.h"
#include "src/entry/GameEntry.h"
#include "src/ui/QuarnUIManager.h"
#include "src/ui/UIFormBase.h"
#include "src/widgets/Bloom.h"

#include <algorithm>
#include <any>

namespace {

constexpr int32_t kBattleForm = 105;

class BattleDemoDriver final : public Engine::Component {
protected:
    void Start() override {
        // Defined here, ahead of the listener, so the layer exists before the event can open the
        // form.
        Engine::SortingLayer::Define("Character");  // a layer of the project's settings, not of the content
        Quarn::GameEntry::Event->CommonEvent.AddEventListener(Quarn::SysEventId::PreloadComplete, m_OnComplete);
    }
    void OnDestroy() override {
        if (Quarn::GameEntry::Event)
            Quarn::GameEntry::Event->CommonEvent.RemoveEventListener(Quarn::SysEventId::PreloadComplete, m_OnComplete);
    }
    // The log holds the last frame's render step: once it shows the bloom's composite, print the
    // bloom's part of it, once.
    void Update() override {
        // The cheap flags come first, so the search through the open forms stops running once the
        // lines are printed.
        if (!m_Opened || m_Printed || !FindBloom()) return;
        const auto& log = Engine::RenderLog::Entries();
        const bool composite = std::any_of(log.begin(), log.end(), [](const Engine::RenderLog::Entry& e) {
            return e.kind == Engine::RenderLog::Kind::Blit && e.pass == 3;
        });
        if (!composite) return;
        m_Printed = true;
        // The name of the object carrying the bloom picks that camera's Render entries out of the
        // log; Blit entries are taken whatever their subject.
        const std::string camera = FindBloom()->name();
        for (const auto& e : log) {
            const bool ours =
                e.kind == Engine::RenderLog::Kind::Blit ||
                (e.kind == Engine::RenderLog::Kind::Render && (e.subject == camera || e.subject == "bloomCamera"));
            if (ours) Engine::Console::Log("battle demo: {}", Engine::RenderLog::Describe(e));
        }
    }

private:
    Quarn::Effect::Bloom* FindBloom() const {
        if (!Quarn::GameEntry::UI) return nullptr;
        for (Quarn::UIFormBase* form : Quarn::GameEntry::UI->m_UIManager->OpenForms()) {
            if (form->UIFormId != kBattleForm || !form->IsActive) continue;
            auto* bloom = form->GetComponentInChildren<Quarn::Effect::Bloom>();
            // The first active battle form decides the result: if its bloom is missing or disabled
            // the answer is null, and no further form is tried.
            return bloom && bloom->isActiveAndEnabled() ? bloom : nullptr;
        }
        return nullptr;
    }
    void OnComplete(const std::any&) {
        Engine::Console::Log("battle demo: opening the battle form ({})", kBattleForm);
        m_Opened = true;
        Quarn::GameEntry::UI->OpenUIForm(kBattleForm, {}, "0", {});
    }

    bool m_Opened = false;
    bool m_Printed = false;
    // The handler captures this, so OnDestroy has to remove it, or a later event would call into a
    // destroyed driver.
    Quarn::CommonEvent::OnActionHandler m_OnComplete =
        Quarn::CommonEvent::OnActionHandler::From([this](const std::any& payload) { OnComplete(payload); });
};

}  // namespace

void BattleDemo::Start() {
    if (!Quarn::GameEntry::Event || !Quarn::GameEntry::UI) return;
    Engine::GameObject::Create("BattleDemo")->AddComponent<BattleDemoDriver>();
}
