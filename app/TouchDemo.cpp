/*
 * Plays a fixed script of touches, counted in frames, against widgets it builds itself under the
 * UI root: a swipe over a ring of three cards, then a drag and a zoom of a map behind a mask. The
 * fingers go through the engine's input, so they reach the widgets by the usual event path, and
 * the swipe comes back as a FingerSlide event that OnSlide answers. Build makes everything under
 * one form object, and Finish destroys that form, which also ends the script.
 */
#include "app/TouchDemo.h"

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/core/CommonEvent.h"
#include "src/core/EventManager.h"
#include "src/core/SysEventId.h"
#include "src/entry/GameEntry.h"
#include "src/widgets/MapWin.h"
#include "src/widgets/SlideEvent.h"
#include "src/widgets/UIDrawCardAnim.h"

namespace {

using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;

// The cast is unchecked: it is only for objects made with a RectTransform, or, like the UI root,
// tested for one beforehand.
RectTransform* Rect(GameObject* go) {
    return static_cast<RectTransform*>(go->transform());
}

// A child rectangle anchored at `anchor` of its parent, of the given size, with an image or not.
GameObject* Box(const std::string& name, Engine::Transform* parent, Vector2 anchor, Vector2 size, bool image) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    RectTransform* rt = Rect(go);
    // With both anchors on the same point the size delta is the size itself, and a zero position
    // centres the pivot on the anchor.
    rt->SetAnchorMin(anchor);
    rt->SetAnchorMax(anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition({0, 0});
    if (image) go->AddComponent<Engine::UI::Image>();
    return go;
}

class TouchDemoDriver final : public Engine::Component {
protected:
    void Update() override {
        ++m_Frame;
        if (m_Frame == kStart) Build();
        // Empty before the start frame, after a Build that found no UI root, and after Finish; in
        // each case the script does nothing.
        if (!m_Form) return;
        const int f = m_Frame - kStart;
        // The heights 0.75 and 0.3 repeat the anchors that Build gives the cards and the mask.
        // Moving either widget means changing its touch point too, or the finger lands beside it.
        const Vector2 card{m_Screen.x * 0.5f, m_Screen.y * 0.75f};
        const Vector2 map{m_Screen.x * 0.5f, m_Screen.y * 0.3f};
        if (f == 1) Engine::Input::BeginTouch(0, card);
        // Eight moves of 40 units to the left: frame 2 is 40 away from the start and frame 9 is
        // 320, the spot where the finger is then lifted.
        if (f >= 2 && f <= 9) Engine::Input::MoveTouch(0, card - Vector2{40.0f * (f - 1), 0});
        if (f == 10) Engine::Input::EndTouch(0, card - Vector2{320, 0});
        // The pause after the lift gives the card animations, 0.2 seconds each, time to play
        // before the result is read.
        if (f == 50) {
            Engine::Console::Log("touch demo: selected card {} ({})", m_Current,
                                 m_Slide && m_Slide->currentAnim ? m_Slide->currentAnim->name() : "none");
            if (m_Slide) m_Slide->SetEnabled(false);  // the map's finger is not a swipe
        }
        if (f == 51) Engine::Input::BeginTouch(0, map);
        // Ten moves of 30 right and 10 down: frame 52 is at (30, -10) and frame 61 at (300, -100),
        // where the finger goes up on the next frame.
        if (f >= 52 && f <= 61) Engine::Input::MoveTouch(0, map + Vector2{30.0f * (f - 51), -10.0f * (f - 51)});
        if (f == 62) Engine::Input::EndTouch(0, map + Vector2{300, -100});
        if (f == 64 && m_Map) {
            // The corner is stored before the zoom, since scaling the map moves it as well.
            if (m_Map->mapLeftBottom) m_Dragged = m_Map->mapLeftBottom->position();
            m_Map->OnZoom(0.3f);
        }
        if (f == 66 && m_Map) {
            // The map's lower-left corner, taken from before the zoom: the end of the drag moves
            // the pivot under the mask's centre, so the map's own position says nothing.
            Engine::Console::Log("touch demo: map offset ({:.1f}, {:.1f}), zoom {}", m_Dragged.x - m_MapStart.x,
                                 m_Dragged.y - m_MapStart.y, m_Map->scale);
            Finish();
        }
    }
    void OnDestroy() override { Finish(); }

private:
    static constexpr int kStart = 90;  // frames after the drivers start: the launch has settled

