/*
 * Checks text measuring and font loading against FreeType itself. A Text is given either a real
 * face or a font with only a name, and its preferred size, line count and line widths are compared
 * with Reference, which adds up the same glyphs directly, or with the simple per-character rule.
 * The last test loads fonts through the catalog and from raw bytes, including broken ones.
 */
#include "engine/content/Catalog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/CatalogTestRoot.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <string>

using namespace Engine;
using namespace Engine::UI;

namespace {
// Installed by scripts/install-deps.sh.
const char* const kCjkFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
// Must be a font with a kerning table that FreeType can read, which the wrapping test asserts.
const char* const kKernedFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A failed load is reported but does not stop the test: the font then comes back without a face.
std::shared_ptr<Font> LoadFont(const char* path) {
    std::string error;
    auto face = FontFace::FromFile(path, error);
    EXPECT_TRUE(face) << error << " (scripts/install-deps.sh installs the fonts)";
    auto font = std::make_shared<Font>("test");
    font->face = face;
    return font;
}

// FreeType's own measure of one unwrapped line: unhinted advances at the pixel size plus the
// kerning of each pair, stepping by code point; and the face's line height at that size.
struct Reference {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    explicit Reference(const char* path) {
        EXPECT_EQ(FT_Init_FreeType(&lib), 0);
        EXPECT_EQ(FT_New_Face(lib, path, 0, &face), 0);
    }
    ~Reference() {
        // The face belongs to the library, so it goes first.
        if (face) FT_Done_Face(face);
        FT_Done_FreeType(lib);
    }
    double Width(const std::u32string& text, int size) const {
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
        double width = 0;
        // Glyph index 0 stands for "no previous glyph", so the first character of the line gets no
        // kerning.
        FT_UInt previous = 0;
        for (char32_t cp : text) {
            FT_UInt index = FT_Get_Char_Index(face, cp);
            if (previous && FT_HAS_KERNING(face)) {
                FT_Vector k;
                FT_Get_Kerning(face, previous, index, FT_KERNING_UNFITTED, &k);
                // Unfitted kerning comes in 1/64 pixel, while the linear advance below comes in
                // 1/65536 pixel, hence the two divisors.
                width += k.x / 64.0;
            }
            FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING);
            width += face->glyph->linearHoriAdvance / 65536.0;
            previous = index;
        }
        return width;
    }
    double LineHeight(int size) const {
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
        return face->size->metrics.height / 64.0;
    }
};

Text* MakeText(std::shared_ptr<Font> font, int size) {
    auto* go = GameObject::CreateWith<RectTransform>("T");
    auto* text = go->AddComponent<Text>();
    text->SetFont(std::move(font));
    text->SetFontSize(size);
    // Without wrapping, the preferred width is that of the whole line. Tests that need wrapping
    // switch it on themselves.
    text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    return text;
}
}  // namespace

TEST(FontFace, PreferredSizesFollowTheFontsGlyphsAndTheSimpleRuleWithoutAFace) {
    TestWorld world;
    Reference ref(kCjkFont);
    Text* real = MakeText(LoadFont(kCjkFont), 32);
    Text* simple = MakeText(std::make_shared<Font>("name only"), 32);
    // The rule gives a narrow character half the font size and a wide one all of it. "Level 10 关卡
    // かな" has 10 narrow, spaces included, and 4 wide: 160 + 128 = 288.
    struct Case {
        const char* utf8;
        std::u32string cps;
        float simpleWidth;  // 16 per narrow, 32 per wide character
    } cases[] = {
        {"Hello, World", U"Hello, World", 12 * 16},
        {"你好世界，欢迎光临", U"你好世界，欢迎光临", 9 * 32},
        {"Level 10 关卡 \xE3\x81\x8B\xE3\x81\xAA", U"Level 10 关卡 かな", 10 * 16 + 4 * 32},
        {"\xF0\xA0\x80\x80x", U"\U00020000x", 32 + 16},  // outside the BMP: one code point
    };
    for (const auto& c : cases) {
        real->SetText(c.utf8);
        simple->SetText(c.utf8);
        const double expected = ref.Width(c.cps, 32);
        EXPECT_NEAR(real->preferredWidth(), expected, 1e-3 * expected) << c.utf8;
        EXPECT_NEAR(real->PreferredWidthOf(c.utf8), expected, 1e-3 * expected) << c.utf8;
        EXPECT_NEAR(simple->preferredWidth(), c.simpleWidth, 1e-3f) << c.utf8;
    }
    // The real advances differ from the rule's, so the glyphs are what was measured.
    real->SetText("iiii");
    // The rule would give 64, so a result under 56 cannot have come from it.
    EXPECT_LT(real->preferredWidth(), 4 * 16 - 8);

    const double line = ref.LineHeight(32);
    real->SetText("a");
    EXPECT_NEAR(real->preferredHeight(), line, 1.0);
    real->SetLineSpacing(2);
    real->SetText("a\n你");
    // The first line counts once and the second is scaled by the spacing of 2, which makes three
    // line heights in all.
    EXPECT_NEAR(real->preferredHeight(), 3 * line, 3.0);
    simple->SetText("a\n你");
    // No spacing was set on this one: two lines of 1.15 times 32 make 73.6.
    EXPECT_NEAR(simple->preferredHeight(), 2 * 1.15f * 32, 1e-3f);
}

