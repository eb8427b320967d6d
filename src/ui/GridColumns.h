#pragma once
// The column count and horizontal spacing that fit cells of cellWidth into width, the spacing at
// least minSpaceX: n = floor(width / cellWidth) columns spaced (width - cellWidth * n) / (n - 1);
// when that spacing is below minSpaceX, one column fewer, spaced
// (width - cellWidth * (n - 1)) / (n - 2). Nothing when fewer than three columns fit (the
// spacing would divide by zero or less) or the sizes are not positive finite numbers: the grid
// is then left as it is, and its owner logs why.

#include <optional>

namespace Quarn {

struct GridColumns {
    int count = 0;
    float spacing = 0;
};

std::optional<GridColumns> FitGridColumns(float width, float cellWidth, float minSpaceX);

}  // namespace Quarn
