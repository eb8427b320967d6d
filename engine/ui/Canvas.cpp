/*
 * Works out what a canvas takes from the canvases above it: scale, sorting, event camera and
 * visibility. Each answer comes from a fresh walk up the Transform parents through ParentCanvas(),
 * so reparenting needs no notification, and the cost grows with depth. Scale and event camera come
 * from the root, sorting from the nearest canvas that overrides it or else the root, and
 * visibility needs the whole chain enabled.
 */
#include "engine/ui/Canvas.h"

#include "engine/content/ComponentRegistry.h"

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SortingLayer.h"
#include "engine/ui/UiComponents.h"  // registers every toolkit component where canvases are linked

namespace Engine {

// sortingLayerID and sortingLayerName write the same field, so the one set last wins.
ENGINE_COMPONENT(Canvas, ENGINE_PROPERTY("renderMode", renderMode, SetRenderMode),
                 ENGINE_PROPERTY("overrideSorting", overrideSorting, SetOverrideSorting),
                 ENGINE_PROPERTY("sortingOrder", sortingOrder, SetSortingOrder),
                 ENGINE_PROPERTY("sortingLayerID", sortingLayerID, SetSortingLayerID),
                 ENGINE_PROPERTY("sortingLayerName", sortingLayerName, SetSortingLayerName),
                 ENGINE_PROPERTY("planeDistance", planeDistance, SetPlaneDistance),
                 ENGINE_PROPERTY("worldCamera", worldCameraRef, SetWorldCameraRef));

Canvas* Canvas::ParentCanvas() const {
    const Transform* t = transform();
    // Starting at the parent keeps a canvas from finding itself, which would make rootCanvas()
    // loop for ever.
    for (const Transform* p = t ? t->parent() : nullptr; p; p = p->parent())
        if (auto* c = p->gameObject()->GetComponent<Canvas>()) return c;
    return nullptr;
}

bool Canvas::isRootCanvas() const {
    return ParentCanvas() == nullptr;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* c = this;
    while (Canvas* p = c->ParentCanvas()) c = p;
    return const_cast<Canvas*>(c);
}

float Canvas::scaleFactor() const {
    // A nested canvas's own scaler and stored factor are ignored; the root's factor covers the
    // whole tree.
    if (!isRootCanvas()) return rootCanvas()->scaleFactor();
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled()) return scaler->ComputeScaleFactor();
    return m_ScaleFactor;
}

void Canvas::SetScaleFactor(float f) {
    // Zero, negative and NaN values fail this test and leave the old factor in place.
    if (f > 0) m_ScaleFactor = f;
}

float Canvas::pixelWidth() const {
    if (isRootCanvas() && m_RenderMode != RenderMode::WorldSpace) return static_cast<float>(Screen::width());
    auto* rt = dynamic_cast<RectTransform*>(transform());
    // A nested rect 200 units wide at scale 1.5 covers 300 pixels.
    return rt ? rt->rect().width * scaleFactor() : 0;
}

float Canvas::pixelHeight() const {
    if (isRootCanvas() && m_RenderMode != RenderMode::WorldSpace) return static_cast<float>(Screen::height());
    auto* rt = dynamic_cast<RectTransform*>(transform());
    return rt ? rt->rect().height * scaleFactor() : 0;
}

void Canvas::SetSortingLayerID(int id) {
    if (!SortingLayer::IsValid(id)) {
        Console::Error("Canvas {}: no sorting layer has the id {}", name(), id);
        return;
    }
    m_SortingLayerID = id;
}

std::string Canvas::sortingLayerName() const {
    return SortingLayer::IDToName(m_SortingLayerID);
}

void Canvas::SetSortingLayerName(std::string layerName) {
    int id = SortingLayer::NameToID(layerName);
    if (id < 0) {
        Console::Error("Canvas {}: no sorting layer is named \"{}\"; \"Default\" is used", name(), layerName);
        id = SortingLayer::kDefaultId;
    }
    m_SortingLayerID = id;
}

Camera* Canvas::worldCamera() const {
    return m_WorldCamera.Get();
}

void Canvas::SetWorldCamera(Camera* camera) {
    m_WorldCamera = Ref<Camera>(camera);
}

const Canvas* Canvas::sortingCanvas() const {
    const Canvas* c = this;
    // With root A, plain B below it and overriding C below that, C sorts by itself while B sorts
    // by A.
    while (!c->m_OverrideSorting) {
        const Canvas* p = c->ParentCanvas();
        if (!p) break;
        c = p;
    }
    return c;
}

int Canvas::renderLayerValue() const {
    return SortingLayer::GetLayerValueFromID(sortingCanvas()->m_SortingLayerID);
}

int Canvas::renderOrder() const {
    return sortingCanvas()->m_SortingOrder;
}

Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    switch (root->m_RenderMode) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera:
            return root->worldCamera();
        case RenderMode::WorldSpace:
            // Camera::main() can be null too, so callers must handle a null camera even in world
            // space.
            return root->worldCamera() ? root->worldCamera() : Camera::main();
    }
    return nullptr;
}

bool Canvas::isVisible() const {
    if (!gameObject() || !gameObject()->activeInHierarchy()) return false;
    // Only this canvas's object is tested for activity, but the enabled flag of each canvas up to
    // the root counts.
    for (const Canvas* c = this; c; c = c->ParentCanvas())
        if (!c->enabled()) return false;
    return true;
}

}  // namespace Engine
