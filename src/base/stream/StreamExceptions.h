#pragma once
// Errors raised by the byte streams. Each carries the message callers and scripts see.

#include <stdexcept>
#include <string>

namespace Quarn {

// A value cannot be encoded in the stream's format (a string too long for its 16-bit count).
class InvalidCastException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The stream cannot do this (grow a fixed stream, write a read-only one).
class NotSupportedException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An offset, count or position outside what the call allows.
class ArgumentOutOfRangeException : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// A seek before the start of the stream.
class IOException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The stream was disposed.
class ObjectDisposedException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Quarn
