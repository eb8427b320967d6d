/*
 * Sets a text's font size from a preset key or a plain number, and makes its rectangle tall enough
 * for it. Init must fill the presets first; until then "3" would be parsed as size 3.
 */
#include "src/ui/FontManager.h"

#include "engine/core/Console.h"
#include "engine/text/NumberParse.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

std::map<std::string, int32_t, std::less<>>& FontManager::fontData() {
    static std::map<std::string, int32_t, std::less<>> data;
    return data;
}

void FontManager::Init() {
    fontData() = {{"1", 32}, {"2", 40}, {"3", 50}, {"4", 72}, {"5", 90}};
}

bool FontManager::SetFont(Engine::UI::Text* text, std::string_view sizeOrPreset) {
    if (!text) {
        Engine::Console::Error("FontManager.SetFont: no text element; nothing is changed");
        return false;
    }
    int32_t size = 0;
    const auto& presets = fontData();
    // Presets win over numbers: "3" gives 50, and "24" falls through to the parser.
    if (auto it = presets.find(sizeOrPreset); it != presets.end()) {
        size = it->second;
    } else if (!Engine::Text::TryParseInt32(sizeOrPreset, size)) {
        Engine::Console::Error("FontManager.SetFont: \"{}\" is neither a font preset nor a size; nothing is changed",
                               sizeOrPreset);
        return false;
    }
    if (auto* rt = text->rectTransform()) {
        const float height = rt->rect().height;
        if (height < static_cast<float>(size)) {
            Engine::Vector2 delta = rt->sizeDelta();
            // Adds just the shortfall, so height 30 with size 50 grows by 20; a taller rectangle
            // is never shrunk.
            delta.y += static_cast<float>(size) - height;
            rt->SetSizeDelta(delta);
        }
    }
    text->SetFontSize(size);
    return true;
}
