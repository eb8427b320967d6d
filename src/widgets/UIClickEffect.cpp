/*
 * Polls touch input each frame, turns the start of a touch into an event and an effect, and
 * derives an idle flag from the time since then. Awake claims the effect object, PlayEffect
 * restarts it under that claim, and OnDestroy gives the claim back.
 */
#include "src/widgets/UIClickEffect.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "src/core/EventManager.h"
#include "src/core/FrameworkSlots.h"
#include "src/core/SysEventId.h"
#include "src/ui/ClickEffectClaim.h"

namespace Quarn {

ENGINE_COMPONENT(UIClickEffect, ENGINE_FIELD(UICamera));

void UIClickEffect::Awake() {
    Engine::Transform* effect = transform()->Find("ui_dianji");
    Name = Engine::Ref<Engine::GameObject>(effect ? effect->gameObject() : nullptr);
    if (Name) ClickEffectClaim::Claim(*Name.Get(), *this);
}

void UIClickEffect::OnDestroy() {
    if (Name) ClickEffectClaim::Release(*Name.Get(), *this);
}

void UIClickEffect::Update() {
    const float now = Engine::Time::realtimeSinceStartup();
    // isTouched holds until the count is 0: counts of 1, 2, 1, 0, 1 over five frames start a touch
    // on the first and the fifth.
    if (Engine::Input::touchCount() > 0 && !isTouched) {
        lastClickTime = now;
        if (Framework.Event) Framework.Event->CommonEvent.Dispatch(SysEventId::PlayerAction);
        const Engine::Vector2 at = Engine::Input::GetTouch(0).position;
        PlayEffect(at.x, at.y, 0);
        isTouched = true;
    } else if (Engine::Input::touchCount() == 0) {
        isTouched = false;
    }
    // A lastClickTime of 0 stands for no touch yet. After a touch at 20 s the flag turns true from
    // 320 s on, and a new touch clears it in the same frame.
    isLevelState = lastClickTime > 0 && now - lastClickTime >= FreeTime;
}

void UIClickEffect::PlayEffect(float x, float y, float z) {
    if (!Name) return;
    const Engine::Vector3 screen{x, y, z};
    const Engine::Vector3 world = UICamera ? UICamera->ScreenToWorldPoint(screen) : screen;
    ClickEffectClaim::RestartClickEffect(*Name.Get(), *this, world);
}

}  // namespace Quarn
