#pragma once
// HostException: the one base of the exceptions the host's own code raises (streams, codecs,
// the JSON serializer, argument checks, state machines), so a caller that hands errors on (the
// script bridge) has one type to catch. Each carries the message callers and scripts see.
//
// Errors are logged or thrown, never both: code that throws leaves the logging to whoever catches,
// and whoever catches and does not rethrow logs.

#include <stdexcept>

namespace Quarn {

class HostException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Quarn
