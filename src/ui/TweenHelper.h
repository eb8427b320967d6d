#pragma once
// TweenHelper: tweens scripts start in one call. DoTimeScale runs on real time, so it ends on
// time however far it slows the game down.

#include "engine/core/MathTypes.h"
#include "engine/ui/SpriteRenderer.h"

namespace Quarn::Extension {

class TweenHelper {
public:
    // The engine's time scale from its value now to endValue over duration real seconds, easing in
    // (quadratic).
    static void DoTimeScale(float endValue, float duration);
    // The renderer's colour to endValue; nothing for a null renderer (logged).
    static void DoColor(Engine::SpriteRenderer* renderer, Engine::Color endValue, float duration);
};

}  // namespace Quarn::Extension
