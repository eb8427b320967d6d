/*
 * Places a rectangle each frame at its stored rest position plus a scaled gravity offset. The sum
 * starts from the rest position, not the current one, so offsets never add up over frames.
 */
#include "src/widgets/GyroUI.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace Quarn {

ENGINE_COMPONENT(GyroUI, ENGINE_FIELD(maxValue), ENGINE_FIELD(maxValue2), ENGINE_FIELD(speed));

void GyroUI::Awake() {
    rect = Engine::Ref<Engine::RectTransform>(dynamic_cast<Engine::RectTransform*>(transform()));
    mManager = GyroManager::gyroManager;
    if (auto* r = rect.Get()) {
        defaultValueX = r->anchoredPosition().x;
        defaultValueY = r->anchoredPosition().y;
    }
}

void GyroUI::SetDefaultValue(float x, float y) {
    defaultValueX = x;
    defaultValueY = y;
    if (auto* r = rect.Get()) r->SetAnchoredPosition({x, y});
}

void GyroUI::Update() {
    auto* r = rect.Get();
    if (!r) return;
    if (mManager.IsNull()) mManager = GyroManager::gyroManager;
    const GyroManager* m = mManager.Get();
    if (!m) {
        r->SetAnchoredPosition({defaultValueX, defaultValueY});
        return;
    }
    // With a rest x of 10, maxValue 80 and m->x 0.5, the object lands at 10 + 40 = 50.
    r->SetAnchoredPosition({defaultValueX + m->x * maxValue, defaultValueY + m->z * maxValue2});
}

}  // namespace Quarn
