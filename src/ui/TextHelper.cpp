/*
 * Forwards script calls to one text element held by a weak handle, looked up again on each use, so
 * calls after the element is destroyed do nothing or return empty results. Fitting a text to a
 * width measures the whole text, the suffix and then ever shorter prefixes, all through the same
 * width method.
 */
#include "src/ui/TextHelper.h"

#include "engine/core/Console.h"
#include "engine/text/Utf.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace Quarn::Extension {

TextHelper::TextHelper(Engine::UI::Text* text) : m_Text(text) {
    if (!text) Engine::Console::Error("can't find Text component:");
}

void TextHelper::SetFontSize(float size) {
    // The cast drops the fraction: 23.9 sets size 23.
    if (auto* t = m_Text.Get()) t->SetFontSize(static_cast<int>(size));
}

void TextHelper::SetText(std::optional<std::string> text) {
    auto* t = m_Text.Get();
    if (!t) return;
    std::string shown;
    if (text) {
        const std::string& s = *text;
        shown.reserve(s.size());
        for (size_t i = 0; i < s.size(); ++i) {
            // The bounds test keeps a trailing backslash as plain text. The four characters a\nb
            // become three, and a missing text ends up as an empty string.
            if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
                shown += '\n';
                ++i;
            } else {
                shown += s[i];
            }
        }
    }
    t->SetText(std::move(shown));
}

std::string TextHelper::GetText() const {
    auto* t = m_Text.Get();
    return t ? t->text() : std::string();
}

void TextHelper::SetColor(Engine::Color color) {
    if (auto* t = m_Text.Get()) t->SetColor(color);
}

void TextHelper::SetLineSpacing(float spacing) {
    if (auto* t = m_Text.Get()) t->SetLineSpacing(spacing);
}

void TextHelper::SetLocalPosition(float x, float y, float z) {
    if (auto* t = m_Text.Get()) t->transform()->SetLocalPosition({x, y, z});
}

void TextHelper::SetRectPosition(float x, float y, float z) {
    if (auto* t = m_Text.Get())
        if (auto* rt = t->rectTransform()) rt->SetAnchoredPosition3D({x, y, z});
}

void TextHelper::SetSizeDelta(float x, float y) {
    if (auto* t = m_Text.Get())
        if (auto* rt = t->rectTransform()) rt->SetSizeDelta({x, y});
}

void TextHelper::SetLocalEulerAngles(float x, float y, float z) {
    if (auto* t = m_Text.Get()) t->transform()->SetLocalEulerAngles({x, y, z});
}

void TextHelper::SetAlignment(Engine::UI::TextAnchor anchor) {
    auto* t = m_Text.Get();
    if (!t) return;
    // Stored after the check, so a call without the element leaves the recorded alignment as it
    // was.
    m_TextAlignment = anchor;
    t->SetAlignment(anchor);
}

void TextHelper::SetFont(std::shared_ptr<Engine::Font> font) {
    if (auto* t = m_Text.Get()) t->SetFont(std::move(font));
}

void TextHelper::SetFontStyle(Engine::UI::FontStyle style) {
    if (auto* t = m_Text.Get()) t->SetFontStyle(style);
}

float TextHelper::GetPreferredWidth(const std::string& content) const {
    auto* t = m_Text.Get();
    if (!t) return 0;
    const float ppu = t->pixelsPerUnit();
    // A measured 300 at 2 pixels per unit gives 150; a ratio of zero or below divides by 1
    // instead.
    return t->PreferredWidthOf(content) / (ppu > 0 ? ppu : 1);
}

float TextHelper::GetPreferredWidth() const {
    auto* t = m_Text.Get();
    return t ? t->preferredWidth() : 0;
}

float TextHelper::GetPreferredHeight() const {
    auto* t = m_Text.Get();
    return t ? t->preferredHeight() : 0;
}

std::string TextHelper::GetPreferredText(const std::string& content, const std::string& suffix, float maxWidth) const {
    if (!m_Text.Get()) return {};
    if (GetPreferredWidth(content) < maxWidth) return content;
    // With maxWidth 200 and a suffix 20 wide, a prefix has to measure less than 174.
    const float limit = maxWidth - 1.3f * GetPreferredWidth(suffix);
    // Byte offsets where each code point ends: prefixes are cut on whole characters only.
    std::vector<size_t> ends;
    for (size_t pos = 0; pos < content.size();) {
        Engine::Text::DecodeUtf8(content, pos);
        ends.push_back(pos);
    }
    // Longest prefix first, so the first fit is the answer. The empty prefix is not tried: when
    // not even one character fits, the result is empty, without the suffix.
    for (size_t n = ends.size(); n >= 1; --n) {
        std::string prefix = content.substr(0, ends[n - 1]);
        if (GetPreferredWidth(prefix) < limit) return prefix + suffix;
    }
    return {};
}

}  // namespace Quarn::Extension
