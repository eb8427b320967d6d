#pragma once
// The index of a sprite sheet: a JSON file beside the image, at the image's address followed by
// ".sheet" ("Assets/UI/Icons.png" -> "Assets/UI/Icons.png.sheet"), naming its rectangles:
//
//   { "sprites": [ { "name": "coin", "x": 0, "y": 0, "width": 32, "height": 32,
//                    "pivotX": 0.5, "pivotY": 0.5 } ] }
//
// x and y are pixels from the image's top left; the pivot is optional (centre). A sprite without
// a name, with a rectangle that is empty or not inside the image, or with non-integer values is
// skipped with a console error; the others are kept in file order. Text that is not an index
// (bad JSON, no "sprites" array) is one console error and no sprites.

#include "engine/core/MathTypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct SpriteRect {
    std::string name;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
};

class SpriteSheetIndex {
public:
    static constexpr const char* kSuffix = ".sheet";

    static bool Parse(std::string_view json, int imageWidth, int imageHeight, std::string_view source,
                      std::vector<SpriteRect>& out);
};

}  // namespace Engine
