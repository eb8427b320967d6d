/*
 * Starts engine tweens for scripts and hands back no tween, so a caller has nothing here to stop
 * or chain.
 */
#include "src/ui/TweenHelper.h"

#include "engine/tween/Shortcuts.h"

namespace Quarn::Extension {

void TweenHelper::DoTimeScale(float endValue, float duration) {
    Engine::Tweening::Shortcuts::TimeScaleTo(endValue, duration)->SetEase(Engine::Tweening::Ease::InQuad);
}

void TweenHelper::DoColor(Engine::SpriteRenderer* renderer, Engine::Color endValue, float duration) {
    Engine::Tweening::Shortcuts::ColorTo(renderer, endValue, duration);
}

}  // namespace Quarn::Extension
