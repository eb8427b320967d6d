#pragma once
// Text: a Graphic that draws a string in a font. Sizes come from TextMetrics over the font's glyph
// metrics when it has a face, else over the simple rule (see there): preferredWidth is the widest line without
// wrapping; preferredHeight wraps at the rectangle's width when horizontalOverflow is Wrap. PreferredWidthOf measures
// any string under this element's settings.
//
// Its mesh (Graphic.h): one quad per drawn character, 4 vertices in the order top-left, top-right,
// bottom-right, bottom-left, in the order the characters stand in the text (code points, so a
// character outside the basic plane is one quad). Rich-text tags and white space (the Unicode
// White_Space set) make no quad. A quad is the character's advance wide and the font size tall,
// hanging from the top of its line; lines are broken as TextMetrics breaks them and placed by the
// alignment inside the rectangle. With verticalOverflow Truncate only the lines that fit the
// rectangle's height are drawn. The headless engine has no glyph atlas: every quad maps uv0 over
// the unit square (top-left (0, 1) to bottom-right (1, 0)). Vertices take the text's colour, or
// with rich text the colour of a <color=#RRGGBB> or <color=#RRGGBBAA> tag around the character.

#include "engine/content/AssetRef.h"
#include "engine/content/ComponentDeclare.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextMetrics.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine::UI {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

class Text : public Graphic {
public:
    const std::string& text() const { return m_Text; }
    virtual void SetText(std::string text) {
        m_Text = std::move(text);
        SetVerticesDirty();
    }
    const std::shared_ptr<Font>& font() const { return m_Font; }
    void SetFont(std::shared_ptr<Font> font) {
        m_Font = std::move(font);
        SetVerticesDirty();
    }
    int fontSize() const { return m_FontSize; }
    void SetFontSize(int size) {
        m_FontSize = size < 0 ? 0 : size;
        SetVerticesDirty();
    }
    FontStyle fontStyle() const { return m_FontStyle; }
    void SetFontStyle(FontStyle s) { m_FontStyle = s; }
    float lineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float v) { m_LineSpacing = v; }
    TextAnchor alignment() const { return m_Alignment; }
    void SetAlignment(TextAnchor a) {
        m_Alignment = a;
        SetVerticesDirty();
    }
    bool supportRichText() const { return m_RichText; }
    void SetSupportRichText(bool v) { m_RichText = v; }
    HorizontalWrapMode horizontalOverflow() const { return m_HorizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode m) { m_HorizontalOverflow = m; }
    VerticalWrapMode verticalOverflow() const { return m_VerticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode m) { m_VerticalOverflow = m; }
    bool alignByGeometry() const { return m_AlignByGeometry; }
    void SetAlignByGeometry(bool v) { m_AlignByGeometry = v; }

    // The canvas's scale factor (1 outside a canvas).
    float pixelsPerUnit() const;

    float preferredWidth() const;
    float preferredHeight() const;
    float PreferredWidthOf(std::string_view text) const;
    // The laid-out line count at the current width.
    int lineCount() const;

    void SetNativeSize() override;

    AssetRef fontAddress;  // the file's "font"; the loader resolves it, as for images

protected:
    TextMetrics::Settings MetricSettings(bool wrap) const;
    void OnPopulateMesh(VertexHelper& vh) override;
    // The character quads of `drawn` laid out under this element's settings and rectangle.
    void PopulateText(VertexHelper& vh, std::string_view drawn) const;

private:
    std::string m_Text;
    std::shared_ptr<Font> m_Font;
    int m_FontSize = 14;
    FontStyle m_FontStyle = FontStyle::Normal;
    float m_LineSpacing = 1;
    TextAnchor m_Alignment = TextAnchor::UpperLeft;
    bool m_RichText = true;
    HorizontalWrapMode m_HorizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_VerticalOverflow = VerticalWrapMode::Truncate;
    bool m_AlignByGeometry = false;
    // The placing of the last rebuild, kept for its capacity (main thread, like every rebuild).
    mutable std::vector<TextMetrics::PlacedGlyph> m_PlacedGlyphs;
    mutable std::vector<float> m_LineWidths;
};

ENGINE_DECLARE_COMPONENT(Text);

}  // namespace Engine::UI
