#include "engine/ui/Scrollbar.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"

#include <fmt/format.h>

#include <algorithm>

namespace Engine::UI {

ENGINE_COMPONENT(Scrollbar, ENGINE_BASE(Selectable), ENGINE_FIELD(size));

void Scrollbar::SetValue(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    if (v == m_Value) return;
    m_Value = v;
    onValueChanged.InvokeAs(
        [this] { return fmt::format("Scrollbar \"{}\": an onValueChanged listener", gameObject()->name()); }, v);
}

void Scrollbar::SetValueWithoutNotify(float v) {
    m_Value = std::clamp(v, 0.0f, 1.0f);
}

}  // namespace Engine::UI
