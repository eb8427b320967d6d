#include "engine/ui/Text.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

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
    if (m_Font && m_Font->face) s.glyphs = m_Font->face.get();
    if (wrap && m_HorizontalOverflow == HorizontalWrapMode::Wrap) {
        auto* rt = rectTransform();
        s.wrapWidth = rt ? rt->rect().width : 0;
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
    return static_cast<int>(TextMetrics::LineWidths(m_Text, MetricSettings(true)).size());
}

void Text::SetNativeSize() {
    auto* rt = rectTransform();
    if (!rt) return;
    float w = preferredWidth();
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({w, TextMetrics::PreferredHeight(m_Text, MetricSettings(false))});
}

}  // namespace Engine::UI
