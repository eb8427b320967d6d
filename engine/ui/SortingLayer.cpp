/*
 * Keeps one table of named layers for the whole program. A layer's index in the vector is its draw
 * value, while its id is a separate handle handed out by a counter.
 */
#include "engine/ui/SortingLayer.h"

#include "engine/core/Console.h"

namespace Engine {
namespace {
struct Entry {
    int id;
    std::string name;
};
struct Table {
    std::vector<Entry> layers{{SortingLayer::kDefaultId, "Default"}};
    int nextId = 1;
};
Table& GetTable() {
    // Built on first use, so it also works during static initialisation elsewhere.
    static Table table;
    return table;
}
}  // namespace

int SortingLayer::Define(std::string_view name) {
    if (name.empty()) {
        Console::Error("SortingLayer: a layer needs a name");
        return -1;
    }
    // A repeated name keeps its first place in the draw order.
    if (int id = NameToID(name); id >= 0) return id;
    auto& t = GetTable();
    t.layers.push_back({t.nextId, std::string(name)});
    return t.nextId++;
}

int SortingLayer::NameToID(std::string_view name) {
    for (auto& e : GetTable().layers)
        if (e.name == name) return e.id;
    return -1;
}

std::string SortingLayer::IDToName(int id) {
    for (auto& e : GetTable().layers)
        if (e.id == id) return e.name;
    return {};
}

int SortingLayer::GetLayerValueFromID(int id) {
    auto& layers = GetTable().layers;
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i].id == id) return static_cast<int>(i);
    // The same value as "Default" has; IsValid tells an unknown id apart. Unknown names arrive
    // here as -1.
    return 0;
}

int SortingLayer::GetLayerValueFromName(std::string_view name) {
    return GetLayerValueFromID(NameToID(name));
}

bool SortingLayer::IsValid(int id) {
    for (auto& e : GetTable().layers)
        if (e.id == id) return true;
    return false;
}

std::vector<std::string> SortingLayer::layers() {
    std::vector<std::string> out;
    for (auto& e : GetTable().layers) out.push_back(e.name);
    return out;
}

void SortingLayer::Reset() {
    // The counter restarts too, so an id kept from before may later denote another layer.
    GetTable() = Table{};
}

}  // namespace Engine
