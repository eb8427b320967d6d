/*
 * Reads a typeface from memory with FreeType and measures characters with it. Every face is built
 * in FromBytes: FromFile and the catalog loader both hand it their bytes. Advance, Kerning and
 * HasGlyph share one glyph cache that fills on first use, even through const calls. The cache
 * holds font units, and a size enters only in the final multiplication.
 */
#include "engine/ui/FontFace.h"

#include "engine/content/Catalog.h"
#include "engine/ui/Font.h"

#include <fstream>
#include <iterator>
#include <unordered_map>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

namespace Engine::UI {
namespace {
struct LibraryDone {
    void operator()(FT_Library lib) const { FT_Done_FreeType(lib); }
};
struct FaceDone {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
struct GlyphEntry {
    FT_UInt index;
    FT_Fixed advance;  // font units
};
}  // namespace

struct FontFace::Impl {
    std::vector<uint8_t> bytes;  // FreeType reads the face from these for its whole life
    std::unique_ptr<FT_LibraryRec_, LibraryDone> library;
    std::unique_ptr<FT_FaceRec_, FaceDone> face;  // declared after library: released before it
    float unitsPerEm = 1;
    mutable std::unordered_map<char32_t, GlyphEntry> glyphs;

    // Looks a character up once and keeps the answer. One the face lacks gets index 0, the missing
    // glyph, and is cached the same way. The reference stays good as the map grows, because
    // unordered_map does not move its elements.
    const GlyphEntry& Glyph(char32_t cp) const {
        auto it = glyphs.find(cp);
        if (it != glyphs.end()) return it->second;
        GlyphEntry e{FT_Get_Char_Index(face.get(), cp), 0};
        // FT_LOAD_NO_SCALE gives the advance in font units, so no size has to be set on the face
        // first. A failed call counts as width 0.
        if (FT_Get_Advance(face.get(), e.index, FT_LOAD_NO_SCALE, &e.advance) != 0) e.advance = 0;
        return glyphs.emplace(cp, e).first->second;
    }
};

FontFace::FontFace(std::unique_ptr<Impl> impl) : m_Impl(std::move(impl)) {
    // FreeType leaves family_name null when the font has none; m_Family then stays empty.
    if (const char* family = m_Impl->face->family_name) m_Family = family;
}

FontFace::~FontFace() = default;

std::shared_ptr<FontFace> FontFace::FromBytes(std::vector<uint8_t> bytes, std::string& error) {
    auto impl = std::make_unique<Impl>();
    // The bytes must be in their final place before the face is opened, since FreeType keeps
    // reading them there. On the early returns below, impl frees whatever it holds by then.
    impl->bytes = std::move(bytes);
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        error = "the font engine did not start";
        return nullptr;
    }
    impl->library.reset(lib);
    FT_Face face = nullptr;
    if (impl->bytes.empty() ||
        FT_New_Memory_Face(lib, impl->bytes.data(), static_cast<FT_Long>(impl->bytes.size()), 0, &face) != 0) {
        error = "not a readable font";
        return nullptr;
    }
    impl->face.reset(face);
    // A bitmap-only font has no outlines to scale, and a zero units_per_EM would become the
    // divisor in Advance, Kerning and LineHeight.
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        error = "not a scalable font";
        return nullptr;
    }
    impl->unitsPerEm = static_cast<float>(face->units_per_EM);
    // The constructor is private, which rules out make_shared.
    return std::shared_ptr<FontFace>(new FontFace(std::move(impl)));
}

std::shared_ptr<FontFace> FontFace::FromFile(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read font file " + path.string();
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromBytes(std::move(bytes), error);
}

float FontFace::Advance(char32_t cp, float size) const {
    // With 2048 units per em, an advance of 1024 at size 32 gives 1024 * 32 / 2048 = 16.
    return static_cast<float>(m_Impl->Glyph(cp).advance) * size / m_Impl->unitsPerEm;
}

float FontFace::Kerning(char32_t left, char32_t right, float size) const {
    FT_Face face = m_Impl->face.get();
    if (!FT_HAS_KERNING(face)) return 0;
    FT_Vector k{0, 0};
    // Unscaled kerning is in font units like the advances, so the same scaling applies; a negative
    // x pulls the pair together.
    if (FT_Get_Kerning(face, m_Impl->Glyph(left).index, m_Impl->Glyph(right).index, FT_KERNING_UNSCALED, &k) != 0)
        return 0;
    return static_cast<float>(k.x) * size / m_Impl->unitsPerEm;
}

float FontFace::LineHeight(float size) const {
    return static_cast<float>(m_Impl->face->height) * size / m_Impl->unitsPerEm;
}

bool FontFace::HasGlyph(char32_t cp) const {
    return m_Impl->Glyph(cp).index != 0;
}

void RegisterFontLoader() {
    Catalog::RegisterLoader<Font>(
        [](const std::string& address, std::vector<uint8_t>&& bytes, std::string& error) -> std::shared_ptr<Font> {
            std::string why;
            auto face = FontFace::FromBytes(std::move(bytes), why);
            if (!face) {
                // The reason comes first, as in "not a readable font: " and then the address.
                error = why + ": " + address;
                return nullptr;
            }
            auto font = std::make_shared<Font>(address, std::vector<std::string>{face->familyName()});
            font->face = std::move(face);
            return font;
        });
}

}  // namespace Engine::UI
