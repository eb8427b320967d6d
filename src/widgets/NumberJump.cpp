/*
 * Counts a label's number towards a target, with both entry points ending in Count and differing
 * in where the start value comes from. Every update writes the running value to mOldScore, which
 * is thus also the start for the next JumpNumber2, even if the last count was cut short.
 */
#include "src/widgets/NumberJump.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "src/widgets/NumberText.h"
#include "src/widgets/WidgetTweens.h"

namespace Quarn {

ENGINE_COMPONENT(NumberJump, ENGINE_FIELD(numberText), ENGINE_FIELD(easeType), ENGINE_FIELD(duration));

void NumberJump::JumpNumber(float newScore) {
    if (!numberText) {
        Engine::Console::Error("NumberJump \"{}\": no numberText", gameObject()->name());
        return;
    }
    double read = 0;
    if (!NumberText::ReadNumberText(numberText->text(), read)) {
        Engine::Console::Error("NumberJump \"{}\": the label \"{}\" is not a number, no count", gameObject()->name(),
                               numberText->text());
        return;
    }
    // The narrowing to float can shift large numbers: a label of 16777217 counts from 16777216.
    mOldScore = static_cast<float>(read);
    Count(newScore, {}, false);
}

void NumberJump::JumpNumber2(float newScore, std::string TextPrefix) {
    if (!numberText) {
        Engine::Console::Error("NumberJump \"{}\": no numberText", gameObject()->name());
        return;
    }
    Count(newScore, std::move(TextPrefix), true);
}

void NumberJump::Count(float newScore, std::string prefix, bool keepEnd) {
    Engine::Ref<NumberJump> self(this);
    auto tween = WidgetTweens::FloatFromTo(self, mOldScore, newScore, duration, [self, prefix](float v) {
        NumberJump* j = self.Get();
        if (!j) return;
        j->mOldScore = v;
        if (!j->numberText) return;
        std::string shown = prefix;
        NumberText::AppendDouble(shown, v);
        j->numberText->SetText(std::move(shown));
    });
    tween->SetEase(easeType);
    // Completion sets mOldScore to exactly newScore for JumpNumber2. After JumpNumber it keeps the
    // value of the last update.
    if (keepEnd)
        tween->OnComplete([self, newScore] {
            if (NumberJump* j = self.Get()) j->mOldScore = newScore;
        });
}

}  // namespace Quarn
