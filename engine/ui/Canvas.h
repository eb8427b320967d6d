#pragma once
// Canvas: the root of a UI tree. A root canvas (no canvas above it) in a screen-space mode
// covers the screen: its RectTransform's rect is the screen size divided by scaleFactor. The
// scale factor comes from a CanvasScaler on the same object when there is one (computed on
// demand), else from SetScaleFactor. sortingOrder is the canvas's own order value.
//
// Sorting: a root canvas, or a nested one with overrideSorting, sorts itself by (sorting layer's
// value in the SortingLayer table, sortingOrder); any other nested canvas sorts with the canvas
// above it (sortingCanvas()). Overlay canvases draw above camera and world canvases. Inside one
// sorting canvas, graphics draw in hierarchy order. A disabled Canvas hides everything below it,
// nested canvases included. Orders are ints: 0..65535 and beyond are kept as given.
//
// Screen-space canvases keep their Transform where the scene put it: a screen point maps into
// the root canvas's rect (screen / scaleFactor, lower-left corner at the rect's minimum) and from
// there through the Transforms (see RectTransformUtility).

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Camera.h"

#include <string>

namespace Engine {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// Vertex channels beyond position, colour and uv0 that the canvas hands its shaders (flags).
enum class AdditionalCanvasShaderChannels {
    None = 0,
    TexCoord1 = 1,
    TexCoord2 = 2,
    TexCoord3 = 4,
    Normal = 8,
    Tangent = 16
};
constexpr AdditionalCanvasShaderChannels operator|(AdditionalCanvasShaderChannels a, AdditionalCanvasShaderChannels b) {
    return static_cast<AdditionalCanvasShaderChannels>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr AdditionalCanvasShaderChannels operator&(AdditionalCanvasShaderChannels a, AdditionalCanvasShaderChannels b) {
    return static_cast<AdditionalCanvasShaderChannels>(static_cast<int>(a) & static_cast<int>(b));
}

class Canvas : public Component {
public:
    RenderMode renderMode() const { return m_RenderMode; }
    void SetRenderMode(RenderMode m) { m_RenderMode = m; }

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;  // itself when it is the root

    float scaleFactor() const;
    void SetScaleFactor(float f);

    bool overrideSorting() const { return m_OverrideSorting; }
    void SetOverrideSorting(bool v) { m_OverrideSorting = v; }
    int sortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }
    int sortingLayerID() const { return m_SortingLayerID; }
    void SetSortingLayerID(int id);  // an id not in the table is refused with a console error
    std::string sortingLayerName() const;
    void SetSortingLayerName(std::string name);  // an unknown name logs and selects "Default"

    // The camera of ScreenSpaceCamera and WorldSpace canvases.
    Camera* worldCamera() const;
    void SetWorldCamera(Camera* camera);
    float planeDistance() const { return m_PlaneDistance; }
    void SetPlaneDistance(float d) { m_PlaneDistance = d; }

    // The canvas whose layer and order this one sorts by (itself when root or overriding).
    const Canvas* sortingCanvas() const;
    // The sort of sortingCanvas(): its layer's value and its order.
    int renderLayerValue() const;
    int renderOrder() const;
    // The camera that sees this canvas for input: none for overlay (and camera mode without a
    // camera), the world camera or else Camera::main() for world space.
    Camera* eventCamera() const;
    // False when this canvas or one above it is disabled or its object inactive.
    bool isVisible() const;

    // The canvas's size in screen pixels (root screen-space canvases: the screen).
    float pixelWidth() const;
    float pixelHeight() const;

    AdditionalCanvasShaderChannels additionalShaderChannels() const { return m_ShaderChannels; }
    void SetAdditionalShaderChannels(AdditionalCanvasShaderChannels c) { m_ShaderChannels = c; }

    // The camera as a handle (files keep a reference to it).
    Ref<Camera> worldCameraRef() const { return m_WorldCamera; }
    void SetWorldCameraRef(Ref<Camera> camera) { m_WorldCamera = std::move(camera); }

private:
    Canvas* ParentCanvas() const;

    RenderMode m_RenderMode = RenderMode::ScreenSpaceOverlay;
    float m_ScaleFactor = 1;
    bool m_OverrideSorting = false;
    int m_SortingOrder = 0;
    int m_SortingLayerID = 0;
    float m_PlaneDistance = 100;
    Ref<Camera> m_WorldCamera;
    AdditionalCanvasShaderChannels m_ShaderChannels = AdditionalCanvasShaderChannels::None;
};
ENGINE_DECLARE_COMPONENT(Canvas);

}  // namespace Engine
