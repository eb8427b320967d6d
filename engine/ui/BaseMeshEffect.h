#pragma once
// BaseMeshEffect: the base of mesh effects, components beside a graphic that rework its mesh at
// each rebuild (IMeshModifier.h). Enabling or disabling the effect asks the graphic to rebuild;
// an effect acts only while IsActive (enabled, on an active object).

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/ui/IMeshModifier.h"

namespace Engine::UI {

class Graphic;

class BaseMeshEffect : public Component, public IMeshModifier {
public:
    // The graphic on the same object; null when there is none.
    Graphic* graphic() const;
    bool IsActive() const { return isActiveAndEnabled(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

ENGINE_DECLARE_ABSTRACT_COMPONENT(BaseMeshEffect);

}  // namespace Engine::UI
