#pragma once
// Object layers: 32 numbered layers, some of them named. The built-in names are 0 "Default",
// 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water" and 5 "UI"; layers 8 to 31 take names from
// the game (SetLayerName). A GameObject's layer is its number; cameras and raycasters filter on
// masks of bits (1 << layer).

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

class LayerMask {
public:
    static constexpr int kLayerCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kUI = 5;
    static constexpr uint32_t kEverything = 0xFFFFFFFFu;

    // The number of a named layer, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // The name of a layer, or "" when it has none (or is out of range).
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);

    // Names a user layer (8..31); an empty name clears it. Built-in layers cannot be renamed:
    // refused with a console error, as is a name already taken by another layer.
    static bool SetLayerName(int layer, std::string_view name);
    // Built-in names only again.
    static void Reset();
};

}  // namespace Engine
