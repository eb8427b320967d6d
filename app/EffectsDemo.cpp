/*
 * The driver is a small state machine stepped by Update: wait for the preload, open the form, let
 * its meshes rebuild, report the title and tap the link, then wait for the overlay. The event
 * handler only sets s_Preloaded; the form is opened from the next Update that sees it. m_Form
 * holds the form once found, and the later steps look up its children through Find. The order
 * matters, as the title's vertices and the link's click areas are read from what the text
 * components have built.
 */
#include "app/EffectsDemo.h"

#include <algorithm>
#include <any>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Material.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "src/core/CommonEvent.h"
#include "src/core/EventManager.h"
#include "src/core/SysEventId.h"
#include "src/entry/GameEntry.h"
#include "src/ui/QuarnUIManager.h"
#include "src/ui/UIFormBase.h"
#include "src/widgets/HyperlinkText.h"

namespace {

constexpr int32_t kMainForm = 104;

std::string Rgba(Engine::Color32 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

class EffectsDemoDriver final : public Engine::Component {
protected:
    void Start() override {
        Quarn::GameEntry::Event->CommonEvent.AddEventListener(Quarn::SysEventId::PreloadComplete, m_OnComplete);
    }
    void OnDestroy() override {
        if (Quarn::GameEntry::Event)
            Quarn::GameEntry::Event->CommonEvent.RemoveEventListener(Quarn::SysEventId::PreloadComplete, m_OnComplete);
    }
    void Update() override {
        switch (m_Step) {
            case Step::WaitPreload:
                // The UI manager is tested again here because it may have gone since Start checked
                // it; the step then simply keeps waiting.
                if (!s_Preloaded || !Quarn::GameEntry::UI) return;
                Quarn::GameEntry::UI->OpenUIForm(kMainForm, {}, "", {});
                m_Step = Step::WaitForm;
                return;
            case Step::WaitForm:
                if (Quarn::UIFormBase* form = MainForm()) {
                    m_Form = Engine::Ref<Quarn::UIFormBase>(form);
                    if (auto* link = Find<Quarn::HyperlinkText>("Link")) link->SetText();  // as a script would
                    m_Step = Step::Show;
                    // The countdown spans two Updates: the first lowers it to 1 and returns, the
                    // second reaches 0 and goes on, so at least one full frame end lies between
                    // finding the form and reading its mesh.
                    m_Wait = 2;  // the meshes rebuild at the end of the frame
                }
                return;
            case Step::Show:
                if (--m_Wait > 0) return;
                ShowTitle();
                TapLink();
                m_ShownAt = Engine::Time::realtimeSinceStartup();
                m_Step = Step::WaitOverlay;
                return;
            case Step::WaitOverlay:
                // Runs in each Update of this step, before the time test, so URLs recorded in the
                // last of these frames are printed too.
                ShowOpened();
                if (Engine::Time::realtimeSinceStartup() - m_ShownAt < 1.2f) return;
                // The labels are read only after the 1.2 seconds have passed; if the last pass
                // drew none, nothing is printed and the demo still finishes.
                for (const auto& label : Engine::UI::GUI::LastPass())
                    Engine::Console::Log("effects demo: the frame-rate overlay reads \"{}\"", label.text);
                m_Step = Step::Done;
                return;
            case Step::Done:
                return;
        }
    }

private:
    enum class Step { WaitPreload, WaitForm, Show, WaitOverlay, Done };

    static Quarn::UIFormBase* MainForm() {
        for (Quarn::UIFormBase* form : Quarn::GameEntry::UI->m_UIManager->OpenForms())
            if (form->UIFormId == kMainForm && form->IsActive) return form;
        return nullptr;
    }
    // Looks up a child of the form found earlier and returns null if the form is gone, the child
    // is absent or it lacks a T, so callers need just one test.
    template <class T>
    T* Find(const char* child) const {
        Quarn::UIFormBase* form = m_Form.Get();
        Engine::Transform* t = form ? form->transform()->Find(child) : nullptr;
        return t ? t->gameObject()->GetComponent<T>() : nullptr;
    }

    void ShowTitle() const {
        auto* title = Find<Engine::UI::Text>("Title");
        if (!title) {
            Engine::Console::Error("effects demo: the main form has no title text");
            return;
        }
        const auto& v = title->mesh().vertices;
        if (v.empty()) {
            Engine::Console::Error("effects demo: the title drew nothing");
            return;
        }
        auto byHeight = [](const auto& a, const auto& b) { return a.position.y < b.position.y; };
        // With 12 vertices, 0 to 5 belong to the shadow and 6 to 11 to the text. Searching only
        // the second half keeps the shadow's colour out of the gradient report. As v is not empty,
        // half is below its size and both searches have something to find.
        const size_t half = v.size() / 2;  // the shadow's triangles first, then the text's
        // The gradient runs vertically, so the highest and lowest vertices carry its end colours.
        const auto top = std::max_element(v.begin() + static_cast<std::ptrdiff_t>(half), v.end(), byHeight);
        const auto bottom = std::min_element(v.begin() + static_cast<std::ptrdiff_t>(half), v.end(), byHeight);
        // The material may be null; the report then shows zeros and the shader name "none".
        const Engine::Material* m = title->material().get();
        Engine::Console::Log(
            "effects demo: title \"{}\": {} vertices (shadow, then text); gradient {} at the top, {} "
            "at the bottom; outline {} wide, shadow offset ({}, {}) on shader \"{}\"",
            title->text(), v.size(), Rgba(top->color), Rgba(bottom->color), m ? m->GetFloat("_OutlineWidth") : 0,
            m ? m->GetVector("_OutlineOffset").x : 0, m ? m->GetVector("_OutlineOffset").y : 0,
            m ? m->shader()->name() : "none");
    }

    void TapLink() const {
        auto* link = Find<Quarn::HyperlinkText>("Link");
        // The order of these tests matters: the first link and its first area are indexed below,
        // so each list is checked before it is used.
        if (!link || link->hrefInfos.empty() || link->hrefInfos[0].clickAreas.empty()) {
            Engine::Console::Error("effects demo: the main form's link text has no link to tap");
            return;
        }
        const Quarn::ClickAreas& a = link->hrefInfos[0].clickAreas[0];
        // Aims at the centre of the link's first area, in the text's local space: an xMin of 10
        // and an xMax of 30 give x = 20. The point then goes from local to world to screen space,
        // since a pointer event carries screen pixels.
        const Engine::Vector3 world =
            link->transform()->TransformPoint({(a.xMin + a.xMax) / 2, (a.yMin + a.yMax) / 2, 0});
        // Without a canvas the conversion gets a null camera.
        const Engine::Canvas* canvas = link->canvas();
        const Engine::Vector2 screen = Engine::RectTransformUtility::WorldToScreenPoint(
            canvas ? canvas->eventCamera() : nullptr, world, link->rectTransform());
        Engine::Console::Log("effects demo: the link text reads \"{}\"; tapping \"{}\" at ({}, {})", link->text(),
                             link->hrefInfos[0].linkUrl, screen.x, screen.y);
        // Straight to the text: the login form stays open above the main form in the demo and
        // would take a tap through the event system.
        Engine::PointerEventData tap;
        // Press and release share one position, so the tap has no travel between them.
        tap.position = tap.pressPosition = screen;
        tap.pointerPress = Engine::Ref<Engine::GameObject>(link->gameObject());
        link->OnPointerClick(tap);
    }

    void ShowOpened() {
        const auto opened = Engine::Application::OpenedUrls();
        // m_Reported is the count already printed and so the index of the first new entry. With 3
        // URLs recorded and 1 reported, entries 1 and 2 are printed and the count becomes 3.
        for (size_t i = m_Reported; i < opened.size(); ++i)
            Engine::Console::Log("effects demo: the URL opener recorded {} (nothing launched)", opened[i]);
        m_Reported = opened.size();
    }

    static void OnComplete(const std::any&) { s_Preloaded = true; }

    // Static because the handler is a static function with no driver to write to. It stays true
    // once set, so a driver created later would not wait for another event.
    static inline bool s_Preloaded = false;
    Step m_Step = Step::WaitPreload;
    int m_Wait = 0;
    float m_ShownAt = 0;
    size_t m_Reported = 0;
    Engine::Ref<Quarn::UIFormBase> m_Form;
    Quarn::CommonEvent::OnActionHandler m_OnComplete = Quarn::CommonEvent::OnActionHandler::From(&OnComplete);
};

}  // namespace

void EffectsDemo::Start() {
    if (!Quarn::GameEntry::Event || !Quarn::GameEntry::UI) return;
    Engine::GameObject::Create("EffectsDemo")->AddComponent<EffectsDemoDriver>();
}
