#pragma once
// PositionArear: the range allowed for a map's pivot, in world units (MapWin).

namespace Quarn {

struct PositionArear {
    float minX = 0;
    float maxX = 0;
    float minY = 0;
    float maxY = 0;
};

}  // namespace Quarn
