#pragma once
// Raised by a state machine asked for something it cannot do (a change to an index without a
// state, a parameter read or written as another type). Scripts see it as an error.

#include "src/base/HostException.h"

#include <string>

namespace Quarn {

class FsmException : public HostException {
public:
    explicit FsmException(const std::string& message) : HostException(message) {}
};

}  // namespace Quarn
