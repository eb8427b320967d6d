/*
 * Schedules the whole start-up sequence in one go, as independent delays counted from the moment
 * of opening. OnInit prepares the canvas groups that the later fades need, OnOpen resets the
 * picture and queues the steps, and At binds each step to the component's life. The steps share
 * only the component's part references, which they look up when they run. Their order rests on the
 * delay values alone, so changing one time means checking its neighbours.
 */
#include "src/widgets/UILoadingAnim.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "src/core/EventManager.h"
#include "src/core/FrameworkSlots.h"
#include "src/core/SysEventId.h"
#include "src/widgets/WidgetTweens.h"

namespace Quarn {

ENGINE_COMPONENT(UILoadingAnim, ENGINE_BASE(UIAnimBase), ENGINE_FIELD(whiteMask), ENGINE_FIELD(jianbianMask),
                 ENGINE_FIELD(roleAnim1), ENGINE_FIELD(roleAnim2), ENGINE_FIELD(logo), ENGINE_FIELD(otherUI));

namespace W = WidgetTweens;

namespace {
void Show(Engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

// Shows the part at alpha 0 and fades it in over 2 s.
void FadeIn(Engine::Transform* part) {
    if (!part) return;
    part->gameObject()->SetActive(true);
    // A part without a canvas group appears at full strength at once.
    if (auto* group = part->GetComponent<Engine::CanvasGroup>()) {
        group->SetAlpha(0);
        W::Fade(*group, 1, 2);
    }
}
}  // namespace

void UILoadingAnim::OnInit() {
    if (Engine::GameObject* overlay = Engine::GameObject::Find("LoadUI")) Engine::Object::Destroy(overlay);
    // Added here once rather than at each open; FadeIn relies on finding them.
    if (logo) logo->gameObject()->AddComponent<Engine::CanvasGroup>();
    for (auto& part : otherUI)
        if (part) part->gameObject()->AddComponent<Engine::CanvasGroup>();
}

// The step receives the component as an argument instead of capturing it. Dereferencing self needs
// no test because the delay ends with its owner.
void UILoadingAnim::At(float seconds, std::function<void(UILoadingAnim&)> step) {
    Engine::Ref<UILoadingAnim> self(this);
    Delay(seconds, Engine::Ref<Engine::Object>(self), [self, step = std::move(step)] { step(*self.Get()); });
}

void UILoadingAnim::OnOpen() {
    // An earlier run leaves roleAnim2, the logo and the other parts visible, so each open hides
    // them again.
    Show(jianbianMask.Get(), false);
    Show(roleAnim1.Get(), false);
    Show(roleAnim2.Get(), false);
    if (logo) Show(logo->gameObject(), false);
    for (auto& part : otherUI)
        if (part) Show(part->gameObject(), false);
    if (whiteMask) whiteMask->SetAlpha(1);

    // The inner lambda copies its target and time, since it runs long after this call, and tests
    // the mask only then.
    auto fadeMask = [](float to, float seconds) {
        return [to, seconds](UILoadingAnim& a) {
            if (a.whiteMask) W::Fade(*a.whiteMask.Get(), to, seconds);
        };
    };
    At(0, fadeMask(0, 1));
    At(0.1f, [](UILoadingAnim& a) {
        Show(a.roleAnim1.Get(), true);
        // The character's UI skeleton starts over from its data.
        if (Engine::GameObject* role = a.roleAnim1.Get()) {
            if (auto* skeleton = role->GetComponent<Engine::SkeletonGraphic>())
                skeleton->Initialize(true);
            else
                Engine::Console::Warning("\"{}\" has no UI skeleton component; nothing starts over", role->name());
        }
    });
    // The fade ends at 2.5 + 0.6 = 3.1 s, so the exchange of characters at 3.1 happens behind a
    // fully white mask. Lengthening this fade without moving that step would let the exchange
    // show.
    At(2.5f, fadeMask(1, 0.6f));
    At(3.1f, [](UILoadingAnim& a) {
        Show(a.jianbianMask.Get(), true);
        Show(a.roleAnim1.Get(), false);
        Show(a.roleAnim2.Get(), true);
    });
    // The mask is clear again at 4.1 s, just as the logo begins to appear.
    At(3.1f, fadeMask(0, 1));
    At(4.1f, [](UILoadingAnim& a) { FadeIn(a.logo.Get()); });
    At(5.1f, [](UILoadingAnim& a) {
        for (auto& part : a.otherUI) FadeIn(part.Get());
    });
    // The event goes out before the fades are over: the logo's ends at 6.1 s and that of the other
    // parts at 7.1 s.
    At(5.5f, [](UILoadingAnim&) {
        if (Framework.Event) Framework.Event->CommonEvent.Dispatch(SysEventId::LoadAnimOver);
    });
}

}  // namespace Quarn
