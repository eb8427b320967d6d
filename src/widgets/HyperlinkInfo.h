#pragma once
// The links HyperlinkText found: where a link's characters lie in the text's vertices
// (startIndex up to endIndex, four vertices a character), its target, and the rectangles of its
// characters in the text's local coordinates, measured at each mesh build.

#include <cstdint>
#include <string>
#include <vector>

namespace Quarn {

struct ClickAreas {
    float xMin = 0, xMax = 0, yMin = 0, yMax = 0;
};

struct HyperlinkInfo {
    int32_t startIndex = 0;
    int32_t endIndex = 0;
    std::string linkUrl;
    std::vector<ClickAreas> clickAreas;
};

}  // namespace Quarn
