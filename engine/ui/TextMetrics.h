#pragma once
// Text layout: line breaking and sizes over the advances of a measurer. A font with a loaded face
// (FontFace.h) measures with its glyph advances, kerning and line height; without one (or with
// Settings::glyphs null) the simple rule below measures, in round numbers. For a font size S:
//   advance       kWideAdvance * S for wide characters (CJK ideographs, kana, hangul, full-width
//                 forms, emoji planes), kNarrowAdvance * S for every other character; a bold
//                 style widens each advance by kBoldWiden
//   line height   kLineHeight * S; lines after the first add kLineHeight * S * lineSpacing
// Lines break at "\n"; wrapped text also breaks after a space (U+0020) and between wide
// characters, and inside a word that is wider than the line. A no-break space (U+00A0) measures
// as a space but never breaks. Spaces ending a wrapped line do not count in its width.
// Rich-text tags (<b>, <i>, <color=..>, <size=..> and their closings) are not measured when
// rich text is on; <b> widens what it encloses as bold does. With glyph metrics, the bold widening
// (kBoldWiden * S per glyph) is added to the glyph's advance, and kerning between two glyphs of a
// line is added to the second; the line height is the face's.

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine::UI {

// Advances and line height of a typeface at a size, in the units of the font size (pixels).
class GlyphMetrics {
public:
    virtual ~GlyphMetrics() = default;
    virtual float Advance(char32_t cp, float size) const = 0;
    virtual float Kerning(char32_t left, char32_t right, float size) const = 0;
    virtual float LineHeight(float size) const = 0;
};

class TextMetrics {
public:
    static constexpr float kNarrowAdvance = 0.5f;
    static constexpr float kWideAdvance = 1.0f;
    static constexpr float kBoldWiden = 0.05f;
    static constexpr float kLineHeight = 1.15f;

    // A character laid out: x of its left edge from its line's start, its line, and the colour
    // of the innermost <color=#RRGGBB> or <color=#RRGGBBAA> tag around it (0xRRGGBBAA; 0 outside
    // any, and inside a tag of another colour form, which keeps the colour around it).
    struct PlacedGlyph {
        char32_t cp;
        float x;
        float advance;
        int line;
        uint32_t colour = 0;
    };

    struct Settings {
        int fontSize = 14;
        bool bold = false;
        bool richText = true;
        float lineSpacing = 1;
        float wrapWidth = 0;                   // <= 0: no wrapping
        const GlyphMetrics* glyphs = nullptr;  // null: the simple rule
    };

    static bool IsWide(char32_t cp);
    // The widths of the laid-out lines.
    static std::vector<float> LineWidths(std::string_view text, const Settings& s);
    // Every character on its line (tags left out), and the lines' widths, as LineWidths breaks
    // them. Spaces that hang off a wrapped line belong to no line and are not listed.
    static void Place(std::string_view text, const Settings& s, std::vector<PlacedGlyph>& glyphs,
                      std::vector<float>& lineWidths);
    static float PreferredWidth(std::string_view text, const Settings& s);
    static float PreferredHeight(std::string_view text, const Settings& s);
    static float HeightOfLines(int lines, const Settings& s);
};

}  // namespace Engine::UI
