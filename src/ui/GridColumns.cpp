/*
 * Computes, without any layout state, how many cells fit a width and the gap that spreads them
 * from edge to edge.
 */
#include "src/ui/GridColumns.h"

#include <cmath>

namespace Quarn {

std::optional<GridColumns> FitGridColumns(float width, float cellWidth, float minSpaceX) {
    if (!std::isfinite(width) || !std::isfinite(cellWidth) || !std::isfinite(minSpaceX) || !(cellWidth > 0) ||
        !(width > 0))
        return std::nullopt;
    const double columns = std::floor(static_cast<double>(width) / cellWidth);
    // At least three columns keeps n - 2 at 1 or more; the upper bound keeps the cast to int in
    // range.
    if (columns < 3 || columns > 1e6) return std::nullopt;
    int n = static_cast<int>(columns);
    float spacing = (width - cellWidth * static_cast<float>(n)) / static_cast<float>(n - 1);
    // With width 600, cells of 100 and minimum 5, six columns leave a gap of 0, so five are used
    // with (600 - 500) / 4 = 25.
    if (spacing < minSpaceX) {
        spacing = (width - cellWidth * static_cast<float>(n - 1)) / static_cast<float>(n - 2);
        n -= 1;
    }
    return GridColumns{n, spacing};
}

}  // namespace Quarn
