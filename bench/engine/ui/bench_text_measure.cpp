// The preferred width of a 200-character CJK line with the real font's metrics, against
// FreeType's own loops over the same glyphs (loading each glyph, and reading advances only), and
// the simple rule beside them.
#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <string>

#include "engine/text/Utf.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/TextMetrics.h"

namespace {

using namespace Engine::UI;

// The benchmarks that need this font skip with an error when it cannot be opened; the simple rule
// runs without it. The file is a collection, and the FreeType side opens the face at index 0.
const char* const kFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr int kSize = 32;

std::u32string Line() {
    const std::u32string pool =
        U"天地玄黄宇宙洪荒日月盈昃辰宿列张寒来暑往秋收冬藏闰余成岁律吕调阳云腾致雨露结为霜金生丽水玉出昆冈";
    std::u32string line;
    while (line.size() < 200) line += pool;
    // The pool holds 48 characters, so the loop stops at 240 after five rounds and this cuts the
    // line to 200. Each element is a whole code point, so the cut cannot split a character.
    line.resize(200);
    return line;
}

// TextMetrics takes UTF-8 while the FreeType loops walk code points. These characters take three
// bytes each, so the 200 become 600 bytes.
std::string Utf8(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) Engine::Text::AppendUtf8(out, c);
    return out;
}

struct FreeType {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    FreeType() {
        FT_Init_FreeType(&lib);
        FT_New_Face(lib, kFont, 0, &face);
        // A width of 0 means the same as the height, giving 32 by 32 pixels, the size TextMetrics
        // is given.
        if (face) FT_Set_Pixel_Sizes(face, 0, kSize);
    }
    ~FreeType() {
        // The face goes first, since closing the library also frees the faces still open in it.
        if (face) FT_Done_Face(face);
        FT_Done_FreeType(lib);
    }
};

void BM_TextMetricsWithFontFace(benchmark::State& state) {
    std::string error;
    auto face = FontFace::FromFile(kFont, error);
    if (!face) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::string text = Utf8(Line());
    TextMetrics::Settings s;
    s.fontSize = kSize;
    s.glyphs = face.get();
    for (auto _ : state) benchmark::DoNotOptimize(TextMetrics::PreferredWidth(text, s));
}
BENCHMARK(BM_TextMetricsWithFontFace);

void BM_TextMetricsSimpleRule(benchmark::State& state) {
    const std::string text = Utf8(Line());
    TextMetrics::Settings s;
    s.fontSize = kSize;
    for (auto _ : state) benchmark::DoNotOptimize(TextMetrics::PreferredWidth(text, s));
}
BENCHMARK(BM_TextMetricsSimpleRule);

void BM_FreeTypeLoadGlyphLoop(benchmark::State& state) {
    FreeType ft;
    if (!ft.face) {
        state.SkipWithError("no font");
        return;
    }
    const std::u32string line = Line();
    for (auto _ : state) {
        double width = 0;
        // Index 0 is FreeType's missing glyph, so it doubles as "nothing before this one" and no
        // kerning is asked for.
        FT_UInt previous = 0;
        for (char32_t cp : line) {
            FT_UInt index = FT_Get_Char_Index(ft.face, cp);
            if (previous && FT_HAS_KERNING(ft.face)) {
                FT_Vector k;
                FT_Get_Kerning(ft.face, previous, index, FT_KERNING_UNFITTED, &k);
                // Unfitted kerning comes in 1/64 pixel: a k.x of -32 narrows the line by half a
                // pixel.
                width += k.x / 64.0;
            }
            FT_Load_Glyph(ft.face, index, FT_LOAD_NO_HINTING);
            // The linear advance is 16.16 fixed point, so 2097152 is 32 pixels. Each load
            // overwrites the face's single glyph slot, so it is read before the next one.
            width += ft.face->glyph->linearHoriAdvance / 65536.0;
            previous = index;
        }
        benchmark::DoNotOptimize(width);
    }
}
BENCHMARK(BM_FreeTypeLoadGlyphLoop);

void BM_FreeTypeAdvanceLoop(benchmark::State& state) {
    FreeType ft;
    if (!ft.face) {
        state.SkipWithError("no font");
        return;
    }
    const std::u32string line = Line();
    for (auto _ : state) {
        FT_Fixed width = 0;
        for (char32_t cp : line) {
            FT_Fixed advance = 0;
            FT_Get_Advance(ft.face, FT_Get_Char_Index(ft.face, cp), FT_LOAD_NO_HINTING, &advance);
            // The sum stays in 16.16 units: 200 advances of 32 pixels make 419430400, which fits
            // even a 32-bit FT_Fixed. Kerning is left out here.
            width += advance;
        }
        benchmark::DoNotOptimize(width);
    }
}
BENCHMARK(BM_FreeTypeAdvanceLoop);

}  // namespace
