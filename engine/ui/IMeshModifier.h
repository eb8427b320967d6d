#pragma once
// IMeshModifier: a component that reworks the mesh of the graphic on its object. When a graphic
// rebuilds (Graphic.h), it fills a VertexHelper with its own shape and then hands it to every
// component of its object that is an IMeshModifier, in component order, whether enabled or not:
// each modifier decides itself whether it acts (BaseMeshEffect acts only while active).

namespace Engine::UI {

class VertexHelper;

class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& vh) = 0;
};

}  // namespace Engine::UI
