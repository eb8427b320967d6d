#pragma once
// Graphics: blits between render textures (null: the screen) into the RenderLog, and what the
// platform supports. A blit with a material runs one pass of its shader; without one it copies.
// The destination's size is the blit's size (the screen's for the screen).

#include "engine/ui/Material.h"
#include "engine/ui/RenderTexture.h"

namespace Engine {

class Graphics {
public:
    static void Blit(const RenderTexture* source, const RenderTexture* dest);
    static void Blit(const RenderTexture* source, const RenderTexture* dest, const Material* material, int pass);

    static bool supportsImageEffects();
    static void SetSupportsImageEffects(bool supported);  // tests and platforms without them
};

// The interface of components that process the picture of the camera they sit on, after it has
// rendered: source is what it rendered, the effect writes dest (null: the screen).
class IPostRender {
public:
    virtual void OnRenderImage(RenderTexture* source, RenderTexture* dest) = 0;

protected:
    ~IPostRender() = default;
};

}  // namespace Engine
