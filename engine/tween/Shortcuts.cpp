/*
 * Makes ready-to-run tweens for common changes to engine objects: colour, fade, movement,
 * rotation, jumps, paths, scrolling and shakes. Plain values go through ValueOf, which wraps a
 * getter and a setter for Tweens::To; motions that need their own state go through Make, which
 * registers a ShortcutTween built from a start and an apply function. That state sits behind a
 * shared pointer, because the start function fills it and the apply function, a separate closure,
 * reads it on later steps. Object shortcuts log an error and return null when given a null object,
 * so a caller must check before chaining.
 */
#include "engine/tween/Shortcuts.h"

#include "engine/core/Console.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine::Tweening {

ShortcutTween::ShortcutTween(StartFn start, ApplyFn apply, float duration)
    : m_Start(std::move(start)), m_Apply(std::move(apply)) {
    // A negative, infinite or NaN duration becomes 0.
    m_Duration = duration > 0 && std::isfinite(duration) ? duration : 0;
}

void ShortcutTween::Startup() {
    if (m_Start) m_Start();
}

// The round number is not handed on, so an apply function cannot shift later rounds by it. It gets
// both the eased and the raw progress, and each shortcut chooses which part of the motion follows
// which.
void ShortcutTween::Apply(int, float eased, float raw) {
    if (m_Apply) m_Apply(eased, raw);
}

