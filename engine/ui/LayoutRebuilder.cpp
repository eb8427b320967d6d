#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace Engine::UI {
namespace {

void Collect(const Transform& t, std::vector<Ref<Component>>& out) {
    GameObject* go = t.gameObject();
    if (!go || !go->activeInHierarchy()) return;
    for (int i = 0; i < go->componentCount(); ++i) {
        Component* c = go->GetComponentAt(i);
        if (c && dynamic_cast<ILayoutController*>(c) && c->isActiveAndEnabled()) out.emplace_back(c);
    }
    for (int i = 0; i < t.childCount(); ++i)
        if (const Transform* child = t.GetChild(i)) Collect(*child, out);
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* layoutRoot) {
    if (!layoutRoot) return;
    std::vector<Ref<Component>> controllers;
    Collect(*layoutRoot, controllers);
    // A controller destroyed by an earlier one is skipped.
    for (auto& c : controllers)
        if (auto* l = dynamic_cast<ILayoutController*>(c.Get())) l->SetLayoutHorizontal();
    for (auto& c : controllers)
        if (auto* l = dynamic_cast<ILayoutController*>(c.Get())) l->SetLayoutVertical();
}

}  // namespace Engine::UI
