// The start-up sheet and skeleton indexes come from downloaded content: any text must give an
// index (possibly empty) without a crash.
#include "engine/core/Console.h"
#include "src/entry/ProcedurePreload.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Engine::Console::SetEnabled(false), true);
    (void)quiet;
    const auto index =
        Quarn::ParsePreloadIndex(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    for (const auto& [name, address] : index)
        if (name.size() + address.size() > size) __builtin_trap();
    return 0;
}