namespace {

// True means that the caller must stop and return null; `what` only fills the message.
bool Refuse(const void* target, const char* what) {
    if (target) return false;
    Console::Error("Tween: {} of nothing (the object is null); no tween made", what);
    return true;
}

// std::round takes halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
float Snap(float v, bool snapping) {
    return snapping ? std::round(v) : v;
}
Vector2 Snap(Vector2 v, bool snapping) {
    return snapping ? Vector2(std::round(v.x), std::round(v.y)) : v;
}
Vector3 Snap(Vector3 v, bool snapping) {
    return snapping ? Vector3(std::round(v.x), std::round(v.y), std::round(v.z)) : v;
}

// A value tween of an object: the getter and setter reach it through a weak handle.
template <class V, class T, class Get, class Set>
std::shared_ptr<Tweener<V>> ValueOf(T* obj, Get get, Set set, V end, float duration) {
    // Both closures hold this handle and not `obj`, so after the object is gone the getter gives a
    // default value and the setter does nothing.
    Ref<T> ref(obj);
    auto tween = Tweens::To<V>([ref, get] { return ref.Get() ? get(*ref.Get()) : V{}; },
                               [ref, set](V v) {
                                   if (T* o = ref.Get()) set(*o, v);
                               },
                               end, duration);
    tween->SetTarget(Ref<Object>(obj));
    return tween;
}

// The height of `jumps` parabolic hops of height 1 at raw progress f of the round.
float Hop(float f, int jumps) {
    // A count below 1 is one hop. With 2 jumps, f = 0.25 gives x = 0.5 and the top height 1, while
    // f = 0.375 gives x = 0.75 and height 0.75.
    if (jumps < 1) jumps = 1;
    float x = f * static_cast<float>(jumps);
    x -= std::floor(x);
    if (f >= 1) x = 0;  // it lands
    return 4 * x * (1 - x);
}

// Small deterministic randomness for shakes (an LCG per tween).
struct Rand {
    uint32_t state;
    float Next() {  // 0..1
        // Unsigned arithmetic wraps at 32 bits, which is the generator's modulus.
        state = state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat soonest, so they are dropped. The 24 bits kept
        // fit a float exactly, and the result is below 1.
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
};

}  // namespace

// The target is also captured by the closures through their own handles; setting it here ties the
// tween itself to the object.
std::shared_ptr<ShortcutTween> Shortcuts::Make(Object* target, ShortcutTween::StartFn start,
                                               ShortcutTween::ApplyFn apply, float duration) {
    auto t = std::make_shared<ShortcutTween>(std::move(start), std::move(apply), duration);
    Tweens::Add(t);
    t->SetTarget(Ref<Object>(target));
    return t;
}

Shortcuts::FloatTween Shortcuts::FloatTo(Object* owner, std::function<float()> getter,
                                         std::function<void(float)> setter, float end, float duration) {
    // The owner serves only as the tween's target. The getter and setter come from the caller and
    // get no weak handle here, so whatever they capture must outlive their last call.
    if (Refuse(owner, "a float tween")) return nullptr;
    auto t = Tweens::To<float>(std::move(getter), std::move(setter), end, duration);
    t->SetTarget(Ref<Object>(owner));
    return t;
}

Shortcuts::ColorTween Shortcuts::ColorTo(UI::Graphic* graphic, Color end, float duration) {
    if (Refuse(graphic, "a colour tween")) return nullptr;
    return ValueOf<Color>(
        graphic, [](UI::Graphic& g) { return g.color(); }, [](UI::Graphic& g, Color c) { g.SetColor(c); }, end,
        duration);
}

Shortcuts::ColorTween Shortcuts::ColorTo(SpriteRenderer* renderer, Color end, float duration) {
    if (Refuse(renderer, "a colour tween")) return nullptr;
    return ValueOf<Color>(
        renderer, [](SpriteRenderer& r) { return r.color; }, [](SpriteRenderer& r, Color c) { r.color = c; }, end,
        duration);
}

Shortcuts::FloatTween Shortcuts::FadeTo(CanvasGroup* group, float end, float duration) {
    if (Refuse(group, "a fade")) return nullptr;
    return ValueOf<float>(
        group, [](CanvasGroup& g) { return g.alpha(); }, [](CanvasGroup& g, float a) { g.SetAlpha(a); }, end, duration);
}

Shortcuts::FloatTween Shortcuts::FadeTo(UI::Graphic* graphic, float end, float duration) {
    if (Refuse(graphic, "a fade")) return nullptr;
    return ValueOf<float>(
        graphic, [](UI::Graphic& g) { return g.color().a; },
        [](UI::Graphic& g, float a) {
            // The colour is read afresh at each step and only its alpha replaced, so changes that
            // other code makes to red, green and blue during the fade are kept.
            Color c = g.color();
            c.a = a;
            g.SetColor(c);
        },
        end, duration);
}

Shortcuts::FloatTween Shortcuts::FadeTo(SpriteRenderer* renderer, float end, float duration) {
    if (Refuse(renderer, "a fade")) return nullptr;
    return ValueOf<float>(
        renderer, [](SpriteRenderer& r) { return r.color.a; }, [](SpriteRenderer& r, float a) { r.color.a = a; }, end,
        duration);
}

// Snapping rounds only what is written to the object; the value passed to the setter keeps its
// fraction, so slow moves still progress between whole positions.
Shortcuts::Vector2Tween Shortcuts::AnchorPosTo(RectTransform* rect, Vector2 end, float duration, bool snapping) {
    if (Refuse(rect, "an anchored-position tween")) return nullptr;
    return ValueOf<Vector2>(
        rect, [](RectTransform& r) { return r.anchoredPosition(); },
        [snapping](RectTransform& r, Vector2 v) { r.SetAnchoredPosition(Snap(v, snapping)); }, end, duration);
}

Shortcuts::Vector3Tween Shortcuts::MoveTo(Transform* t, Vector3 end, float duration, bool snapping) {
    if (Refuse(t, "a move")) return nullptr;
    return ValueOf<Vector3>(
        t, [](Transform& x) { return x.position(); },
        [snapping](Transform& x, Vector3 v) { x.SetPosition(Snap(v, snapping)); }, end, duration);
}

Shortcuts::Vector3Tween Shortcuts::LocalMoveTo(Transform* t, Vector3 end, float duration, bool snapping) {
    if (Refuse(t, "a move")) return nullptr;
    return ValueOf<Vector3>(
        t, [](Transform& x) { return x.localPosition(); },
        [snapping](Transform& x, Vector3 v) { x.SetLocalPosition(Snap(v, snapping)); }, end, duration);
}

Shortcuts::Vector3Tween Shortcuts::ScaleTo(Transform* t, Vector3 end, float duration) {
    if (Refuse(t, "a scale tween")) return nullptr;
    return ValueOf<Vector3>(
        t, [](Transform& x) { return x.localScale(); }, [](Transform& x, Vector3 v) { x.SetLocalScale(v); }, end,
        duration);
}

// Each angle is interpolated as a plain number, with no search for the shorter way: from 350 to 10
// it turns back through 180, while an end of 370 turns forward by 20.
std::shared_ptr<ShortcutTween> Shortcuts::RotateTo(Transform* t, Vector3 endEuler, float duration) {
    if (Refuse(t, "a rotation")) return nullptr;
    Ref<Transform> ref(t);
    auto start = std::make_shared<Vector3>();
    return Make(
        t,
        [ref, start] {
            if (Transform* x = ref.Get()) *start = x->localEulerAngles();
        },
        [ref, start, endEuler](float eased, float) {
            // The start angles are those read at startup, not when the tween was made, so a
            // delayed or nested rotation begins from where the object is by then.
            if (Transform* x = ref.Get()) x->SetLocalEulerAngles(*start + (endEuler - *start) * eased);
        },
        duration);
}

// Works on the local position. The travel follows the ease while the hops follow raw progress, so
// the hops stay equally long in time under any ease. With power 3 and 2 jumps, raw 0.25 adds 3 to
// y.
std::shared_ptr<ShortcutTween> Shortcuts::JumpTo(Transform* t, Vector3 end, float power, int jumps, float duration,
                                                 bool snapping) {
    if (Refuse(t, "a jump")) return nullptr;
    Ref<Transform> ref(t);
    auto start = std::make_shared<Vector3>();
    return Make(
        t,
        [ref, start] {
            if (Transform* x = ref.Get()) *start = x->localPosition();
        },
        [ref, start, end, power, jumps, snapping](float eased, float raw) {
            Transform* x = ref.Get();
            if (!x) return;
            Vector3 p = *start + (end - *start) * eased;
            p.y += power * Hop(raw, jumps);
            // Rounding comes after the hop is added, so the height snaps as well.
            x->SetLocalPosition(Snap(p, snapping));
        },
        duration);
}

std::shared_ptr<ShortcutTween> Shortcuts::AnchorJumpTo(RectTransform* rect, Vector2 end, float power, int jumps,
                                                       float duration, bool snapping) {
    if (Refuse(rect, "a jump")) return nullptr;
    Ref<RectTransform> ref(rect);
    auto start = std::make_shared<Vector2>();
    return Make(
        rect,
        [ref, start] {
            if (RectTransform* r = ref.Get()) *start = r->anchoredPosition();
        },
        [ref, start, end, power, jumps, snapping](float eased, float raw) {
            RectTransform* r = ref.Get();
            if (!r) return;
            Vector2 p = *start + (end - *start) * eased;
            // The hop is added on top of the eased y travel, so a jump to a higher point rises
            // along the way and still lands exactly on `end`.
            p.y += power * Hop(raw, jumps);
            r->SetAnchoredPosition(Snap(p, snapping));
        },
        duration);
}

std::shared_ptr<ShortcutTween> Shortcuts::PathTo(Transform* t, std::vector<Vector3> waypoints, float duration) {
    return Path(t, std::move(waypoints), duration, false);
}

std::shared_ptr<ShortcutTween> Shortcuts::LocalPathTo(Transform* t, std::vector<Vector3> waypoints, float duration) {
    return Path(t, std::move(waypoints), duration, true);
}

// Runs straight segments, sharing the time out by length and not by number of points, so a linear
// ease gives an even speed. `local` chooses the space for both the start point read and the
// positions written.
std::shared_ptr<ShortcutTween> Shortcuts::Path(Transform* t, std::vector<Vector3> waypoints, float duration,
                                               bool local) {
    if (Refuse(t, "a path")) return nullptr;
    Ref<Transform> ref(t);
    // The points from the start, and the length run by the end of each segment.
    struct Path {
        std::vector<Vector3> points;
        std::vector<float> ends;
    };
    auto path = std::make_shared<Path>();
    return Make(
        t,
        [ref, path, waypoints, local] {
            Transform* x = ref.Get();
            if (!x) return;
            // Assigning, like clearing `ends` below, drops the points of an earlier startup; the
            // current position becomes point 0, so there is one segment per waypoint.
            path->points.assign(1, local ? x->localPosition() : x->position());
            path->points.insert(path->points.end(), waypoints.begin(), waypoints.end());
            float run = 0;
            path->ends.clear();
            for (size_t i = 1; i < path->points.size(); ++i) {
                // Points (0,0,0), (3,0,0) and (3,4,0) give ends 3 and 7.
                run += (path->points[i] - path->points[i - 1]).magnitude();
                path->ends.push_back(run);
            }
        },
        [ref, path, local](float eased, float) {
            Transform* x = ref.Get();
            // Without waypoints, or before startup, there is no segment, and `ends` would be empty
            // when its last entry is read.
            if (!x || path->points.size() < 2) return;
            auto set = [x, local](Vector3 p) { local ? x->SetLocalPosition(p) : x->SetPosition(p); };
            const float total = path->ends.back();
            // All the points coincide, so there is no length to divide by.
            if (!(total > 0)) {
                set(path->points.back());
                return;
            }
            // With ends 3 and 7, eased 0.5 gives 3.5: segment 1, an eighth of the way along it, so
            // (3,0.5,0). An ease that goes past 1 or below 0 extends the last or the first segment
            // in a straight line.
            const float at = total * eased;
            size_t seg = 0;
            while (seg + 1 < path->ends.size() && at > path->ends[seg]) ++seg;
            const float begin = seg == 0 ? 0 : path->ends[seg - 1];
            const float len = path->ends[seg] - begin;
            // A repeated waypoint makes a segment of length 0; taking its end avoids 0 / 0.
            const float f = len > 0 ? (at - begin) / len : 1;
            set(path->points[seg] + (path->points[seg + 1] - path->points[seg]) * f);
        },
        duration);
}

// Snapping rounds the normalized position itself, so 0.4 is written as 0 and 0.6 as 1.
Shortcuts::Vector2Tween Shortcuts::ScrollTo(UI::ScrollRect* scroll, Vector2 end, float duration, bool snapping) {
    if (Refuse(scroll, "a scroll tween")) return nullptr;
    return ValueOf<Vector2>(
        scroll, [](UI::ScrollRect& s) { return s.normalizedPosition(); },
        [snapping](UI::ScrollRect& s, Vector2 v) { s.SetNormalizedPosition(Snap(v, snapping)); }, end, duration);
}

Shortcuts::FloatTween Shortcuts::VerticalScrollTo(UI::ScrollRect* scroll, float end, float duration, bool snapping) {
    if (Refuse(scroll, "a scroll tween")) return nullptr;
    return ValueOf<float>(
        scroll, [](UI::ScrollRect& s) { return s.verticalNormalizedPosition(); },
        [snapping](UI::ScrollRect& s, float v) { s.SetVerticalNormalizedPosition(Snap(v, snapping)); }, end, duration);
}

Shortcuts::FloatTween Shortcuts::OrthoSizeTo(Camera* camera, float end, float duration) {
    if (Refuse(camera, "an orthographic-size tween")) return nullptr;
    return ValueOf<float>(
        camera, [](Camera& c) { return c.orthographicSize; }, [](Camera& c, float v) { c.orthographicSize = v; }, end,
        duration);
}

// The shake is a chain of straight moves between offsets worked out at startup, added to the local
// position read then. Randomness is in degrees: 0 swings exactly back and forth along one line,
// 180 allows any direction.
std::shared_ptr<ShortcutTween> Shortcuts::ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato,
                                                        float randomness, bool snapping, bool fadeOut) {
    if (Refuse(t, "a shake")) return nullptr;
    Ref<Transform> ref(t);
    struct Shake {
        Vector3 start;
        std::vector<Vector3> offsets;  // where each move ends; the last is 0
    };
    auto shake = std::make_shared<Shake>();
    // Vibrato counts moves per second: 10 over 0.5 s gives 5 moves. There is always at least one,
    // the return to rest.
    const int moves = std::max(1, static_cast<int>(std::lround(std::max(0, vibrato) * std::max(0.0f, duration))));
    const uint32_t mySeed = static_cast<uint32_t>(t->GetInstanceID()) * 2654435761u + 1;  // the same shake per object
    return Make(
        t,
        [ref, shake, moves, strength, randomness, fadeOut, mySeed] {
            Transform* x = ref.Get();
            if (!x) return;
            shake->start = x->localPosition();
            shake->offsets.clear();
            // Seeded afresh at each startup, so starting again gives the same directions; adding
            // or reordering draws below changes every shake.
            Rand rand{mySeed};
            constexpr float kDeg = 3.14159265358979f / 180;
            float angle = rand.Next() * 360;
            const float spread = std::clamp(randomness, 0.0f, 180.0f);
            // One move fewer than `moves`, as the last is the return. With a single move the
            // object therefore stays where it is.
            for (int i = 0; i + 1 < moves; ++i) {
                // With 5 moves the four swings have strengths 1, 0.8, 0.6 and 0.4.
                const float fade = fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(moves) : 1;
                const float a = angle * kDeg;
                const float zSign = rand.Next() < 0.5f ? -1.0f : 1.0f;
                shake->offsets.push_back(
                    {std::cos(a) * strength.x * fade, std::sin(a) * strength.y * fade, zSign * strength.z * fade});
                // Half a turn takes the next swing to the other side, off by at most `spread`
                // degrees either way.
                angle += 180 + (rand.Next() * 2 - 1) * spread;
            }
            shake->offsets.push_back({0, 0, 0});
        },
        [ref, shake, snapping](float, float raw) {
            Transform* x = ref.Get();
            if (!x || shake->offsets.empty()) return;
            // Only raw progress counts here, so the ease has no effect on a shake. With 5 offsets,
            // raw 0.5 gives 2.5: halfway from offset 1 to offset 2.
            const float pos = raw * static_cast<float>(shake->offsets.size());
            // At raw 1 the product equals the size, one past the last index; the limit here and f
            // = 1 below bring the object exactly back to its start.
            size_t i = std::min(static_cast<size_t>(pos), shake->offsets.size() - 1);
            const float f = raw >= 1 ? 1 : pos - static_cast<float>(i);
            const Vector3 from = i == 0 ? Vector3(0, 0, 0) : shake->offsets[i - 1];
            x->SetLocalPosition(Snap(shake->start + from + (shake->offsets[i] - from) * f, snapping));
        },
        duration);
}

Shortcuts::FloatTween Shortcuts::TimeScaleTo(float end, float duration) {
    // The scale belongs to no object, so no target is set. The setter turns negative values, which
    // an overshooting ease can produce, and NaN into 0.
    auto t = Tweens::To<float>([] { return Time::timeScale(); }, [](float v) { Time::SetTimeScale(v > 0 ? v : 0); },
                               end, duration);
    t->SetUpdate(true);
    return t;
}

}  // namespace Engine::Tweening
