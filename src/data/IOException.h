#pragma once
// A file operation that failed for a reason other than a missing file (IOUtil).

#include <stdexcept>

class IOException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
