// Reads arbitrary text as a font preset table, then looks up every name it kept.
#include "engine/core/Console.h"
#include "engine/ui/FontPresetTable.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Engine::Console::SetEcho(false), true);
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto table = Engine::UI::FontPresetTable::Parse(text, "fuzz.txt");
    size_t pos = 0;
    while (pos < text.size()) {
        // Every piece of the input between separators is tried as a name. Two separators in a row
        // give an empty piece, so the empty name is looked up too.
        size_t end = text.find_first_of(" \t\n", pos);
        if (end == std::string_view::npos) end = text.size();
        if (const auto* preset = table.Find(text.substr(pos, end - pos)))
            if (preset->size < 1 || preset->size > Engine::UI::FontPresetTable::kMaxSize) __builtin_trap();
        // Steps over the separator; after the last piece this passes the end and stops the loop.
        pos = end + 1;
    }
    return 0;
}
