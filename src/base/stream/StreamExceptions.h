#pragma once
// Errors raised by the byte streams. Each carries the message callers and scripts see.

#include "src/base/HostException.h"

#include <string>

namespace Quarn {

// A value cannot be encoded in the stream's format (a string too long for its 16-bit count).
class InvalidCastException : public HostException {
public:
    using HostException::HostException;
};

// The stream cannot do this (grow a fixed stream, write a read-only one).
class NotSupportedException : public HostException {
public:
    using HostException::HostException;
};

// An offset, count or position outside what the call allows.
class ArgumentOutOfRangeException : public HostException {
public:
    using HostException::HostException;
};

// A seek before the start of the stream.
class IOException : public HostException {
public:
    using HostException::HostException;
};

// The stream was disposed.
class ObjectDisposedException : public HostException {
public:
    using HostException::HostException;
};

}  // namespace Quarn