TEST(FontFace, WrapsAtTheRealWidthsAndKernsOnlyWithinALine) {
    TestWorld world;
    Reference ref(kKernedFont);
    // Without kerning data the comparisons below would prove nothing about pairs.
    ASSERT_TRUE(FT_HAS_KERNING(ref.face));
    Text* text = MakeText(LoadFont(kKernedFont), 40);
    text->SetText("AVAVAV");
    const double kerned = ref.Width(U"AVAVAV", 40);
    EXPECT_NEAR(text->preferredWidth(), kerned, 1e-3 * kerned);
    // Six separate advances are more than a pixel wider than the kerned string, so the match above
    // shows that kerning was applied.
    EXPECT_LT(kerned, 3 * ref.Width(U"A", 40) + 3 * ref.Width(U"V", 40) - 1);

    // Wrapped between CJK characters at the width of exactly two of them.
    Reference cjk(kCjkFont);
    Text* wrapped = MakeText(LoadFont(kCjkFont), 20);
    wrapped->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    auto* rt = wrapped->rectTransform();
    // The extra 0.01 keeps float rounding from pushing the second character to the next line. Five
    // characters at two a line make three lines.
    rt->SetSizeDelta({static_cast<float>(cjk.Width(U"你好", 20)) + 0.01f, 100});
    wrapped->SetText("你好世界欢");
    EXPECT_EQ(wrapped->lineCount(), 3);
    // A word break: "AV AV" wrapped to the width of one "AV" gives two lines of kerned width.
    text->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    text->rectTransform()->SetSizeDelta({static_cast<float>(ref.Width(U"AV", 40)) + 0.01f, 100});
    text->SetText("AV AV");
    auto s = TextMetrics::Settings{40, false, true, 1, text->rectTransform()->rect().width, text->font()->face.get()};
    // Each line measures as a bare "AV", so the space at the break adds neither width nor kerning.
    for (float w : TextMetrics::LineWidths("AV AV", s)) EXPECT_NEAR(w, ref.Width(U"AV", 40), 1e-2);
    EXPECT_EQ(text->lineCount(), 2);
}

TEST(FontFace, FontsLoadThroughTheCatalogAndBadFilesFail) {
    TestWorld world;
    // Needed before the loads below, since it is what lets the catalog produce a Font.
    RegisterFontLoader();
    CatalogTestRoot content;
    content.Write("Assets/Download/Font/Cjk.ttc", FileBytes::Read(kCjkFont));
    content.Write("Assets/Download/Font/Broken.ttf", "not a font at all");
    content.Write("Assets/Download/Font/Empty.ttf", "");

    auto good = Catalog::LoadAsset<Font>("Assets/Download/Font/Cjk.ttc");
    ASSERT_TRUE(good.Result()) << good.ErrorText();
    ASSERT_TRUE(good.Result()->face);
    EXPECT_TRUE(good.Result()->face->HasGlyph(U'字'));
    EXPECT_FALSE(good.Result()->fontNames.empty());
    Catalog::Release(good);

    // Garbage, an empty file, an absent file and a path that leaves the content root must all end
    // as a failed handle with no result.
    for (const char* address : {"Assets/Download/Font/Broken.ttf", "Assets/Download/Font/Empty.ttf",
                                "Assets/Download/Font/Missing.ttf", "../outside.ttf"}) {
        auto h = Catalog::LoadAsset<Font>(address);
        EXPECT_EQ(h.Status(), AsyncOperationStatus::Failed) << address;
        EXPECT_FALSE(h.Result()) << address;
    }
    std::string error;
    // The first 200 bytes are a real font's beginning without the rest, so a plausible start alone
    // must not be accepted.
    std::string head = FileBytes::Read(kKernedFont).substr(0, 200);
    EXPECT_FALSE(FontFace::FromBytes({head.begin(), head.end()}, error));
    EXPECT_FALSE(error.empty());
}
