#pragma once
// Builders shared by the list and picker tests: UI boxes under a root canvas, placed by their
// top-left corner, and the rect transform of an object.

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace ListFixture {

inline Engine::RectTransform* Rt(Engine::GameObject* go) {
    return static_cast<Engine::RectTransform*>(go->transform());
}

// A w x h box anchored and pivoted at its parent's top-left corner.
inline Engine::GameObject* TopLeftBox(const std::string& name, Engine::Transform* parent, float w, float h) {
    auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>(name, parent);
    Engine::RectTransform* rt = Rt(go);
    rt->SetAnchorMin({0, 1});
    rt->SetAnchorMax({0, 1});
    rt->SetPivot({0, 1});
    rt->SetAnchoredPosition({0, 0});
    rt->SetSizeDelta({w, h});
    return go;
}

}  // namespace ListFixture
