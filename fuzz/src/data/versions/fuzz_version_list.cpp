// The version list from outside bytes: inflated and read, or read as already inflated.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Console.h"
#include "src/base/codec/CodecExceptions.h"
#include "src/data/versions/VersionFileReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Console::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    std::string version;
    // No exception is accepted from this read, unlike the inflating one below.
    auto list = VersionFileReader::ReadInflated(bytes, version);
    size_t total = 0;
    // Adding up the lengths visits each entry kept; the total itself is not checked.
    for (const auto& e : list) total += e.AssetBundleName.size() + e.MD5.size();
    (void)total;
    // Bytes that do not inflate may end in ZlibException; any other exception escapes and stops
    // the fuzzer.
    try {
        (void)VersionFileReader::Read(bytes, version);
    } catch (const ZlibException&) {
    }
    return 0;
}