    void Build() {
        GameObject* root = GameObject::Find("UI/UIRoot");
        if (!root || !dynamic_cast<RectTransform*>(root->transform())) {
            Engine::Console::Warning("touch demo: no UI/UIRoot; nothing to show");
            return;
        }
        // Touches need an event system to be delivered, so one is created when the scene has none;
        // an existing one is used as it is.
        if (!Engine::EventSystem::current()) GameObject::Create("TouchDemoEvents")->AddComponent<Engine::EventSystem>();
        m_Screen = Rect(root)->rect().size();
        GameObject* form = Box("TouchDemoForm", root->transform(), {0, 0}, {0, 0}, false);
        // The box was made with both anchors at the lower-left corner and no size; moving the
        // upper anchor to the opposite corner stretches it over the whole root.
        Rect(form)->SetAnchorMax({1, 1});
        auto* canvas = form->AddComponent<Engine::Canvas>();
        canvas->SetOverrideSorting(true);
        // Together with the sorting override this high order puts the form above canvases of lower
        // order, and the raycaster lets its images receive the touches.
        canvas->SetSortingOrder(30000);
        form->AddComponent<Engine::GraphicRaycaster>();
        m_Form = Engine::Ref<GameObject>(form);

        GameObject* carousel = Box("Cards", form->transform(), {0.5f, 0.75f}, {400, 600}, false);
        std::vector<Quarn::UIDrawCardAnim*> cards;
        for (int i = 0; i < 3; ++i) {
            GameObject* cardGo =
                Box("Card" + std::to_string(i), carousel->transform(), {0.5f, 0.5f}, {400, 600}, false);
            auto* card = cardGo->AddComponent<Quarn::UIDrawCardAnim>();
            auto layer = std::make_shared<Quarn::UIDrawCardAnim::AnimInfo>();
            layer->rect =
                Engine::Ref<RectTransform>(Rect(Box("Face", cardGo->transform(), {0.5f, 0.5f}, {400, 600}, true)));
            layer->duration = layer->duration2 = 0.2f;
            card->AnimInfos.push_back(layer);
            cards.push_back(card);
        }
        m_Slide = carousel->AddComponent<Quarn::SlideEvent>();
        for (auto* c : cards) m_Slide->animGroup.emplace_back(c);
        // The three cards form a ring seen from card 0: card 1 follows it and card 2, the last,
        // comes before it. This matches m_Current, which starts at 0.
        m_Slide->currentAnim = Engine::Ref<Quarn::UIDrawCardAnim>(cards[0]);
        m_Slide->nextAnim = Engine::Ref<Quarn::UIDrawCardAnim>(cards[1]);
        m_Slide->prevAnim = Engine::Ref<Quarn::UIDrawCardAnim>(cards[2]);
        if (auto events = Quarn::GameEntry::Event) {
            // The handler captures a reference that is looked up at each event, not a bare
            // pointer, so an event that comes after the driver is gone is dropped.
            Engine::Ref<TouchDemoDriver> self(this);
            m_OnSlide = Quarn::CommonEvent::OnActionHandler::From([self](const std::any& data) {
                if (auto* d = self.Get()) d->OnSlide(data);
            });
            events->CommonEvent.AddEventListener(Quarn::SysEventId::FingerSlide, m_OnSlide);
        }

        GameObject* mask = Box("Mask", form->transform(), {0.5f, 0.3f}, {600, 400}, false);
        GameObject* mapGo = Box("Map", mask->transform(), {0.5f, 0.5f}, {1600, 1200}, true);
        m_Map = mask->AddComponent<Quarn::MapWin>();
        m_Map->map = Engine::Ref<RectTransform>(Rect(mapGo));
        // Markers are rectangles without size, placed on a corner or the centre of their parent.
        // Those on the map move and scale with it, while those on the mask stay put.
        auto marker = [](const char* name, GameObject* parent, Vector2 at) {
            return Engine::Ref<Engine::Transform>(Box(name, parent->transform(), at, {0, 0}, false)->transform());
        };
        m_Map->maskCenter = marker("Centre", mask, {0.5f, 0.5f});
        m_Map->maskLeftTop = marker("LT", mask, {0, 1});
        m_Map->maskRightTop = marker("RT", mask, {1, 1});
        m_Map->maskLeftBottom = marker("LB", mask, {0, 0});
        m_Map->maskRightBottom = marker("RB", mask, {1, 0});
        m_Map->mapLegtTop = marker("MapLT", mapGo, {0, 1});
        m_Map->mapRightTop = marker("MapRT", mapGo, {1, 1});
        m_Map->mapLeftBottom = marker("MapLB", mapGo, {0, 0});
        m_Map->mapRightBottom = marker("MapRB", mapGo, {1, 0});
        m_Map->SclaeMin = 0.6f;
        m_Map->SclaeMax = 1.5f;
        // The starting point for the logged offset, read before any touch has moved the map.
        m_MapStart = m_Map->mapLeftBottom->position();
        Engine::Console::Log("touch demo: a ring of 3 cards and a map of 1600x1200 in a mask of 600x400");
    }

