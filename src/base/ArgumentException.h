#pragma once
// An argument a caller passed is not allowed (too many format arguments, a bad combination).
// Indices and lengths out of range raise Quarn::ArgumentOutOfRangeException instead.

#include "src/base/HostException.h"

namespace Quarn {

class ArgumentException : public HostException {
public:
    using HostException::HostException;
};

}  // namespace Quarn
