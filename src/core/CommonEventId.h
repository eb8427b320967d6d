#pragma once
// Ids raised and handled by the scripts. RegComplete shares 1001 with
// SysEventId::LoadDataTableComplete on the same bus: a handler of one receives the other.

#include <cstdint>

namespace Quarn {

class CommonEventId {
public:
    static constexpr uint16_t RegComplete = 1001;
};

}  // namespace Quarn
