/*
 * Gathers the element's settings into one TextMetrics::Settings, used both to measure the string
 * and to place its quads. With wrapping asked for, the settings carry the rectangle's width, so
 * preferredHeight, lineCount and the mesh break lines alike, while the preferred widths ignore the
 * rectangle. PopulateText takes glyph positions relative to their line, drops the lines that do
 * not fit, and aligns the rest.
 */
#include "engine/ui/Text.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/text/NumberParse.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

namespace Engine::UI {

// The name "font" is bound to fontAddress, the asset reference, and not to m_Font, which SetFont
// fills.
ENGINE_COMPONENT(Text, ENGINE_BASE(Graphic), ENGINE_PROPERTY("text", text, SetText),
                 ::Engine::MakeField<ThisType>("font", &ThisType::fontAddress),
                 ENGINE_PROPERTY("fontSize", fontSize, SetFontSize),
                 ENGINE_PROPERTY("fontStyle", fontStyle, SetFontStyle),
                 ENGINE_PROPERTY("lineSpacing", lineSpacing, SetLineSpacing),
                 ENGINE_PROPERTY("alignment", alignment, SetAlignment),
                 ENGINE_PROPERTY("supportRichText", supportRichText, SetSupportRichText),
                 ENGINE_PROPERTY("horizontalOverflow", horizontalOverflow, SetHorizontalOverflow),
                 ENGINE_PROPERTY("verticalOverflow", verticalOverflow, SetVerticalOverflow),
                 ENGINE_PROPERTY("alignByGeometry", alignByGeometry, SetAlignByGeometry));

float Text::pixelsPerUnit() const {
    const Canvas* c = canvas();
    return c ? c->scaleFactor() : 1;
}

TextMetrics::Settings Text::MetricSettings(bool wrap) const {
    TextMetrics::Settings s;
    s.fontSize = m_FontSize;
    s.bold = m_FontStyle == FontStyle::Bold || m_FontStyle == FontStyle::BoldAndItalic;
    s.richText = m_RichText;
    s.lineSpacing = m_LineSpacing;
    // A borrowed pointer: the settings may be used only while the font keeps its face.
    if (m_Font && m_Font->face) s.glyphs = m_Font->face.get();
    if (wrap && m_HorizontalOverflow == HorizontalWrapMode::Wrap) {
        auto* rt = rectTransform();
        s.wrapWidth = rt ? rt->rect().width : 0;
        // Zero turns wrapping off in TextMetrics, so a rectangle without width breaks lines at
        // newlines alone; the negated test catches NaN too.
        if (!(s.wrapWidth > 0)) s.wrapWidth = 0;
    }
    return s;
}

float Text::preferredWidth() const {
    return TextMetrics::PreferredWidth(m_Text, MetricSettings(false));
}

float Text::preferredHeight() const {
    return TextMetrics::PreferredHeight(m_Text, MetricSettings(true));
}

float Text::PreferredWidthOf(std::string_view text) const {
    return TextMetrics::PreferredWidth(text, MetricSettings(false));
}

int Text::lineCount() const {
    // Empty text counts as one line, and a trailing newline adds an empty one: "a\n" gives 2.
    return static_cast<int>(TextMetrics::LineWidths(m_Text, MetricSettings(true)).size());
}

void Text::SetNativeSize() {
    auto* rt = rectTransform();
    if (!rt) return;
    float w = preferredWidth();
    // Brings the anchors together first, so that the size delta alone sets the size. Width and
    // height are both measured without wrapping, so they describe the same layout.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({w, TextMetrics::PreferredHeight(m_Text, MetricSettings(false))});
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    PopulateText(vh, m_Text);
}

// Although const, it rewrites the mutable glyph and width buffers, so two calls on one element
// must not overlap.
void Text::PopulateText(VertexHelper& vh, std::string_view drawn) const {
    auto* rt = rectTransform();
    if (!rt || drawn.empty()) return;
    const Rect r = rt->rect();
    const TextMetrics::Settings s = MetricSettings(true);
    // Kept with their capacity: a label whose text changes every frame rebuilds without allocating.
    auto& glyphs = m_PlacedGlyphs;
    auto& widths = m_LineWidths;
    glyphs.clear();
    widths.clear();
    TextMetrics::Place(drawn, s, glyphs, widths);

    int lines = static_cast<int>(widths.size());
    // Takes lines off the end until the rest fit, with a small allowance for rounding. At a line
    // height of 24 and spacing 1, three lines need 72, so a height of 50 keeps two; if not even
    // one fits, nothing is drawn.
    if (m_VerticalOverflow == VerticalWrapMode::Truncate)
        while (lines > 0 && TextMetrics::HeightOfLines(lines, s) > r.height + 1e-3f) --lines;
    if (lines == 0) return;
    const float lineHeight = TextMetrics::HeightOfLines(1, s);
    const float step = lineHeight * m_LineSpacing;
    const float total = TextMetrics::HeightOfLines(lines, s);
    // TextAnchor counts along rows of three, so LowerCenter (7) gives column 1 and row 2;
    // renumbering the enum would break this.
    const int column = static_cast<int>(m_Alignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(m_Alignment) / 3;     // 0 upper, 1 middle, 2 lower
    // The top edge of the first line, with y growing upwards. For a block of 48 in a rectangle
    // from 0 to 100 it is 100, 74 or 48 for upper, middle and lower.
    const float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + total / 2 : r.yMin() + total;
    const float size = static_cast<float>(m_FontSize);
    const Color32 colour = Color32::FromColor(color());

    for (const auto& g : glyphs) {
        // Glyphs come in line order, so the first one past the kept lines ends the work.
        if (g.line >= lines) break;
        if (Engine::Text::IsWhiteSpace(g.cp)) continue;
        const float width = widths[static_cast<size_t>(g.line)];
        // Each line is aligned by its own width: one 60 wide, centred in 0 to 200, starts at 70.
        const float left = column == 0 ? r.xMin() : column == 1 ? r.center().x - width / 2 : r.xMax() - width;
        const float x0 = left + g.x, x1 = x0 + g.advance;
        const float y1 = top - step * static_cast<float>(g.line), y0 = y1 - size;
        UIVertex q[4];
        q[0].position = {x0, y1};
        q[0].uv0 = {0, 1, 0, 0};
        q[1].position = {x1, y1};
        q[1].uv0 = {1, 1, 0, 0};
        q[2].position = {x1, y0};
        q[2].uv0 = {1, 0, 0, 0};
        q[3].position = {x0, y0};
        q[3].uv0 = {0, 0, 0, 0};
        // A glyph colour of 0 means no tag colour, so the element's own is used. Otherwise the
        // bytes are red, green, blue, alpha from the top: 0xFF8000FF gives 255, 128, 0, 255.
        const Color32 c = g.colour ? Color32(static_cast<uint8_t>(g.colour >> 24), static_cast<uint8_t>(g.colour >> 16),
                                             static_cast<uint8_t>(g.colour >> 8), static_cast<uint8_t>(g.colour))
                                   : colour;
        for (auto& v : q) v.color = c;
        vh.AddUIVertexQuad(q);
    }
}

}  // namespace Engine::UI
