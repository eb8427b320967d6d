/*
 * A component polls each frame for the main form and, on the first frame it is open and active,
 * builds two widgets under it by hand: a rolling number and a boss bar. From then on Update only
 * calls Report, which waits for both animations to finish and logs their final state once. The
 * widgets are held through references that are tested before use, since they live on the form and
 * not on the driver.
 */
#include "app/NumbersDemo.h"

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/entry/GameEntry.h"
#include "src/ui/QuarnUIManager.h"
#include "src/ui/UIFormBase.h"
#include "src/widgets/BossBloodstrip.h"
#include "src/widgets/JumpNumber.h"

#include <string>

namespace {

constexpr int32_t kMainForm = 104;
constexpr float kGold = 12580;

Engine::GameObject* UiObject(const std::string& name, Engine::Transform* parent) {
    return Engine::GameObject::CreateWith<Engine::RectTransform>(name, parent);
}

class NumbersDemoDriver final : public Engine::Component {
protected:
    void Update() override {
        if (m_Started) {
            Report();
            return;
        }
        if (!Quarn::GameEntry::UI) return;
        Quarn::UIFormBase* form = MainForm();
        if (!form) return;
        // Set before anything is built, so the widgets are created once even if the form is closed
        // and opened again later.
        m_Started = true;
        Engine::GameObject* gold = UiObject("GoldNumber", form->transform());
        // Six labels, each inside a slot of its own, leave one more place than the five digits of
        // 12580 need.
        for (int i = 0; i < 6; ++i)
            UiObject("Digit", UiObject("Slot", gold->transform())->transform())->AddComponent<Engine::UI::Text>();
        auto* number = gold->AddComponent<Quarn::JumpNumber>();
        number->easeType = 1;
        number->numberChangeTime = 1;
        number->PlayAnim2(0, kGold);
        m_Number = Engine::Ref<Quarn::JumpNumber>(number);

        Engine::GameObject* bar = UiObject("BossBar", form->transform());
        auto* top = UiObject("Bar", bar->transform())->AddComponent<Engine::UI::Image>();
        top->SetType(Engine::UI::Image::Type::Filled);
        auto* boss = bar->AddComponent<Quarn::BossBloodstrip>();
        boss->currentBar = Engine::Ref<Engine::UI::Image>(top);
        boss->currentBar2 =
            Engine::Ref<Engine::UI::Image>(UiObject("Bar2", bar->transform())->AddComponent<Engine::UI::Image>());
        boss->countText =
            Engine::Ref<Engine::UI::Text>(UiObject("Count", bar->transform())->AddComponent<Engine::UI::Text>());
        // 3000 points over 3 bars make 1000 a bar. The loss of 1500 leaves 1500, which is one
        // whole bar and half of another.
        boss->InitBlood(3000, 3);
        boss->ChangeHP(-1500);
        m_Boss = Engine::Ref<Quarn::BossBloodstrip>(boss);
        // The earliest time at which the number can be at rest: the one second of counting set
        // above plus the widget's own jump time. It is read from the widget so that a change of
        // either duration moves the report with it.
        m_DoneAt = Engine::Time::time() + number->numberChangeTime + number->jumpTime;
        Engine::Console::Log("numbers demo: counting the gold to {} and draining the boss bar", kGold);
    }
    // Once the count and the bars have come to rest.
    void Report() {
        Quarn::BossBloodstrip* boss = m_Boss.Get();
        // The count is waited for by the clock, the bar by its own moving flag. A boss bar that no
        // longer exists counts as finished, so the number can still be reported.
        if (m_Reported || Engine::Time::time() < m_DoneAt || (boss && boss->isHPMove)) return;
        m_Reported = true;
        if (Quarn::JumpNumber* number = m_Number.Get()) {
            std::string shown;
            // The digits are joined in the order of the widget's label list, and empty entries are
            // skipped.
            for (const auto& label : number->textList)
                if (label) shown += label->text();
            Engine::Console::Log("numbers demo: the gold reads \"{}\"", shown);
        }
        if (boss)
            Engine::Console::Log("numbers demo: the boss bar shows \"{}\" with the top bar {} full",
                                 boss->countText ? boss->countText->text() : "",
                                 boss->currentBar ? boss->currentBar->fillAmount() : 0);
    }

private:
    // Needs the UI manager, which Update has tested before the call.
    static Quarn::UIFormBase* MainForm() {
        for (Quarn::UIFormBase* form : Quarn::GameEntry::UI->m_UIManager->OpenForms())
            if (form->UIFormId == kMainForm && form->IsActive) return form;
        return nullptr;
    }

    bool m_Started = false;
    bool m_Reported = false;
    float m_DoneAt = 0;
    Engine::Ref<Quarn::JumpNumber> m_Number;
    Engine::Ref<Quarn::BossBloodstrip> m_Boss;
};

}  // namespace

void NumbersDemo::Start() {
    if (!Quarn::GameEntry::UI) return;
    Engine::GameObject::Create("NumbersDemo")->AddComponent<NumbersDemoDriver>();
}
