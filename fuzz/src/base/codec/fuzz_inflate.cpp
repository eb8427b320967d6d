// The inflater on outside bytes: a whole stream or a ZlibException, and what inflates packs back.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "src/base/codec/CodecExceptions.h"
#include "src/base/codec/ZlibHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> inflated;
    try {
        inflated = ZlibHelper::DeCompressBytes(std::span<const uint8_t>(data, size));
    } catch (const ZlibException&) {
        return 0;
    }
    if (ZlibHelper::DeCompressBytes(ZlibHelper::CompressBytes(inflated, 1)) != inflated) __builtin_trap();
    return 0;
}
