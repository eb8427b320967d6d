/*
 * Sizes a character to the screen height, then at an open plays its first animation and starts two
 * independent timers, one for the idle loop and one for the zoom back. The base scale read at
 * initialisation feeds both the enlarged size and the size returned to.
 */
#include "src/widgets/UIMainPanelAnim.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Screen.h"
#include "src/widgets/WidgetTweens.h"

namespace Quarn {

ENGINE_COMPONENT(UIMainPanelAnim, ENGINE_BASE(UIAnimBase), ENGINE_FIELD(roleAnim), ENGINE_FIELD(roleSize),
                 ENGINE_FIELD(heightSize), ENGINE_FIELD(delayTime), ENGINE_FIELD(delayTime2), ENGINE_FIELD(duration));

namespace W = WidgetTweens;

void UIMainPanelAnim::OnInit() {
    // The double divisor keeps the fraction, and the result replaces any registered value even
    // without a character.
    heightSize = static_cast<float>(Engine::Screen::height() / 1920.0);
    if (!roleAnim) return;
    Engine::Transform* role = roleAnim->transform();
    baseScale = role->localScale();
    role->SetLocalScale(baseScale * heightSize * roleSize);
}

void UIMainPanelAnim::OnOpen() {
    if (WaitForLoading()) return;
    controller = std::make_shared<Extension::SkeletonGraphicHelper>(roleAnim.Get());
    controller->PlayAnimation("action", false, 1);
    // An older idle timer would otherwise reach the new controller and cut its "action" short.
    W::Stop(t1);
    W::Stop(t2);
    Engine::Ref<UIMainPanelAnim> self(this);
    const Engine::Ref<Engine::Object> owner(self);
    t1 = Delay(delayTime, owner, [self] {
        if (auto& c = self->controller) c->PlayAnimation("idle", true, 1);
    });
    t2 = Delay(delayTime2, owner, [self] {
        UIMainPanelAnim* a = self.Get();
        // With base 1, heightSize 1.21875 and roleSize 1.5, the scale goes from 1.828125 to
        // 1.21875.
        if (a->roleAnim) W::ScaleTo(*a->roleAnim->transform(), a->baseScale * a->heightSize, a->duration);
    });
}

}  // namespace Quarn
