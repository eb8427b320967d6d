// Server replies read by the script host's JSON value tree (GetRetValue, GetJsonData).
#include "src/script/JsonData.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace {
void Walk(const Quarn::JsonData& v, int budget) {
    if (budget <= 0) return;
    (void)v.ToJson();
    for (const auto& key : v.Keys())
        if (auto m = v.Get(key)) Walk(*m, budget - 1);
    for (int32_t i = 0; i < v.Count(); ++i)
        if (auto item = v.Get(i)) Walk(*item, budget - 1);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        auto doc = Quarn::JsonData::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
        Walk(*doc, 8);
    } catch (const std::invalid_argument&) {
        // text that is not JSON, or nested too deep: refused
    }
    return 0;
}
