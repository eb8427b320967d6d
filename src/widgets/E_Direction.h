#pragma once
// The scrolling direction of the recycled lists.

namespace Quarn {

enum class E_Direction { Horizontal = 0, Vertical = 1 };

}  // namespace Quarn
