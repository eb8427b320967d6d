#pragma once
// TextHelper: what scripts create around one text element to set it up and measure texts in it.
// Without the element (none given, or destroyed since) the setters do nothing and the getters
// return "" or 0. Widths are the element's layout widths in canvas units, measured by code point.
//
//   local h = CS.TextHelper(text)
//   h:SetText("Lv.3\\nMax")                      -- the two characters "\n" become a line break
//   label.text = h:GetPreferredText(name, "...", 200)

#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

#include <memory>
#include <optional>
#include <string>

namespace Quarn::Extension {

class TextHelper {
public:
    explicit TextHelper(Engine::UI::Text* text);

    void SetFontSize(float size);
    void SetText(std::optional<std::string> text);
    std::string GetText() const;
    void SetColor(Engine::Color color);
    void SetLineSpacing(float spacing);
    void SetActive(bool) {}
    void SetLocalPosition(float x, float y, float z);
    void SetRectPosition(float x, float y, float z);
    void SetSizeDelta(float x, float y);
    void SetLocalEulerAngles(float x, float y, float z);
    void SetAlignment(Engine::UI::TextAnchor anchor);
    void SetFont(std::shared_ptr<Engine::Font> font);
    void SetFontStyle(Engine::UI::FontStyle style);
    float GetPreferredWidth(const std::string& content) const;
    float GetPreferredWidth() const;
    float GetPreferredHeight() const;
    // content when it is narrower than maxWidth; else its longest prefix (whole code points)
    // narrower than maxWidth - 1.3 * width(suffix), followed by suffix; else "".
    std::string GetPreferredText(const std::string& content, const std::string& suffix, float maxWidth) const;

    Engine::Ref<Engine::UI::Text> m_Text;
    Engine::UI::TextAnchor m_TextAlignment = Engine::UI::TextAnchor::UpperLeft;
};

}  // namespace Quarn::Extension
