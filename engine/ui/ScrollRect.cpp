/*
 * Moves a content rectangle behind a view rectangle in response to dragging, the wheel, scrollbars
 * and code. Input handlers set the content's anchored position at once, while LateUpdate adds what
 * happens over time: springing back, gliding, and measuring the drag speed that the glide starts
 * from. Limits come from one calculation that compares the content's bounds with the view's and
 * returns the correction needed. LateUpdate then compares the result with the last recorded state,
 * and only on a difference refreshes the scrollbars and notifies listeners. Scrollbars feed back
 * through their own listeners, which set the normalized position.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Scrollbar.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Engine::UI {

ENGINE_COMPONENT(ScrollRect, ENGINE_FIELD(content), ENGINE_FIELD(viewport), ENGINE_FIELD(horizontal),
                 ENGINE_FIELD(vertical), ENGINE_FIELD(elasticity), ENGINE_FIELD(inertia),
                 ENGINE_FIELD(decelerationRate), ENGINE_FIELD(scrollSensitivity));

namespace {

// Returns a reference so that the per-axis loops can write through it.
float& Axis(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Axis(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// How far an elastic content moves when pulled overStretching past its end.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result grows with the pull but stays below viewSize. A pull of 100 in a view of 100
    // gives (1 - 1 / 1.55) * 100, about 35.5.
    float d = (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize;
    return overStretching < 0 ? -d : d;
}

// A critically damped spring from current to target reaching it in about smoothTime.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // The floor keeps a zero smoothTime, such as an elasticity of 0, from dividing by zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // True when the step has passed the target from either side; it then stops there instead of
    // oscillating.
    if ((target - current > 0) == (out > target)) {
        out = target;
        speed = 0;
    }
    return out;
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
    // Without a viewport the component's own rectangle is the view.
    if (auto* v = viewport.Get()) return v;
    return dynamic_cast<RectTransform*>(transform());
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    RectTransform* view = viewRect();
    if (!view) return {};
    Rect r = view->rect();
    return {{r.xMin(), r.yMin()}, {r.xMin() + r.width, r.yMin() + r.height}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* c = content.Get();
    if (!c) return {};
    Rect r = c->rect();
    // These bounds are in the space of the content's parent and the view's are in its own local
    // space, so the two compare directly when the content is a direct child of the view. The
    // content's own scale and rotation do not enter.
    Vector3 p = c->localPosition();
    Bounds b{{p.x + r.xMin(), p.y + r.yMin()}, {p.x + r.xMin() + r.width, p.y + r.yMin() + r.height}};
    // A content smaller than the view counts as the view's size, grown about its pivot, so that
    // it rests where its pivot places it.
    Bounds view = ViewBounds();
    for (int a = 0; a < 2; ++a) {
        float diff = Axis(view.size(), a) - Axis(b.size(), a);
        if (diff <= 0) continue;
        float pivot = Axis(c->pivot(), a);
        // With a view 100 high and a content 60 high whose pivot y is 1, diff is 40: min drops by
        // 40 and max stays, so the content rests at the top.
        Axis(b.min, a) -= diff * pivot;
        Axis(b.max, a) += diff * (1 - pivot);
    }
    return b;
}

// Returns what must be added to the content's position, after moving it by delta, to close a gap
// at the view's edge; zero means no gap. With a view from 0 to 100, a content from 0 to 300 and
// delta 20, the left edge lands at 20 and the offset is -20.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Bounds view = ViewBounds();
    Bounds b = ContentBounds();
    Vector2 min = b.min + delta;
    Vector2 max = b.max + delta;
    if (horizontal) {
        if (min.x > view.min.x)
            offset.x = view.min.x - min.x;
        else if (max.x < view.max.x)
            offset.x = view.max.x - max.x;
    }
    if (vertical) {
        if (max.y < view.max.y)
            offset.y = view.max.y - max.y;
        else if (min.y > view.min.y)
            offset.y = view.min.y - min.y;
    }
    return offset;
}

float ScrollRect::horizontalNormalizedPosition() const {
    Bounds view = ViewBounds();
    Bounds b = ContentBounds();
    float hidden = b.size().x - view.size().x;
    // Nothing is hidden, so there is no range to divide by and the answer is just one end or the
    // other.
    if (hidden <= 0) return view.min.x > b.min.x ? 1.0f : 0.0f;
    // A view from 0 to 100 over a content from -50 to 250 hides 200, giving 50 / 200 = 0.25.
    return (view.min.x - b.min.x) / hidden;
}

float ScrollRect::verticalNormalizedPosition() const {
    Bounds view = ViewBounds();
    Bounds b = ContentBounds();
    float hidden = b.size().y - view.size().y;
    if (hidden <= 0) return view.min.y > b.min.y ? 1.0f : 0.0f;
    // 0 means the bottom edges meet and 1 means the top edges meet.
    return (view.min.y - b.min.y) / hidden;
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.Get();
    if (!c) return;
    Bounds view = ViewBounds();
    Bounds b = ContentBounds();
    float hidden = Axis(b.size(), axis) - Axis(view.size(), axis);
    // The distance from the content's present lower edge to the wanted one. With the view's min at
    // 0, 200 hidden and value 0.5, the wanted min is -100; a content now at 0 moves by -100.
    float delta = (Axis(view.min, axis) - value * hidden) - Axis(b.min, axis);
    // Tiny changes are ignored, and the velocity is then left as it was.
    if (std::fabs(delta) <= 0.01f) return;
    Vector2 pos = c->anchoredPosition();
    Axis(pos, axis) += delta;
    // Set directly: a position set by code moves the content on either axis.
    if (pos.x != c->anchoredPosition().x || pos.y != c->anchoredPosition().y) {
        bool h = horizontal, v = vertical;
        // SetContentAnchoredPosition discards movement on a disabled axis, so both are enabled for
        // this one call and restored right after.
        horizontal = vertical = true;
        SetContentAnchoredPosition(pos);
        horizontal = h;
        vertical = v;
    }
    // Ends any glide, which would otherwise carry the content away from the position just set.
    m_Velocity = {};
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vector2 now = c->anchoredPosition();
    // A disabled axis keeps its current coordinate. Drag, wheel and LateUpdate movement pass
    // through here, so they need no such check of their own.
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (position.x != now.x || position.y != now.y) c->SetAnchoredPosition(position);
}

bool ScrollRect::LocalPointer(const PointerEventData& data, Vector2& local) const {
    RectTransform* view = viewRect();
    return view && RectTransformUtility::ScreenPointToLocalPointInRectangle(view, data.position,
                                                                            data.pressEventCamera(), local);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    // Pressing on a gliding content stops it, even if no drag follows.
    m_Velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (data.button != PointerButton::Left || !isActiveAndEnabled() || !content) return;
    // If the pointer cannot be mapped onto the view, m_Dragging stays unset and the following
    // OnDrag calls do nothing.
    if (!LocalPointer(data, m_PointerStartLocal)) return;
    m_ContentStartPosition = content->anchoredPosition();
    m_Dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!m_Dragging || data.button != PointerButton::Left || !isActiveAndEnabled() || !content) return;
    Vector2 local;
    if (!LocalPointer(data, local)) return;
    // Measured from the start of the drag rather than added up per event, so limiting one event
    // leaves no error in the next.
    Vector2 pos = m_ContentStartPosition + (local - m_PointerStartLocal);
    Vector2 offset = CalculateOffset(pos - content->anchoredPosition());
    // Puts the content exactly on its limit; the elastic branch then gives back part of the pull.
    // Pulled 100 too far right in a view 100 wide, offset.x is -100 and the content ends about
    // 35.5 past the limit.
    pos = pos + offset;
    if (movementType == MovementType::Elastic) {
        Vector2 viewSize = ViewBounds().size();
        if (offset.x != 0) pos.x -= RubberDelta(offset.x, viewSize.x);
        if (offset.y != 0) pos.y -= RubberDelta(offset.y, viewSize.y);
    }
    SetContentAnchoredPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    m_Dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!isActiveAndEnabled() || !content) return;
    Vector2 delta = data.scrollDelta;
    delta.y = -delta.y;
    if (vertical && !horizontal) {
        // With a single scrolling axis the stronger wheel direction drives it: after the sign
        // flip, a delta of (3, -1) on a vertical list becomes (0, 3).
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 pos = content->anchoredPosition() + delta * scrollSensitivity;
    // Only Clamped is limited here. An Elastic content may overshoot and is pulled back in
    // LateUpdate.
    if (movementType == MovementType::Clamped) pos = pos + CalculateOffset(pos - content->anchoredPosition());
    SetContentAnchoredPosition(pos);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    // A zero delta asks how far the content is out of bounds where it stands now.
    Vector2 offset = CalculateOffset({});
    bool moving = offset.x != 0 || offset.y != 0 || m_Velocity.x != 0 || m_Velocity.y != 0;
    if (!m_Dragging && moving && dt > 0) {
        Vector2 pos = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            float& v = Axis(m_Velocity, a);
            // Decided per axis, so one axis can spring back while the other still glides.
            if (movementType == MovementType::Elastic && Axis(offset, a) != 0) {
                Axis(pos, a) = SmoothDamp(Axis(pos, a), Axis(pos, a) + Axis(offset, a), v, elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia) {
                // decelerationRate is the share of speed kept after one second, and the power
                // makes the decay independent of frame rate: a rate of 0.25 over half a second
                // leaves 0.5 of the speed.
                v *= std::pow(decelerationRate, dt);
                // The decay alone would never reach zero, and a nonzero velocity keeps the moving
                // branch running.
                if (std::fabs(v) < 1) v = 0;
                Axis(pos, a) += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MovementType::Clamped) pos = pos + CalculateOffset(pos - c->anchoredPosition());
        SetContentAnchoredPosition(pos);
    }
    Vector2 pos = c->anchoredPosition();
    if (m_Dragging && inertia && dt > 0) {
        Vector2 now = (pos - m_PrevPosition) * (1 / dt);
        // Blends the measured speed in gradually to smooth out uneven pointer events: a frame of
        // 0.02 s counts for 0.2, and from 0.1 s on the new speed replaces the old one.
        float k = std::min(1.0f, dt * 10);
        m_Velocity = m_Velocity + (now - m_Velocity) * k;
    }
    Bounds view = ViewBounds();
    Bounds bounds = ContentBounds();
    auto same = [](const Bounds& a, const Bounds& b) {
        return a.min.x == b.min.x && a.min.y == b.min.y && a.max.x == b.max.x && a.max.y == b.max.y;
    };
    // Also catches changes made elsewhere, such as a resized view or a content moved by other
    // code. The first pass notifies regardless.
    if (!m_HasPrev || !same(view, m_PrevViewBounds) || !same(bounds, m_PrevContentBounds) ||
        pos.x != m_PrevPosition.x || pos.y != m_PrevPosition.y) {
        m_HasPrev = true;
        // Recorded before the listeners run, so if one of them moves the content, the next
        // LateUpdate sees a difference and notifies again.
        m_PrevViewBounds = view;
        m_PrevContentBounds = bounds;
        m_PrevPosition = pos;
        UpdateScrollbars();
        Vector2 value = normalizedPosition();
        onValueChanged.InvokeAs(
            [this] { return fmt::format("ScrollRect \"{}\": an onValueChanged listener", gameObject()->name()); },
            value);
    }
}

void ScrollRect::UpdateScrollbars() {
    Bounds view = ViewBounds();
    Bounds b = ContentBounds();
    if (auto* bar = m_HorizontalScrollbar.Get()) {
        // The handle's size is the visible share of the content: a view of 100 over a content of
        // 400 gives 0.25.
        bar->size = b.size().x > 0 ? std::clamp(view.size().x / b.size().x, 0.0f, 1.0f) : 1.0f;
        // Set without notifying, because the bar's listener would call SetNormalizedPosition and
        // could stop a glide in progress.
        bar->SetValueWithoutNotify(horizontalNormalizedPosition());
    }
    if (auto* bar = m_VerticalScrollbar.Get()) {
        bar->size = b.size().y > 0 ? std::clamp(view.size().y / b.size().y, 0.0f, 1.0f) : 1.0f;
        bar->SetValueWithoutNotify(verticalNormalizedPosition());
    }
}

Scrollbar* ScrollRect::horizontalScrollbar() const {
    return m_HorizontalScrollbar.Get();
}
Scrollbar* ScrollRect::verticalScrollbar() const {
    return m_VerticalScrollbar.Get();
}

void ScrollRect::Unlink(Scrollbar* bar) {
    // Removes only the listeners registered with this component as owner; those of others stay on
    // the bar.
    if (bar) bar->onValueChanged.RemoveListenersOf(this);
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* bar) {
    // The old bar must be unlinked before the reference is replaced, or it would go on driving
    // this content. Passing null just detaches.
    Unlink(m_HorizontalScrollbar.Get());
    m_HorizontalScrollbar = Ref<Scrollbar>(bar);
    if (bar) bar->onValueChanged.AddListener(this, [this](float v) { SetNormalizedPosition(v, 0); });
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* bar) {
    Unlink(m_VerticalScrollbar.Get());
    m_VerticalScrollbar = Ref<Scrollbar>(bar);
    if (bar) bar->onValueChanged.AddListener(this, [this](float v) { SetNormalizedPosition(v, 1); });
}

void ScrollRect::OnDisable() {
    // OnDrag and LateUpdate rely on this flag, so a drag cut short by disabling does not resume
    // when the component is enabled again.
    m_Dragging = false;
    m_Velocity = {};
}

void ScrollRect::OnDestroy() {
    // The listeners capture this, so they must be gone before the object is, as a bar may outlive
    // it.
    Unlink(m_HorizontalScrollbar.Get());
    Unlink(m_VerticalScrollbar.Get());
}

}  // namespace Engine::UI
