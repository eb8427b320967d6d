/*
 * Builds the single-byte calls on the virtual block Read and Write, and supplies the shared bounds
 * check.
 */
#include "src/base/stream/Stream.h"

#include "src/base/stream/StreamExceptions.h"

int32_t Stream::ReadByte() {
    uint8_t b = 0;
    return Read(std::span<uint8_t>(&b, 1), 0, 1) == 1 ? b : -1;
}

void Stream::WriteByte(uint8_t value) {
    Write(std::span<const uint8_t>(&value, 1), 0, 1);
}

void Stream::CheckRange(size_t size, int32_t offset, int32_t count) {
    // The sum is taken in 64 bits, so it cannot wrap.
    if (offset < 0 || count < 0 || static_cast<uint64_t>(offset) + static_cast<uint64_t>(count) > size)
        throw Quarn::ArgumentOutOfRangeException("Offset and length were out of bounds for the buffer.");
}