    // Plays the scripts' part: the swipe's direction picks the card that enters.
    void OnSlide(const std::any& data) {
        // The payload is a list of values whose first entry must be an int, the direction; a list
        // of another kind, or an empty one, is ignored.
        const auto* pair = std::any_cast<std::vector<std::any>>(&data);
        if (!pair || pair->empty() || !m_Slide) return;
        const int dir = std::any_cast<int>((*pair)[0]);
        const int n = static_cast<int>(m_Slide->animGroup.size());
        // Wraps in both directions, because % keeps the sign of a negative number. With 3 cards
        // and card 0 current, direction 1 gives -1, then 2 after adding 3, so card 2 enters;
        // direction -1 gives card 1.
        m_Current = ((m_Current - dir) % n + n) % n;
        Engine::Console::Log("touch demo: FingerSlide ({}, 0): card {} enters", dir, m_Current);
        if (auto* card = m_Slide->animGroup[static_cast<size_t>(m_Current)].Get()) card->EnterAnim(-dir);
    }

    // Runs at the end of the script and again when the driver is destroyed. Clearing the handler
    // and the form reference makes the second run do nothing.
    void Finish() {
        if (m_OnSlide && Quarn::GameEntry::Event)
            Quarn::GameEntry::Event->CommonEvent.RemoveEventListener(Quarn::SysEventId::FingerSlide, m_OnSlide);
        m_OnSlide = nullptr;
        if (GameObject* form = m_Form.Get()) Engine::Object::Destroy(form);
        m_Form = nullptr;
    }

    int m_Frame = 0;
    int m_Current = 0;
    Vector2 m_Screen;
    Engine::Vector3 m_MapStart;
    Engine::Vector3 m_Dragged;
    Engine::Ref<GameObject> m_Form;
    Engine::Ref<Quarn::SlideEvent> m_Slide;
    Engine::Ref<Quarn::MapWin> m_Map;
    Quarn::CommonEvent::OnActionHandler m_OnSlide;
};

}  // namespace

void TouchDemo::Start() {
    Engine::GameObject::Create("TouchDemo")->AddComponent<TouchDemoDriver>();
}
