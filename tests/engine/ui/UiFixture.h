#pragma once
// Small builders for UI trees in tests: a root screen-space canvas covering the screen with a
// raycaster, and boxes placed by their lower-left corner in screen pixels (with scale factor 1).

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace UiFixture {

inline Engine::GameObject* RootCanvas(const std::string& name = "UIRoot") {
    using namespace Engine;
    auto* go = GameObject::CreateWith<RectTransform>(name);
    go->AddComponent<Canvas>();
    go->AddComponent<GraphicRaycaster>();
    return go;
}

// A form: a full-stretch child with its own sorting canvas and raycaster.
inline Engine::GameObject* Form(const std::string& name, Engine::Transform* parent, int order) {
    using namespace Engine;
    auto* go = GameObject::CreateWith<RectTransform>(name, parent);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    auto* c = go->AddComponent<Canvas>();
    c->SetOverrideSorting(true);
    c->SetSortingOrder(order);
    go->AddComponent<GraphicRaycaster>();
    return go;
}

// A box with its lower-left corner at (x, y) of the parent's rect and an Image when image is set.
inline Engine::GameObject* Box(const std::string& name, Engine::Transform* parent, float x, float y, float w, float h,
                               bool image = true) {
    using namespace Engine;
    auto* go = GameObject::CreateWith<RectTransform>(name, parent);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0, 0});
    rt->SetAnchoredPosition({x, y});
    rt->SetSizeDelta({w, h});
    if (image) go->AddComponent<UI::Image>();
    return go;
}

}  // namespace UiFixture
