#pragma once
// Font: a typeface texts are set in. A font loaded from a font file (RegisterFontLoader,
// FontFace.h) carries its face and texts in it measure with its glyph metrics; a font without a
// face (a name only) measures with the simple rule of TextMetrics.

#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

namespace UI {
class FontFace;
}

class Font : public Object {
public:
    Font() = default;
    explicit Font(std::string name, std::vector<std::string> fontNames = {})
        : Object(std::move(name)), fontNames(std::move(fontNames)) {}

    std::vector<std::string> fontNames;
    std::shared_ptr<const UI::FontFace> face;
};

}  // namespace Engine
