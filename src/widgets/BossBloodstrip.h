#pragma once
// BossBloodstrip: a boss's health as a stack of bars. `currentBar` is the top bar (its fill is the
// health within it), `currentBar2` the bar beneath, shown while more than one bar is left, and
// `countText` reads "x" and the bar count then (nothing at one bar).
//
// InitBlood(maxHP, defaultCount) splits maxHP into defaultCount bars and fills the top one; a
// count of 0 or less is logged and changes nothing. A maximum of 0 or less gives bars that hold
// nothing: the bar shows empty and ChangeHP keeps it empty (no division by zero).
// ChangeHP(number) adds to the health: the target bar and the fill within it follow from
// nowBlood / oneBarBlood (a whole bar's worth of damage from full ends on an empty bar, not on
// the next one; damage past the last bar leaves one empty bar; healing past the top of a bar
// raises the target count), and the speed is |count - targetCount| * 0.2 + 1 bars a second,
// clamped to minSpeed .. maxSpeed.
// Every frame after InitBlood the bars move at that speed on the frame time: draining, a fill at
// 0.01 or below drops to the next bar (count - 1, fill 1); filling, one at 0.99 or above climbs to
// the next (count + 1, fill 0); on the target bar the fill goes to finalTargetValue and settles on
// it exactly within 0.01.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cstdint>

namespace Quarn {

class BossBloodstrip : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Image> currentBar;
    Engine::Ref<Engine::UI::Image> currentBar2;
    Engine::Ref<Engine::UI::Text> countText;
    int32_t count = 0;
    int32_t targetCount = 0;
    float nowBlood = 0;
    float oneBarBlood = 100;
    float nowTargetValue = 0;
    float finalTargetValue = 0;
    float minSpeed = 1;
    float maxSpeed = 3;
    float curSpeed = 1;
    bool isHPMove = false;
    bool isInit = false;

    void InitBlood(float maxHP, int32_t defaultCount);
    void ChangeHP(float number);
    // The per-frame step (scripts may call it as Update).
    void OnUpdate();

protected:
    void Update() override { OnUpdate(); }

private:
    float Fill() const;
    void SetFill(float v);
};
ENGINE_DECLARE_COMPONENT(BossBloodstrip);

}  // namespace Quarn
