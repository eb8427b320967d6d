/*
 * Builds two black strips as children of the component's own object, then shows or hides them one
 * at a time by name, or together by switching the whole object. Start looks up the canvas on the
 * same object, and ChangeCanvasSort works only after that. The strips exist only once
 * StartDrawBlack has run; before that ShowBlackByType warns and changes nothing.
 */
#include "src/widgets/DrawBlackBackground.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace Quarn {

ENGINE_COMPONENT(DrawBlackBackground);

void DrawBlackBackground::Start() {
    canvas = Engine::Ref<Engine::Canvas>(GetComponent<Engine::Canvas>());
}

void DrawBlackBackground::MakeBand(const char* bandName, Engine::Vector2 anchorMin, Engine::Vector2 anchorMax) {
    Engine::GameObject* go = Engine::GameObject::CreateWith<Engine::RectTransform>(bandName);
    go->transform()->SetParent(transform(), false);
    auto* rt = static_cast<Engine::RectTransform*>(go->transform());
    // With no size of its own, the band is as large as the box between its two anchors.
    rt->SetSizeDelta({0, 0});
    rt->SetAnchorMin(anchorMin);
    rt->SetAnchorMax(anchorMax);
    auto* image = go->AddComponent<Engine::UI::Image>();
    image->SetColor(Engine::Color(0, 0, 0, 1));
    image->SetRaycastTarget(false);
}

void DrawBlackBackground::StartDrawBlack() {
    const float Wn = static_cast<float>(Engine::Screen::mainDisplayWidth());
    const float Hn = static_cast<float>(Engine::Screen::mainDisplayHeight());
    const float Ws = static_cast<float>(Engine::Screen::width());
    const float Hs = static_cast<float>(Engine::Screen::height());
    const Engine::Rect S = Engine::Screen::safeArea();
    // On a 1080 x 2400 display with the screen the same size and a safe area at y 60, height 2220,
    // this band ends at 60 / 2400 = 0.025 and the next runs from 2280 / 2400 = 0.95 to 1.
    MakeBand("BlackBackground1", {0, 0}, {Ws / Wn, S.y / Hn});
    MakeBand("BlackBackground2", {0, (S.y + S.height) / Hn}, {Ws / Wn, Hs / Hn});
}

void DrawBlackBackground::ShowBlackDraw() {
    gameObject()->SetActive(true);
}

void DrawBlackBackground::HideBlackDraw() {
    gameObject()->SetActive(false);
}

void DrawBlackBackground::ShowBlackByType(int32_t showType, bool isShow) {
    const std::string child = "BlackBackground" + std::to_string(showType);
    Engine::Transform* t = transform()->Find(child);
    if (!t) {
        Engine::Console::Warning("DrawBlackBackground \"{}\": no child \"{}\"", name(), child);
        return;
    }
    t->gameObject()->SetActive(isShow);
}

void DrawBlackBackground::ChangeCanvasSort(int32_t value) {
    auto* c = canvas.Get();
    if (!c) {
        Engine::Console::Error("DrawBlackBackground \"{}\": no canvas; sorting order {} not set", name(), value);
        return;
    }
    c->SetSortingOrder(value);
}

}  // namespace Quarn
