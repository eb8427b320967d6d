#pragma once
// The sorting-layer table: named layers in draw order, each with a unique id. "Default" (id 0)
// always exists; the game defines the others (Define, in draw order, appended after the ones
// already there). Canvases and renderers draw by (layer value, sorting order): a layer later in
// the table draws on top of an earlier one whatever their orders.

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class SortingLayer {
public:
    static constexpr int kDefaultId = 0;

    // Appends a layer after the existing ones; returns its id (the existing id when the name is
    // already there). An empty name is refused (-1) with a console error.
    static int Define(std::string_view name);

    // Id of a named layer, or -1.
    static int NameToID(std::string_view name);
    // Name of a layer id, or "" when no layer has it.
    static std::string IDToName(int id);
    // Position of the layer in draw order (0 for "Default" before anything is defined), or 0
    // for an unknown id.
    static int GetLayerValueFromID(int id);
    static int GetLayerValueFromName(std::string_view name);
    static bool IsValid(int id);

    // The names in draw order.
    static std::vector<std::string> layers();

    // Only "Default" again.
    static void Reset();
};

}  // namespace Engine
