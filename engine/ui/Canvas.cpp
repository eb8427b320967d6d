#include "engine/ui/Canvas.h"

#include "engine/content/ComponentRegistry.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

ENGINE_COMPONENT(Canvas, ENGINE_PROPERTY("renderMode", renderMode, SetRenderMode),
                 ENGINE_PROPERTY("overrideSorting", overrideSorting, SetOverrideSorting),
                 ENGINE_PROPERTY("sortingOrder", sortingOrder, SetSortingOrder),
                 ENGINE_PROPERTY("sortingLayerID", sortingLayerID, SetSortingLayerID),
                 ENGINE_PROPERTY("sortingLayerName", sortingLayerName, SetSortingLayerName));

Canvas* Canvas::ParentCanvas() const {
    const Transform* t = transform();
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
    if (!isRootCanvas()) return rootCanvas()->scaleFactor();
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled()) return scaler->ComputeScaleFactor();
    return m_ScaleFactor;
}

void Canvas::SetScaleFactor(float f) {
    if (f > 0) m_ScaleFactor = f;
}

float Canvas::pixelWidth() const {
    if (isRootCanvas() && m_RenderMode != RenderMode::WorldSpace) return static_cast<float>(Screen::width());
    auto* rt = dynamic_cast<RectTransform*>(transform());
    return rt ? rt->rect().width * scaleFactor() : 0;
}

float Canvas::pixelHeight() const {
    if (isRootCanvas() && m_RenderMode != RenderMode::WorldSpace) return static_cast<float>(Screen::height());
    auto* rt = dynamic_cast<RectTransform*>(transform());
    return rt ? rt->rect().height * scaleFactor() : 0;
}

}  // namespace Engine
