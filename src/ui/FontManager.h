#pragma once
// FontManager (GameEntry::FontManager): five font-size presets by name and the setter that applies
// a preset, or a size given as text, to a text element.
//
//   FontManager::SetFont(text, "3");    // size 50, the rectangle raised to 50 high if lower
//   FontManager::SetFont(text, "28");   // size 28
//
// fontData is shared by every instance; Init assigns the presets (a second Init leaves them as
// they are, never adds to them). A name that is neither a preset nor a whole number (an optional
// sign, white space around it) is logged and changes nothing.

#include "src/core/ManagerBase.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace Engine::UI {
class Text;
}

class FontManager : public Quarn::ManagerBase {
public:
    static std::map<std::string, int32_t, std::less<>>& fontData();

    void Init() override;
    void OnUpdate() {}
    void Dispose() {}

    // False (logged) when sizeOrPreset names no size, or without a text.
    static bool SetFont(Engine::UI::Text* text, std::string_view sizeOrPreset);
};
