#pragma once
// Renderer: the base of what draws in the world rather than on a canvas (sprites, meshes). A
// renderer sorts by (its sorting layer's value in the SortingLayer table, sortingOrder), in one
// queue with the canvases that a camera shows (see DrawOrder.h). It draws while enabled on an
// active object.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"

#include <string>

namespace Engine {

class Renderer : public Component {
public:
    int sortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }
    int sortingLayerID() const { return m_SortingLayerID; }
    void SetSortingLayerID(int id);  // an id not in the table is refused with a console error
    std::string sortingLayerName() const;
    void SetSortingLayerName(std::string name);  // an unknown name logs and selects "Default"

    bool isVisible() const;

private:
    int m_SortingOrder = 0;
    int m_SortingLayerID = 0;
};

ENGINE_DECLARE_ABSTRACT_COMPONENT(Renderer);

// MeshRenderer: a renderer of a mesh the engine does not model (a skeleton's, a model's); it
// takes part in sorting only.
class MeshRenderer : public Renderer {};

ENGINE_DECLARE_COMPONENT(MeshRenderer);

}  // namespace Engine
