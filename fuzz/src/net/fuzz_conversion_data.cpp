// Conversion data handed over by the attribution SDK, turned into a map of texts.
#include "engine/net/AttributionSdk.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto map = Engine::AttributionSdk::ConversionDataToMap(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const auto& [k, v] : map) (void)(k.size() + v.size());
    return 0;
}
