#pragma once
// NumberJump: counts the number in one text label towards a new value. JumpNumber reads the
// label's number first (a label that is not a number is logged and nothing counts);
// JumpNumber2 counts from the value kept by SetOldScore or reached by the previous JumpNumber2,
// showing TextPrefix in front. Each count is a float tween over `duration` with `easeType` (an
// ease code) that shows the kept value as NumberText's double text on every update; a new count
// does not stop a running one (the later update in a frame wins).

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string>

namespace Quarn {

class NumberJump : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Text> numberText;
    int32_t easeType = 0;
    float duration = 0;

    void JumpNumber(float newScore);
    void JumpNumber2(float newScore, std::string TextPrefix);
    void SetOldScore(float newScore) { mOldScore = newScore; }
    float oldScore() const { return mOldScore; }

private:
    void Count(float newScore, std::string prefix, bool keepEnd);

    float mOldScore = 0;
};
ENGINE_DECLARE_COMPONENT(NumberJump);

}  // namespace Quarn
