#pragma once
// ScreenAdaptation: a form whose ScaleImage shrinks by 1 / k at start on screens taller than the
// 1920-pixel reference (k = screen height / 1920), its z scale set to 1.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/GameObject.h"
#include "src/ui/UIFormBase.h"

namespace Quarn {

class ScreenAdaptation : public UIFormBase {
public:
    Engine::Ref<Engine::GameObject> ScaleImage;

protected:
    void Start() override;
};
ENGINE_DECLARE_COMPONENT(ScreenAdaptation);

}  // namespace Quarn
