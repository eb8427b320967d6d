/*
 * Holds the one table of layer names that all callers share and translates between names, numbers
 * and bit masks. Lookups read the table on each call, so a rename shows in the next one.
 */
#include "engine/ui/LayerMask.h"

#include "engine/core/Console.h"

#include <array>

namespace Engine {
namespace {
constexpr int kFirstUserLayer = 8;

std::array<std::string, LayerMask::kLayerCount> BuiltInNames() {
    std::array<std::string, LayerMask::kLayerCount> n{};
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    // Layers 3, 6 and 7 stay nameless, and SetLayerName refuses them too.
    n[4] = "Water";
    n[5] = "UI";
    return n;
}

std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names = BuiltInNames();
    return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Nameless layers hold empty strings, so an empty name would otherwise match the first of
    // them.
    if (name.empty()) return -1;
    auto& names = Names();
    for (int i = 0; i < kLayerCount; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[static_cast<size_t>(layer)];
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    // Unknown names add no bit. With the built-in names, "Default" and "UI" give 1 | 32 = 33.
    for (auto n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
    return mask;
}

bool LayerMask::SetLayerName(int layer, std::string_view name) {
    if (layer < kFirstUserLayer || layer >= kLayerCount) {
        Console::Error("LayerMask: layer {} is not a user layer (8 to 31); not renamed", layer);
        return false;
    }
    // A layer may be given its own name again, and an empty name is never taken, so it clears the
    // layer's name.
    int taken = NameToLayer(name);
    if (taken >= 0 && taken != layer) {
        Console::Error("LayerMask: the name \"{}\" is already layer {}", name, taken);
        return false;
    }
    Names()[static_cast<size_t>(layer)] = std::string(name);
    return true;
}

void LayerMask::Reset() {
    Names() = BuiltInNames();
}

}  // namespace Engine
