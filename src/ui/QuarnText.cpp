/*
 * Replaces the template's text once, at start, with a localised one. Each early return comes
 * before SetText, so the element is either fully updated or left alone.
 */
#include "src/ui/QuarnText.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/text/FormatError.h"
#include "src/data/LocalizationManager.h"
#include "src/data/TableSlots.h"

namespace Quarn {

ENGINE_COMPONENT(QuarnText, ENGINE_BASE(Engine::UI::Text), ENGINE_FIELD(m_Localization), ENGINE_FIELD(useNoWrapSpace));

void QuarnText::Start() {
    Text::Start();
    const auto& localization = Tables.Localization;
    if (m_Localization == 0 || !localization) return;
    std::optional<std::string> text;
    try {
        text = localization->GetString(m_Localization);
    } catch (const Engine::Text::FormatError& e) {
        Engine::Console::Error(
            "QuarnText \"{}\": text {} has placeholders and no arguments ({}); the template text stays",
            gameObject()->name(), m_Localization, e.what());
        return;
    }
    if (!text || text->empty()) return;
    if (useNoWrapSpace) {
        std::string joined;
        joined.reserve(text->size() + text->size() / 4);
        // Going byte by byte works for UTF-8, where the bytes of a multi-byte character are never
        // 0x20. Each replaced space grows by one byte, so "a b" goes from 3 bytes to 4; the
        // reserve above leaves room for a quarter of the bytes to be spaces.
        for (char c : *text) {
            if (c == ' ')
                joined += "\xC2\xA0";
            else
                joined += c;
        }
        text = std::move(joined);
    }
    SetText(std::move(*text));
}

}  // namespace Quarn
