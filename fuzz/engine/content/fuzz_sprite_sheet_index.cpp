// Sprite-sheet indexes from outside: every rectangle kept lies inside the image.
#include "engine/content/SpriteSheetIndex.h"
#include "engine/core/Console.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        Engine::Console::SetEcho(false);
        return true;
    }();
    (void)once;
    std::vector<Engine::SpriteRect> rects;
    // The image size given here, 64 by 32, must match the bounds tested in the loop below.
    Engine::SpriteSheetIndex::Parse(std::string_view(reinterpret_cast<const char*>(data), size), 64, 32, "fuzz", rects);
    // Touching the far edge is allowed: x 60 with width 4 ends at 64 and passes, while width 5
    // ends at 65 and aborts.
    for (const auto& r : rects)
        if (r.name.empty() || r.rect.x < 0 || r.rect.y < 0 || r.rect.xMax() > 64 || r.rect.yMax() > 32) std::abort();
    return 0;
}
