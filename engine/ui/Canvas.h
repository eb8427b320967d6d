#pragma once
// Canvas: the root of a UI tree. A root canvas (no canvas above it) in a screen-space mode
// covers the screen: its RectTransform's rect is the screen size divided by scaleFactor. The
// scale factor comes from a CanvasScaler on the same object when there is one (computed on
// demand), else from SetScaleFactor. sortingOrder is the canvas's own order value.

#include "engine/core/Component.h"

#include <string>

namespace Engine {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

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
    void SetSortingLayerID(int id) { m_SortingLayerID = id; }
    const std::string& sortingLayerName() const { return m_SortingLayerName; }
    void SetSortingLayerName(std::string name) { m_SortingLayerName = std::move(name); }

    // The canvas's size in screen pixels (root screen-space canvases: the screen).
    float pixelWidth() const;
    float pixelHeight() const;

private:
    Canvas* ParentCanvas() const;

    RenderMode m_RenderMode = RenderMode::ScreenSpaceOverlay;
    float m_ScaleFactor = 1;
    bool m_OverrideSorting = false;
    int m_SortingOrder = 0;
    int m_SortingLayerID = 0;
    std::string m_SortingLayerName = "Default";
};

}  // namespace Engine
