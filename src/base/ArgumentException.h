#pragma once
// An argument a caller passed is not allowed (too many format arguments, a bad combination).
// Indices and lengths out of range raise Quarn::ArgumentOutOfRangeException instead.

#include <stdexcept>

namespace Quarn {

class ArgumentException : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

}  // namespace Quarn
