// Catalog files from outside: parse, then write what was kept and read that back the same.
#include "engine/content/CatalogFile.h"
#include "engine/core/Console.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        Engine::Console::SetEcho(false);
        return true;
    }();
    (void)once;
    Engine::CatalogData parsed;
    if (!Engine::CatalogFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz", parsed))
        return 0;
    Engine::CatalogData again;
    if (!Engine::CatalogFile::Parse(Engine::CatalogFile::Write(parsed), "fuzz", again) ||
        again.entries.size() != parsed.entries.size() || again.units.size() != parsed.units.size())
        std::abort();
    return 0;
}
