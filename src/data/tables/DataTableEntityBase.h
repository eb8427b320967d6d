#pragma once
// Base of every table row: the row's key.

#include <cstdint>

namespace Quarn {

class DataTableEntityBase {
public:
    virtual ~DataTableEntityBase() = default;
    int32_t Id = 0;
};

}  // namespace Quarn
