// The UI manager's own utilities for scripts: mesh texts, layout rebuilds and time spans.

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/MeshText.h"
#include "src/base/platform/DateTimeUtil.h"
#include "src/ui/QuarnUIManager.h"

#include <string>

namespace Quarn {

// Null is accepted: it logs one line and changes nothing.
void QuarnUIManager::SetMeshText(Engine::GameObject* go, const std::string& text) {
    if (!go) {
        Engine::Console::Log("tmp2 is null");
        return;
    }
    // Type names are joined in index order, so components A and B log as "tmp2 is A, B". This
    // comes before the text lookup, so an object without a mesh text is still listed.
    std::string components;
    for (int i = 0; i < go->componentCount(); ++i) {
        if (Engine::Component* c = go->GetComponentAt(i)) {
            if (!components.empty()) components += ", ";
            components += c->TypeName();
        }
    }
    Engine::Console::Log("tmp2 is {}", components);
    auto* mesh = go->GetComponent<Engine::UI::MeshText>();
    if (!mesh) return;
    Engine::Console::Log("tmp is {} ({})", go->name(), mesh->TypeName());
    mesh->SetText(text);
}

void QuarnUIManager::UpdateUILayout(Engine::RectTransform* rect) {
    Engine::Console::Log("更新UI布局");
    // The rebuild runs inside this call, so a script can read the new sizes right after it.
    Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

int64_t QuarnUIManager::GetTime(int32_t a) const {
    return DateTimeUtil::GetTimesDan_T(a);
}

}  // namespace Quarn
