/*
 * Marks the vertices of the graphic beside the effect dirty when the effect is switched on or off;
 * without a graphic on the object nothing happens.
 */
#include "engine/ui/BaseMeshEffect.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace Engine::UI {

ENGINE_ABSTRACT_COMPONENT(BaseMeshEffect);

Graphic* BaseMeshEffect::graphic() const {
    return GetComponent<Graphic>();
}

void BaseMeshEffect::OnEnable() {
    if (auto* g = graphic()) g->SetVerticesDirty();
}

void BaseMeshEffect::OnDisable() {
    if (auto* g = graphic()) g->SetVerticesDirty();
}

}  // namespace Engine::UI
