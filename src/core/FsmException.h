#pragma once
// Raised by a state machine asked for something it cannot do (a change to an index without a
// state, a parameter read or written as another type). Scripts see it as an error.

#include <stdexcept>
#include <string>

namespace Quarn {

class FsmException : public std::runtime_error {
public:
    explicit FsmException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Quarn
