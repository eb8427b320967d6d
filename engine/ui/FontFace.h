#pragma once
// FontFace: a typeface read from a font file (TrueType, OpenType or a collection's first face)
// that measures texts with its own glyph metrics:
//   advance       the glyph's unhinted horizontal advance, scaled from font units to the size
//   kerning       the face's kerning-table adjustment between two glyphs (0 without a table)
//   line height   the face's line spacing (ascender - descender + line gap), scaled to the size
// A character the face has no glyph for measures as the face's missing glyph. Advances are cached
// by code point in font units, so one face serves every size. Main thread only.

#include "engine/ui/TextMetrics.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine::UI {

class FontFace final : public GlyphMetrics {
public:
    // Null, with error set, when the bytes are not a font FreeType can read.
    static std::shared_ptr<FontFace> FromBytes(std::vector<uint8_t> bytes, std::string& error);
    static std::shared_ptr<FontFace> FromFile(const std::filesystem::path& path, std::string& error);
    ~FontFace() override;
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    float Advance(char32_t cp, float size) const override;
    float Kerning(char32_t left, char32_t right, float size) const override;
    float LineHeight(float size) const override;
    bool HasGlyph(char32_t cp) const;
    const std::string& familyName() const { return m_Family; }

private:
    struct Impl;
    explicit FontFace(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_Impl;
    std::string m_Family;
};

// Lets the catalog load Engine::Font assets from font files (the font's face set); an address the
// catalog refuses, or bytes that are no font, end the load as failed.
void RegisterFontLoader();

}  // namespace Engine::UI
