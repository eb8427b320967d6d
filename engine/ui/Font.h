#pragma once
// Font: a typeface texts are set in. The engine measures every font with the metric of
// TextMetrics, so a font is its name (and the family names it stands for) until glyph-exact
// measuring is needed.

#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace Engine {

class Font : public Object {
public:
    Font() = default;
    explicit Font(std::string name, std::vector<std::string> fontNames = {})
        : Object(std::move(name)), fontNames(std::move(fontNames)) {}

    std::vector<std::string> fontNames;
};

}  // namespace Engine
