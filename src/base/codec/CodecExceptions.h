#pragma once
// Errors raised by the codecs. Each carries the message callers and scripts see.

#include <stdexcept>
#include <string>

// A zlib stream that is not valid: bad header, corrupt deflate data, wrong checksum, or cut short.
class ZlibException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Text that is not valid Base64 (the runtime's format error).
class Base64FormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A failure of XXTEAUtil's Base64 helpers, with their fixed message prefix.
class Base64HelperException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
