#pragma once
// UIClickEffect: the touch effect at the finger, the player-action event and the idle flag.
// At creation it takes its child "ui_dianji" as the effect object (Name) and claims it
// (ClickEffectClaim.h: no other click effect restarts that object while this component lives).
// Every frame: when a finger touches and no touch was in progress, it stamps lastClickTime
// (real time since start-up), dispatches PlayerAction (0) on the common event bus when the
// framework's event manager exists, plays the effect at the first touch's screen position and
// marks the touch in progress; when no finger touches, the touch ends. Further fingers of the
// same touch add nothing. isLevelState (one for the class) is true while 300 s (FreeTime) or more
// of real time have passed since the last new touch, false before the first touch; every
// instance writes it each frame, so the game is meant to have one.
// PlayEffect(x, y, z): the screen point through UICamera (without a camera the point is taken as
// it is) to a world point; the effect object is deactivated, moved there and activated again,
// which restarts it. Without the effect object, or when another owner holds it, nothing shows.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Camera.h"

namespace Quarn {

class UIClickEffect : public Engine::Component {
public:
    static constexpr int32_t FreeTime = 300;
    static inline bool isLevelState = false;

    Engine::Ref<Engine::Camera> UICamera;
    Engine::Ref<Engine::GameObject> Name;

    void PlayEffect(float x, float y, float z);

    float lastClickTime = 0;
    bool isTouched = false;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};
ENGINE_DECLARE_COMPONENT(UIClickEffect);

}  // namespace Quarn
