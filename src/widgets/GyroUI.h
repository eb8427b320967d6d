#pragma once
// GyroUI: shifts its UI object from a rest position by the gravity GyroManager publishes, with no
// smoothing: each frame its anchored position is (rest x + x * maxValue, rest y + z * maxValue2).
// speed is kept for scripts and moves nothing. It keeps the manager that existed at its creation;
// created before any manager, it stays at its rest position and looks for one each frame.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "src/widgets/GyroManager.h"

namespace Quarn {

class GyroUI : public Engine::Component {
public:
    float maxValue = 80;
    float maxValue2 = 80;
    float speed = 80;

    // The new rest position; the object moves there at once when it has a rectangle.
    void SetDefaultValue(float x, float y);

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Ref<Engine::RectTransform> rect;
    Engine::Ref<GyroManager> mManager;
    float defaultValueX = 0;
    float defaultValueY = 0;
};

ENGINE_DECLARE_COMPONENT(GyroUI);

}  // namespace Quarn
