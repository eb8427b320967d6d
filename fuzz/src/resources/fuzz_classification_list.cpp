// Classification lists from outside: read, then walk every classification's key tree (cycles and
// deep nesting must end).
#include "engine/core/Console.h"
#include "src/resources/AddressableManager.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        Engine::Console::SetEcho(false);
        return true;
    }();
    (void)once;
    auto table = Quarn::Classification::ParseTable(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    Quarn::AddressableManager::AllFilesJson = table;
    if (table && table->size() < 64)
        for (const auto& [name, c] : *table) {
            auto keys = Quarn::AddressableManager::GetAllKeys(name);
            (void)keys;
        }
    Quarn::AddressableManager::AllFilesJson.reset();
    return 0;
}
