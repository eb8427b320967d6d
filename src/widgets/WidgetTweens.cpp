/*
 * Builds tweens from a getter, a setter and an end value, and ties them to the object they change.
 * Most setters write the tweened value directly; rotation and jump instead tween a share from 0 to
 * 1 and work out the pose from a start captured in OnStart. Delay uses the same machinery with a
 * counter that only it sees, so waiting and moving are stopped in the same way, through Stop.
 * RunGuarded stands apart and wraps the script callbacks.
 */
#include "src/widgets/WidgetTweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/ScriptErrorLog.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <fmt/format.h>

#include <cmath>

namespace Quarn::WidgetTweens {

using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Tweening::Tweens;

namespace {

// Turns from a to b at an even rate, for unit quaternions. With dot 0.5 the angle theta is 60
// degrees, so at t = 0.5 both weights are sin 30 / sin 60, about 0.577.
Quaternion Slerp(Quaternion a, Quaternion b, float t) {
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    if (dot < 0) {  // the shorter way round
        // A quaternion and its negation are the same rotation, so flipping b changes the path but
        // not the goal.
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    // Nearly equal orientations would divide by a sine close to 0, and a dot rounded above 1 would
    // make acos give NaN. A straight blend is close enough here, but its length drifts from 1,
    // hence the normalising.
    if (dot > 0.9995f) {
        Quaternion q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        return q.Normalized();
    }
    const float theta = std::acos(dot);
    const float s = std::sin(theta);
    const float wa = std::sin((1 - t) * theta) / s;
    const float wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

// The setters hold bare pointers, so each tween needs this target to end it when the object is
// destroyed.
template <class T>
Engine::Ref<Engine::Object> AsTarget(T& obj) {
    return Engine::Ref<Engine::Object>(&obj);
}

}  // namespace

TweenPtr Fade(Engine::CanvasGroup& group, float end, float duration) {
    Engine::CanvasGroup* g = &group;
    auto t = Tweens::To<float>([g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, end, duration);
    t->SetTarget(AsTarget(group));
    return t;
}

TweenPtr AnchorPosTo(Engine::RectTransform& rect, Vector2 end, float duration) {
    Engine::RectTransform* r = &rect;
    auto t = Tweens::To<Vector2>([r] { return r->anchoredPosition(); }, [r](Vector2 p) { r->SetAnchoredPosition(p); },
                                 end, duration);
    t->SetTarget(AsTarget(rect));
    return t;
}

TweenPtr LocalPosTo(Engine::Transform& transform, Vector3 end, float duration) {
    Engine::Transform* tr = &transform;
    auto t = Tweens::To<Vector3>([tr] { return tr->localPosition(); }, [tr](Vector3 p) { tr->SetLocalPosition(p); },
                                 end, duration);
    t->SetTarget(AsTarget(transform));
    return t;
}

TweenPtr ScaleTo(Engine::Transform& transform, Vector3 end, float duration) {
    Engine::Transform* tr = &transform;
    auto t = Tweens::To<Vector3>([tr] { return tr->localScale(); }, [tr](Vector3 s) { tr->SetLocalScale(s); }, end,
                                 duration);
    t->SetTarget(AsTarget(transform));
    return t;
}

TweenPtr LocalRotateTo(Engine::Transform& transform, Vector3 endEuler, float duration) {
    Engine::Transform* tr = &transform;
    // Shared by OnStart, which fills it, and the setter, which reads it; the goal, by contrast, is
    // fixed at the call.
    auto from = std::make_shared<Quaternion>();
    const Quaternion to = Quaternion::Euler(endEuler);
    // A share from 0 to 1; the start orientation is read when the tween starts.
    auto t = Tweens::To<float>([] { return 0.0f; },
                               [tr, from, to](float s) { tr->SetLocalRotation(Slerp(*from, to, s)); }, 1.0f, duration);
    t->SetTarget(AsTarget(transform)).OnStart([tr, from] { *from = tr->localRotation(); });
    return t;
}

TweenPtr JumpTo(Engine::RectTransform& rect, Vector2 end, float power, float duration) {
    Engine::RectTransform* r = &rect;
    auto from = std::make_shared<Vector2>();
    auto t = Tweens::To<float>([] { return 0.0f; },
                               [r, from, end, power](float u) {
                                   Vector2 p = *from + (end - *from) * u;
                                   // The lift is 0 at both ends. With power 40 it is 40 * 4 * 0.25
                                   // * 0.75 = 30 at a quarter of the way and 40 at half.
                                   p.y += power * 4 * u * (1 - u);
                                   r->SetAnchoredPosition(p);
                               },
                               1.0f, duration);
    t->SetTarget(AsTarget(rect)).OnStart([r, from] { *from = r->anchoredPosition(); });
    return t;
}

TweenPtr ScrollVerticalTo(Engine::UI::ScrollRect& scroll, float end, float duration) {
    Engine::UI::ScrollRect* s = &scroll;
    auto t = Tweens::To<float>([s] { return s->verticalNormalizedPosition(); },
                               [s](float v) { s->SetVerticalNormalizedPosition(v); }, end, duration);
    t->SetTarget(AsTarget(scroll));
    return t;
}

// With an empty owner the tween gets no target, so the caller must keep alive whatever set
// touches, or stop the tween in time.
TweenPtr FloatFromTo(Engine::Ref<Engine::Object> owner, float from, float to, float duration,
                     std::function<void(float)> set) {
    auto t = Tweens::To<float>([from] { return from; }, std::move(set), to, duration);
    t->From(from);
    if (owner) t->SetTarget(std::move(owner));
    return t;
}

TweenPtr Delay(float seconds, Engine::Ref<Engine::Object> owner, std::function<void()> then) {
    if (!(seconds > 0)) seconds = 0;  // negative and NaN
    // Held by both lambdas, so the counter lives as long as the tween does.
    auto counter = std::make_shared<float>(0.0f);
    auto tween = Tweens::To<float>([counter] { return *counter; }, [counter](float v) { *counter = v; }, 1.0f, seconds);
    if (owner) tween->SetTarget(owner);
    tween->OnComplete([owner, then = std::move(then)] {
        if (owner.IsNull()) return;
        then();
    });
    return tween;
}

// The pointer is not reset: a caller testing it afterwards still finds the killed tween.
void Stop(TweenPtr& tween) {
    if (tween) tween->Kill(false);
}

void RunGuarded(const Engine::Component* who, const char* cls, const char* what, const BaseAction<>& callback) {
    if (!callback) return;
    Engine::GuardScript(
        [&] {
            // A null component or one without an object gives an empty name. Class "Panel", object
            // "Main" and what "end callback" read: Panel "Main": the end callback.
            return fmt::format("{} \"{}\": the {}", cls, who && who->gameObject() ? who->gameObject()->name() : "",
                               what);
        },
        [&] { callback(); });
}

}  // namespace Quarn::WidgetTweens
