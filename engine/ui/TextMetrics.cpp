#include "engine/ui/TextMetrics.h"

#include "engine/text/Utf.h"

#include <algorithm>
#include <cstdint>

namespace Engine::UI {
namespace {
struct Glyph {
    char32_t cp;
    float advance;
    float kern;           // kerning against the glyph before it; counts only when both are on one line
    uint32_t colour = 0;  // 0xRRGGBBAA of the <color> tag around it; 0 with none
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The colour of "color=#RRGGBB" or "color=#RRGGBBAA" as 0xRRGGBBAA; 0 for any other value.
uint32_t TagColour(std::string_view tag) {
    std::string_view v = tag.substr(6);
    if (v.size() != 7 && v.size() != 9) return 0;
    if (v[0] != '#') return 0;
    uint32_t c = 0;
    for (char ch : v.substr(1)) {
        const int d = HexDigit(ch);
        if (d < 0) return 0;
        c = c << 4 | static_cast<uint32_t>(d);
    }
    return v.size() == 7 ? c << 8 | 0xFF : c;
}

// Length of a rich-text tag starting at text[pos] ('<'), or 0 when it is not one.
size_t TagLength(std::string_view text, size_t pos, bool& boldOn, bool& boldOff) {
    size_t end = text.find('>', pos);
    if (end == std::string_view::npos) return 0;
    std::string_view tag = text.substr(pos + 1, end - pos - 1);
    boldOn = tag == "b";
    boldOff = tag == "/b";
    if (boldOn || boldOff || tag == "i" || tag == "/i" || tag == "/color" || tag == "/size") return end - pos + 1;
    // The length checks demand at least one character after the equals sign.
    if ((tag.starts_with("color=") && tag.size() > 6) || (tag.starts_with("size=") && tag.size() > 5))
        return end - pos + 1;
    return 0;
}

void Shape(std::string_view text, const TextMetrics::Settings& s, std::vector<Glyph>& out) {
    int boldDepth = 0;
    std::vector<uint32_t> colours;  // the open <color> tags, innermost last
    size_t pos = 0;
    const float size = static_cast<float>(s.fontSize);
    char32_t previous = 0;
    while (pos < text.size()) {
        if (s.richText && text[pos] == '<') {
            bool on = false, off = false;
            if (size_t n = TagLength(text, pos, on, off)) {
                boldDepth += on ? 1 : (off && boldDepth > 0 ? -1 : 0);
                const std::string_view tag = text.substr(pos + 1, n - 2);
                if (tag.starts_with("color=")) {
                    const uint32_t c = TagColour(tag);
                    colours.push_back(c ? c : (colours.empty() ? 0 : colours.back()));
                } else if (tag == "/color" && !colours.empty()) {
                    colours.pop_back();
                }
                pos += n;
                continue;
            }
        }
        char32_t cp = Engine::Text::DecodeUtf8(text, pos);
        const float widen = s.bold || boldDepth > 0 ? TextMetrics::kBoldWiden * size : 0;
        const uint32_t colour = colours.empty() ? 0 : colours.back();
        if (cp == U'\n') {
            out.push_back({cp, 0, 0, colour});
        } else if (s.glyphs) {
            float kern = previous && previous != U'\n' ? s.glyphs->Kerning(previous, cp, size) : 0;
            out.push_back({cp, s.glyphs->Advance(cp, size) + widen, kern, colour});
        } else {
            float em = TextMetrics::IsWide(cp) ? TextMetrics::kWideAdvance : TextMetrics::kNarrowAdvance;
            out.push_back({cp, em * size + widen, 0, colour});
        }
        previous = cp;
    }
}

bool BreaksAfter(const Glyph& g, const Glyph* next) {
    if (g.cp == U' ') return true;
    // Lines may break on either side of a wide character, without a space.
    return TextMetrics::IsWide(g.cp) || (next && TextMetrics::IsWide(next->cp));
}
}  // namespace

bool TextMetrics::IsWide(char32_t cp) {
    // Covers East Asian scripts, fullwidth forms and emoji; halfwidth katakana, from U+FF61, stay
    // narrow.
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0x303E) || (cp >= 0x3041 && cp <= 0x33FF) ||
           (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xA000 && cp <= 0xA4CF) ||
           (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
           (cp >= 0xFF00 && cp <= 0xFF60) || (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x1F300 && cp <= 0x1FAFF) ||
           (cp >= 0x20000 && cp <= 0x3FFFD);
}

namespace {
// Breaks shaped glyphs into lines; onLine(begin, end, width) gets each line's glyph range (a
// wrapped line's trailing spaces included, the spaces hanging off it after the break not).
template <class OnLine>
void BreakLines(const std::vector<Glyph>& glyphs, const TextMetrics::Settings& s, OnLine onLine) {
    const bool wrap = s.wrapWidth > 0;
    size_t i = 0;
    while (true) {
        // One line from glyph i.
        float width = 0;
        float widthAtBreak = -1;  // width up to the last break opportunity (trailing spaces dropped)
        size_t breakNext = 0;     // first glyph of the next line when breaking there
        size_t j = i;
        bool ended = false;
        for (; j < glyphs.size(); ++j) {
            const Glyph& g = glyphs[j];
            if (g.cp == U'\n') {
                onLine(i, j, width);
                i = j + 1;
                ended = true;
                break;
            }
            const float advance = g.advance + (j > i ? g.kern : 0);
            if (wrap && width + advance > s.wrapWidth + 1e-4f && g.cp != U' ' && j > i) {
                if (widthAtBreak >= 0) {
                    onLine(i, breakNext, widthAtBreak);
                    i = breakNext;
                } else {
                    onLine(i, j, width);  // a word wider than the line breaks inside
                    i = j;
                }
                ended = true;
                break;
            }
            width += advance;
            const Glyph* next = j + 1 < glyphs.size() ? &glyphs[j + 1] : nullptr;
            if (wrap && BreaksAfter(g, next)) {
                float w = g.cp == U' ' ? width - advance : width;
                // Several spaces in a row count as one break; keep the width before them.
                if (!(g.cp == U' ' && j > i && glyphs[j - 1].cp == U' ')) widthAtBreak = w;
                breakNext = j + 1;
            }
        }
        if (!ended) {
            onLine(i, glyphs.size(), width);
            break;
        }
        // Spaces at the start of a wrapped line hang off the previous one.
        if (wrap)
            while (i < glyphs.size() && glyphs[i].cp == U' ') ++i;
        if (i >= glyphs.size() && !glyphs.empty() && glyphs.back().cp == U'\n') {
            onLine(glyphs.size(), glyphs.size(), 0.0f);
            break;
        }
        if (i >= glyphs.size()) break;
    }
}
}  // namespace

std::vector<float> TextMetrics::LineWidths(std::string_view text, const Settings& s) {
    std::vector<Glyph> glyphs;
    Shape(text, s, glyphs);
    std::vector<float> lines;
    BreakLines(glyphs, s, [&](size_t, size_t, float width) { lines.push_back(width); });
    return lines;
}

void TextMetrics::Place(std::string_view text, const Settings& s, std::vector<PlacedGlyph>& glyphsOut,
                        std::vector<float>& lineWidths) {
    glyphsOut.clear();
    lineWidths.clear();
    // The shaped glyphs are scratch, kept with their capacity per thread (Place never nests).
    thread_local std::vector<Glyph> glyphs;
    glyphs.clear();
    Shape(text, s, glyphs);
    BreakLines(glyphs, s, [&](size_t begin, size_t end, float width) {
        const int line = static_cast<int>(lineWidths.size());
        lineWidths.push_back(width);
        float pen = 0;
        for (size_t k = begin; k < end; ++k) {
            const Glyph& g = glyphs[k];
            if (k > begin) pen += g.kern;
            glyphsOut.push_back({g.cp, pen, g.advance, line, g.colour});
            pen += g.advance;
        }
    });
}

float TextMetrics::PreferredWidth(std::string_view text, const Settings& s) {
    Settings unwrapped = s;
    // Only explicit newlines split lines here, whatever wrap width the caller passed.
    unwrapped.wrapWidth = 0;
    auto lines = LineWidths(text, unwrapped);
    return lines.empty() ? 0 : *std::max_element(lines.begin(), lines.end());
}

float TextMetrics::HeightOfLines(int lines, const Settings& s) {
    if (lines <= 0) return 0;
    const float size = static_cast<float>(s.fontSize);
    float h = s.glyphs ? s.glyphs->LineHeight(size) : kLineHeight * size;
    return h + static_cast<float>(lines - 1) * h * s.lineSpacing;
}

float TextMetrics::PreferredHeight(std::string_view text, const Settings& s) {
    if (text.empty()) return HeightOfLines(1, s);
    return HeightOfLines(static_cast<int>(LineWidths(text, s).size()), s);
}

}  // namespace Engine::UI
