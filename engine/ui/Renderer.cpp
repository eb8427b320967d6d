/*
 * Registers the renderer components and resolves their sorting layer, which is stored as an id and
 * exposed as a property by name. Both setters check against the SortingLayer table, but they treat
 * a miss differently.
 */
#include "engine/ui/Renderer.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/ui/SortingLayer.h"

namespace Engine {

ENGINE_ABSTRACT_COMPONENT(Renderer, ENGINE_PROPERTY("sortingOrder", sortingOrder, SetSortingOrder),
                          ENGINE_PROPERTY("sortingLayerName", sortingLayerName, SetSortingLayerName));
ENGINE_COMPONENT(MeshRenderer, ENGINE_BASE(Renderer));

void Renderer::SetSortingLayerID(int id) {
    if (!SortingLayer::IsValid(id)) {
        // The previous layer stays in place after a refused id.
        Console::Error("Renderer {}: no sorting layer has the id {}", name(), id);
        return;
    }
    m_SortingLayerID = id;
}

std::string Renderer::sortingLayerName() const {
    return SortingLayer::IDToName(m_SortingLayerID);
}

void Renderer::SetSortingLayerName(std::string layerName) {
    int id = SortingLayer::NameToID(layerName);
    // A negative id means the name was not found. Unlike the id setter, this replaces the current
    // layer.
    if (id < 0) {
        Console::Error("Renderer {}: no sorting layer is named \"{}\"; \"Default\" is used", name(), layerName);
        id = SortingLayer::kDefaultId;
    }
    m_SortingLayerID = id;
}

bool Renderer::isVisible() const {
    // The object is checked for null before its active state is read.
    return enabled() && gameObject() && gameObject()->activeInHierarchy();
}

}  // namespace Engine
