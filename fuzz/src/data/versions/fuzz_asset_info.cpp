// The asset catalogue from outside bytes: inflated and read, or read as already inflated.
#include <cstddef>
#include <cstdint>

#include "engine/core/Console.h"
#include "src/base/codec/CodecExceptions.h"
#include "src/data/versions/AssetInfoReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Console::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    // Stands outside the try block below, so an exception of any kind from this read ends the run
    // as a failure.
    auto catalogue = AssetInfoReader::ReadInflated(bytes);
    for (const auto& [category, byName] : catalogue) {
        // The category is a number taken from the input; the reader must have dropped undefined
        // ones before they reach the map.
        if (!IsDefinedAssetCategory(static_cast<int>(category))) __builtin_trap();
        for (const auto& [name, entity] : byName)
            if (entity.DependsAssetList)
                for (const auto& d : *entity.DependsAssetList)
                    if (!IsDefinedAssetCategory(static_cast<int>(d.Category))) __builtin_trap();
    }
    // The same bytes now take the inflating path, where ZlibException is the accepted answer to a
    // bad stream.
    try {
        (void)AssetInfoReader::Read(bytes);
    } catch (const ZlibException&) {
    }
    return 0;
}
