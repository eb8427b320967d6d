#pragma once
// The tweens the widget library makes, over Tweens::To: each names the object it changes as its
// target, so a destroyed object ends its tween at the next tween step without a value set or a
// callback run. Start values are read when the tween starts (after its delay); every tween uses
// the default ease until SetEase.
//
//   Fade              a canvas group's alpha
//   AnchorPosTo       a rectangle's anchored position (no snapping)
//   LocalPosTo        a transform's local position
//   ScaleTo           a transform's local scale
//   LocalRotateTo     a transform's local rotation to Euler angles, by the shortest path: a target
//                     a whole turn away (0 -> 360) does not spin
//   JumpTo            a rectangle's anchored position to `end` in one hop: the eased progress u
//                     moves it along the line and lifts it by power * 4u(1 - u), so it leaves and
//                     lands on the line and stands `power` above it halfway
//   ScrollVerticalTo  a scroll view's vertical normalised position
//   FloatFromTo       a plain value from one number to another, written through `set`
//
// Script callbacks handed to these tweens run through RunGuarded, which logs an error with the
// widget's class, object and callback and lets the tween step go on.

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/tween/Tweens.h"
#include "src/base/BaseAction.h"

#include <functional>
#include <memory>

namespace Engine {
class CanvasGroup;
class RectTransform;
class Transform;
namespace UI {
class ScrollRect;
}
}  // namespace Engine

namespace Quarn::WidgetTweens {

using TweenPtr = std::shared_ptr<Engine::Tweening::Tween>;

TweenPtr Fade(Engine::CanvasGroup& group, float end, float duration);
TweenPtr AnchorPosTo(Engine::RectTransform& rect, Engine::Vector2 end, float duration);
TweenPtr LocalPosTo(Engine::Transform& transform, Engine::Vector3 end, float duration);
TweenPtr ScaleTo(Engine::Transform& transform, Engine::Vector3 end, float duration);
TweenPtr LocalRotateTo(Engine::Transform& transform, Engine::Vector3 endEuler, float duration);
TweenPtr JumpTo(Engine::RectTransform& rect, Engine::Vector2 end, float power, float duration);
TweenPtr ScrollVerticalTo(Engine::UI::ScrollRect& scroll, float end, float duration);
TweenPtr FloatFromTo(Engine::Ref<Engine::Object> owner, float from, float to, float duration,
                     std::function<void(float)> set);

// A delay of `seconds` of scaled time (negative or NaN read 0): a float tween of a private counter
// whose completion calls `then`; it runs while the owner's object is inactive. The owner is the
// delay's target: once it is destroyed the delay ends without calling `then`. A delay of 0
// completes at the next tween step.
TweenPtr Delay(float seconds, Engine::Ref<Engine::Object> owner, std::function<void()> then);

// Kills a kept tween without completing it (nothing for an empty or finished one).
void Stop(TweenPtr& tween);

// Runs a script callback; an error is logged as "<cls> \"<object>\": the <what>".
void RunGuarded(const Engine::Component* who, const char* cls, const char* what, const BaseAction<>& callback);

}  // namespace Quarn::WidgetTweens
