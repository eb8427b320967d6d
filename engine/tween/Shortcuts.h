#pragma once
// Shortcuts: ready-made tweens of engine objects. Each one is an ordinary tween (Tween.h: it
// advances in the tween step on scaled time unless SetUpdate(true), and reads its start value
// at its first update, after its delay) whose target is the object it changes: the object is
// held weakly, and once it is destroyed the tween ends at its next step without a value or a
// callback. A null object gives no tween (null) and a console error.
//
//   FloatTo        a value through a getter and a setter, owned by an object
//   ColorTo        a graphic's or sprite renderer's colour
//   FadeTo         a canvas group's alpha, or the alpha of a graphic's or sprite renderer's colour
//   AnchorPosTo    a rect transform's anchoredPosition
//   MoveTo         a transform's world position;  LocalMoveTo its local position
//   ScaleTo        its local scale
//   RotateTo       its local rotation, as Euler angles: each axis runs from the angle read at the
//                  start (0 to 360) to the angle given, the long way when the numbers say so, so
//                  (0, 0, 360) from (0, 0, 0) turns once
//   JumpTo / AnchorJumpTo
//                  local or anchored position along the straight line to the end (eased), plus
//                  `jumps` hops upwards (+y) of height `power`, each a parabola over an equal
//                  share of the round's time (not eased); it lands on the end
//   PathTo         world position through the waypoints in straight lines, at an even speed over
//                  the whole length (the ease shapes the progress along it), from where the
//                  object stands at the start;  LocalPathTo the same in local position
//   ScrollTo / VerticalScrollTo
//                  a scroll view's normalised position (clamped to 0..1 by the view)
//   OrthoSizeTo    a camera's orthographic size
//   ShakePosition  shakes a transform's local position around the position at the start and
//                  ends on it: `vibrato` moves a second (at least one), each to an offset within
//                  `strength` per axis whose direction turns by up to `randomness` degrees from
//                  the reverse of the last; with fadeOut the offsets shrink to 0 by the end
//   TimeScaleTo    the engine's global time scale, on unscaled time, with no target
//
// With snapping, position values are rounded to whole units before they are set.

#include "engine/core/MathTypes.h"
#include "engine/tween/Tweens.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {
class Camera;
class CanvasGroup;
class RectTransform;
class SpriteRenderer;
class Transform;
namespace UI {
class Graphic;
class ScrollRect;
}  // namespace UI
}  // namespace Engine

namespace Engine::Tweening {

// A tween whose start and values come from functions: the kinds that are not one value moving
// in a straight line (jumps, paths, shakes, rotations by angle).
class ShortcutTween final : public Tween {
public:
    using StartFn = std::function<void()>;
    using ApplyFn = std::function<void(float eased, float raw)>;
    ShortcutTween(StartFn start, ApplyFn apply, float duration);

protected:
    void Startup() override;
    void Apply(int loop, float eased, float raw) override;

private:
    StartFn m_Start;
    ApplyFn m_Apply;
};

class Shortcuts {
public:
    using FloatTween = std::shared_ptr<Tweener<float>>;
    using Vector2Tween = std::shared_ptr<Tweener<Vector2>>;
    using Vector3Tween = std::shared_ptr<Tweener<Vector3>>;
    using ColorTween = std::shared_ptr<Tweener<Color>>;

    static FloatTween FloatTo(Object* owner, std::function<float()> getter, std::function<void(float)> setter,
                              float end, float duration);
    static ColorTween ColorTo(UI::Graphic* graphic, Color end, float duration);
    static ColorTween ColorTo(SpriteRenderer* renderer, Color end, float duration);
    static FloatTween FadeTo(CanvasGroup* group, float end, float duration);
    static FloatTween FadeTo(UI::Graphic* graphic, float end, float duration);
    static FloatTween FadeTo(SpriteRenderer* renderer, float end, float duration);
    static Vector2Tween AnchorPosTo(RectTransform* rect, Vector2 end, float duration, bool snapping = false);
    static Vector3Tween MoveTo(Transform* t, Vector3 end, float duration, bool snapping = false);
    static Vector3Tween LocalMoveTo(Transform* t, Vector3 end, float duration, bool snapping = false);
    static Vector3Tween ScaleTo(Transform* t, Vector3 end, float duration);
    static std::shared_ptr<ShortcutTween> RotateTo(Transform* t, Vector3 endEuler, float duration);
    static std::shared_ptr<ShortcutTween> JumpTo(Transform* t, Vector3 end, float power, int jumps, float duration,
                                                 bool snapping = false);
    static std::shared_ptr<ShortcutTween> AnchorJumpTo(RectTransform* rect, Vector2 end, float power, int jumps,
                                                       float duration, bool snapping = false);
    static std::shared_ptr<ShortcutTween> PathTo(Transform* t, std::vector<Vector3> waypoints, float duration);
    static std::shared_ptr<ShortcutTween> LocalPathTo(Transform* t, std::vector<Vector3> waypoints, float duration);
    static Vector2Tween ScrollTo(UI::ScrollRect* scroll, Vector2 end, float duration, bool snapping = false);
    static FloatTween VerticalScrollTo(UI::ScrollRect* scroll, float end, float duration, bool snapping = false);
    static FloatTween OrthoSizeTo(Camera* camera, float end, float duration);
    static std::shared_ptr<ShortcutTween> ShakePosition(Transform* t, float duration, Vector3 strength,
                                                        int vibrato = 10, float randomness = 90, bool snapping = false,
                                                        bool fadeOut = true);
    static FloatTween TimeScaleTo(float end, float duration);

private:
    static std::shared_ptr<ShortcutTween> Path(Transform* t, std::vector<Vector3> waypoints, float duration,
                                               bool local);
    static std::shared_ptr<ShortcutTween> Make(Object* target, ShortcutTween::StartFn start,
                                               ShortcutTween::ApplyFn apply, float duration);
};

}  // namespace Engine::Tweening
