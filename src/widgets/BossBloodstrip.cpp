/*
 * Animates a stacked health display towards a target that is worked out in advance. ChangeHP
 * settles the final bar count and fill at once, and OnUpdate then walks the shown count and fill
 * there over the following frames. ChangeHP starts from nowBlood and targetCount, not from what is
 * on screen, so hits that land during a move add up. InitBlood has to run first, because OnUpdate
 * does nothing until isInit is set.
 */
#include "src/widgets/BossBloodstrip.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Quarn {

ENGINE_COMPONENT(BossBloodstrip, ENGINE_FIELD(currentBar), ENGINE_FIELD(currentBar2), ENGINE_FIELD(countText),
                 ENGINE_FIELD(oneBarBlood), ENGINE_FIELD(minSpeed), ENGINE_FIELD(maxSpeed));

float BossBloodstrip::Fill() const {
    return currentBar ? currentBar->fillAmount() : 0.0f;
}

void BossBloodstrip::SetFill(float v) {
    if (currentBar) currentBar->SetFillAmount(v);
}

void BossBloodstrip::InitBlood(float maxHP, int32_t defaultCount) {
    if (defaultCount <= 0) {
        Engine::Console::Error("BossBloodstrip \"{}\": InitBlood with {} bars, nothing set", gameObject()->name(),
                               defaultCount);
        return;
    }
    count = targetCount = defaultCount;
    // Written as a negation so that NaN counts as empty too.
    const bool empty = !(maxHP > 0);
    oneBarBlood = nowBlood = empty ? 0.0f : maxHP / static_cast<float>(defaultCount);
    SetFill(empty ? 0.0f : 1.0f);
    if (countText) countText->SetText("x" + std::to_string(count));
    nowTargetValue = finalTargetValue = empty ? 0.0f : 1.0f;
    isInit = true;
}

void BossBloodstrip::ChangeHP(float number) {
    nowBlood += number;
    isHPMove = true;
    if (!(oneBarBlood > 0)) {
        // Bars that hold nothing stay empty.
        nowBlood = 0;
        nowTargetValue = finalTargetValue = 0;
    } else {
        // Health in units of one bar, relative to the target bar. With 5 bars of 200, a hit of 250
        // from full gives -50 / 200 = -0.25; floor is -1, so the target becomes bar 4 at fill 0.75
        // and nowBlood 150.
        const float a = nowBlood / oneBarBlood;
        nowTargetValue = a;
        if (a >= 0 && a <= 1) {
            finalTargetValue = a;
        } else if (a > 1) {
            // ceil(a - 1) keeps an exact multiple on a full bar: 2.0 climbs one bar and ends at
            // fill 1, while 1.25 climbs one and ends at 0.25.
            const float c = std::ceil(a - 1);
            targetCount += static_cast<int32_t>(c);
            finalTargetValue = a - c;
            nowBlood = oneBarBlood * (a - c);
        } else {
            const float b = std::floor(a);
            targetCount += static_cast<int32_t>(b);
            finalTargetValue = a - b;
            nowBlood = oneBarBlood * (a - b);
        }
    }
    if (targetCount <= 0) {
        targetCount = 1;
        nowBlood = 0;
        finalTargetValue = 0;
    }
    const float distance = static_cast<float>(std::abs(count - targetCount));
    // One bar of distance gives 1.2, five give 2. The inner max keeps the upper bound from falling
    // below the lower one, which std::clamp requires.
    curSpeed = std::clamp(distance * 0.2f + 1, minSpeed, std::max(minSpeed, maxSpeed));
}

void BossBloodstrip::OnUpdate() {
    if (!isInit) return;
    if (countText) countText->SetText(count > 1 ? "x" + std::to_string(count) : std::string());
    if (currentBar2) currentBar2->gameObject()->SetActive(count > 1);
    if (!isHPMove) return;
    const float step = curSpeed * Engine::Time::deltaTime();
    // While the counts differ, the fill runs to the end of the shown bar and finalTargetValue is
    // ignored; it matters only once the counts agree.
    if (targetCount < count) {
        SetFill(Fill() - step);
        if (Fill() <= 0.01f) {
            --count;
            SetFill(1);
        }
    } else if (count < targetCount) {
        SetFill(Fill() + step);
        if (Fill() >= 0.99f) {
            ++count;
            SetFill(0);
        }
    } else {
        const float fill = Fill();
        const float toGo = finalTargetValue - fill;
        if (std::fabs(toGo) <= 0.01f) {
            SetFill(finalTargetValue);
            isHPMove = false;
        } else {
            // Limiting the move to one step either way prevents overshooting the target fill.
            SetFill(fill + std::clamp(toGo, -step, step));
            if (std::fabs(finalTargetValue - Fill()) <= 0.01f) {
                SetFill(finalTargetValue);
                isHPMove = false;
            }
        }
    }
}

}  // namespace Quarn
