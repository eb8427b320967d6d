#pragma once
// Errors raised by the codecs. Each carries the message callers and scripts see.

#include "src/base/HostException.h"

#include <string>

// A zlib stream that is not valid: bad header, corrupt deflate data, wrong checksum, or cut short.
class ZlibException : public Quarn::HostException {
public:
    using Quarn::HostException::HostException;
};

// Text that is not valid Base64 (the runtime's format error).
class Base64FormatException : public Quarn::HostException {
public:
    using Quarn::HostException::HostException;
};

// A failure of XXTEAUtil's Base64 helpers, with their fixed message prefix.
class Base64HelperException : public Quarn::HostException {
public:
    using Quarn::HostException::HostException;
};
