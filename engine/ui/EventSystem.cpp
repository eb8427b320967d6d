/*
 * Turns injected pointer input into handler calls, with one PointerEventData per pointer id
 * carrying the state between calls. Each down, move, up or scroll stores the position, raycasts,
 * updates what is entered and then sends its own events. A down fills in the press and drag
 * targets, moves may start a drag, and ReleasePointer sends the closing events and clears the
 * press. Update feeds in the frame's touches, then collider presses, then refreshes hovering.
 * Handlers run inside these calls and may destroy objects or inject more input, so targets are
 * kept as handles and read again after handlers have run.
 */
#include "engine/ui/EventSystem.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Collider2D.h"
#include "engine/ui/ColliderPress.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

namespace Engine {

ENGINE_COMPONENT(EventSystem, ENGINE_FIELD(pixelDragThreshold));
namespace {
constexpr float kDoubleClickSeconds = 0.3f;

std::vector<EventSystem*>& Live() {
    static std::vector<EventSystem*> list;
    return list;
}

bool IsAncestorOrSelf(const GameObject* ancestor, const GameObject* go) {
    return ancestor && go && go->transform()->IsChildOf(ancestor->transform());
}
}  // namespace

EventSystem* EventSystem::current() {
    // When the newest system is disabled, the one enabled before it becomes current again.
    return Live().empty() ? nullptr : Live().back();
}

void EventSystem::OnEnable() {
    // Pointers from before a disable are forgotten: what they pressed or entered hears no more.
    m_Pointers.clear();
    m_TouchesDown.clear();
    Live().push_back(this);
}

// Sends no exit or up events; the pointers' state just stays until OnEnable clears it.
void EventSystem::OnDisable() {
    auto& l = Live();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

// Finds the pointer's state or adds it. Adding at the end of a deque leaves references to its
// elements valid, so a caller's data survives a handler that injects input for a new id.
PointerEventData& EventSystem::Pointer(int pointerId) {
    for (auto& p : m_Pointers)
        if (p.pointerId == pointerId) return p;
    m_Pointers.emplace_back();
    m_Pointers.back().pointerId = pointerId;
    return m_Pointers.back();
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    for (auto& p : m_Pointers)
        if (p.pointerId == pointerId) return &p;
    return nullptr;
}

void EventSystem::RaycastAll(Vector2 screen, std::vector<RaycastResult>& out) const {
    GraphicRaycaster::RaycastAll(screen, out);
}

GameObject* EventSystem::RaycastTop(Vector2 screen) const {
    // m_Hits is a scratch buffer shared by all raycasts of this system, so the front result has to
    // be taken out before another raycast runs.
    RaycastAll(screen, m_Hits);
    return m_Hits.empty() ? nullptr : m_Hits.front().gameObject.Get();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* p = GetPointerData(pointerId);
    return p && p->pointerEnter.Get() != nullptr;
}

void EventSystem::Raycast(PointerEventData& data) {
    RaycastAll(data.position, m_Hits);
    // A miss stores an empty result, so that the previous hit does not linger.
    data.pointerCurrentRaycast = m_Hits.empty() ? RaycastResult{} : m_Hits.front();
}

// Moves the pointer from the object it was over to newEnter, or out of everything when that is
// null. Only the part of the hierarchy that differs is told: going from Panel/A to Panel/B exits A
// and enters B, while Panel stays entered. The same object again sends nothing.
void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* newEnter) {
    GameObject* oldEnter = data.pointerEnter.Get();
    if (!newEnter || !oldEnter) {
        // Exit everything entered (the handles of destroyed ones read null and are skipped).
        std::vector<Ref<GameObject>> exiting;
        // Swapped into a local list first, so an exit handler that leads to changes in
        // data.hovered cannot disturb this walk.
        exiting.swap(data.hovered);
        for (auto it = exiting.rbegin(); it != exiting.rend(); ++it)
            ExecuteEvents::Execute<IPointerExitHandler>(it->Get(), data, &IPointerExitHandler::OnPointerExit);
        data.pointerEnter = nullptr;
        if (!newEnter) return;
    }
    oldEnter = data.pointerEnter.Get();
    if (oldEnter == newEnter) return;

    // The nearest object above both stays entered.
    GameObject* common = nullptr;
    // Climbs from the new object to the first one that also holds the old. Moving from a child to
    // its own parent makes the parent common, so the child exits and nothing enters. With no
    // shared object, common stays null and both loops below run up to the root.
    for (Transform* t = newEnter->transform(); t && oldEnter; t = t->parent())
        if (IsAncestorOrSelf(t->gameObject(), oldEnter)) {
            common = t->gameObject();
            break;
        }
    if (oldEnter) {
        for (Transform* t = oldEnter->transform(); t && t->gameObject() != common; t = t->parent()) {
            GameObject* go = t->gameObject();
            ExecuteEvents::Execute<IPointerExitHandler>(go, data, &IPointerExitHandler::OnPointerExit);
            auto& h = data.hovered;
            h.erase(std::remove_if(h.begin(), h.end(), [go](const Ref<GameObject>& r) { return r.Get() == go; }),
                    h.end());
        }
    }
    // Set before the enter handlers run, so IsPointerOverGameObject already answers for the new
    // object inside them.
    data.pointerEnter = Ref<GameObject>(newEnter);
    // Enter from the new object upwards, keeping the hovered list parent-first.
    std::vector<Ref<GameObject>> entering;
    // The whole chain is collected before any handler runs, so a handler that reparents objects
    // does not change who is entered.
    for (Transform* t = newEnter->transform(); t && t->gameObject() != common; t = t->parent())
        entering.emplace_back(t->gameObject());
    for (auto& r : entering) {
        data.hovered.push_back(r);
        ExecuteEvents::Execute<IPointerEnterHandler>(r.Get(), data, &IPointerEnterHandler::OnPointerEnter);
    }
}

void EventSystem::InjectPointerDown(Vector2 screen, int pointerId, PointerButton button) {
    PointerEventData& data = Pointer(pointerId);
    data.used = false;
    data.button = button;
    // The delta has to be taken before the old position is overwritten.
    data.delta = screen - data.position;
    data.position = screen;
    data.pressPosition = screen;
    data.eligibleForClick = true;
    data.dragging = false;
    data.useDragThreshold = true;
    Raycast(data);
    // Keeps the hit of the press itself; pointerCurrentRaycast is replaced by each later raycast.
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    GameObject* hit = data.pointerCurrentRaycast.gameObject.Get();
    HandleEnterExit(data, hit);

    // Handlers may destroy or move things: keep only handles from here on.
    Ref<GameObject> hitRef(hit);
    GameObject* pressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hitRef.Get(), data, &IPointerDownHandler::OnPointerDown);
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hitRef.Get());

    float now = Time::unscaledTime();
    // Presses on one object at 1.0 s and 1.2 s give a clickCount of 2; a next one at 1.6 s is 0.4
    // s after the last and starts again at 1. lastPress is written at release, and a press that
    // found no handler always counts as 1.
    if (pressed && pressed == data.lastPress.Get() && now - data.clickTime < kDoubleClickSeconds)
        ++data.clickCount;
    else
        data.clickCount = 1;
    data.clickTime = now;

    data.pointerPress = Ref<GameObject>(pressed);
    // Kept even when nothing handles the press, so a move can still tell that this pointer is
    // down.
    data.rawPointerPress = hitRef;
    data.pointerDrag = Ref<GameObject>(ExecuteEvents::GetEventHandler<IDragHandler>(hitRef.Get()));
    if (GameObject* drag = data.pointerDrag.Get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::InjectPointerMove(Vector2 screen, int pointerId) {
    PointerEventData& data = Pointer(pointerId);
    data.delta = screen - data.position;
    data.position = screen;
    Raycast(data);
    const bool pressed = data.rawPointerPress.Get() || data.pointerPress.Get() || data.pointerDrag.Get();
    // A touch enters things only while it is pressing something; a pointer with a negative id
    // hovers without a press.
    if (pressed || pointerId < 0) HandleEnterExit(data, data.pointerCurrentRaycast.gameObject.Get());

    GameObject* drag = data.pointerDrag.Get();
    if (!drag) return;
    if (!data.dragging) {
        Vector2 moved = screen - data.pressPosition;
        float threshold = static_cast<float>(pixelDragThreshold);
        // With a threshold of 10, a press at (100, 100) moved to (106, 107) is about 9.2 pixels
        // away and waits; (106, 108) is exactly 10 and starts the drag. With useDragThreshold
        // false the first move starts it.
        if (data.useDragThreshold && moved.magnitude() < threshold) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, data, &IBeginDragHandler::OnBeginDrag);
        // Set after the call, so OnBeginDrag still sees dragging as false.
        data.dragging = true;
    }
    // The drag takes the press away from a different pressed object. Clearing pointerPress keeps
    // ReleasePointer from sending a second PointerUp. An object that is both pressed and dragged
    // keeps its press and may still be clicked at release.
    if (GameObject* press = data.pointerPress.Get(); press && press != data.pointerDrag.Get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(press, data, &IPointerUpHandler::OnPointerUp);
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    // Read again, since the handlers above may have destroyed the object. The move that begins a
    // drag also sends its first Drag.
    if (GameObject* d = data.pointerDrag.Get()) ExecuteEvents::Execute<IDragHandler>(d, data, &IDragHandler::OnDrag);
}

void EventSystem::InjectPointerUp(Vector2 screen, int pointerId) {
    PointerEventData& data = Pointer(pointerId);
    data.delta = screen - data.position;
    data.position = screen;
    Raycast(data);
    // Copied before the release handlers run, because one of them may inject input that replaces
    // the current raycast.
    Ref<GameObject> hitRef = data.pointerCurrentRaycast.gameObject;
    ReleasePointer(data);
    // A lifted finger is over nothing any more, while the mouse stays and enters whatever lies
    // under it.
    if (pointerId >= 0)
        HandleEnterExit(data, nullptr);
    else
        HandleEnterExit(data, hitRef.Get());
}

// Ends a press in a fixed order: PointerUp, then click or drop, then EndDrag, then the state is
// cleared. The handlers therefore still see the press and drag fields filled in. It uses the
// raycast already stored in data, so a caller with a new position must raycast first.
void EventSystem::ReleasePointer(PointerEventData& data, bool canceled) {
    Ref<GameObject> hit = data.pointerCurrentRaycast.gameObject;
    Ref<GameObject> press = data.pointerPress;
    if (GameObject* p = press.Get())
        ExecuteEvents::Execute<IPointerUpHandler>(p, data, &IPointerUpHandler::OnPointerUp);

    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit.Get());
    if (canceled) {
        // No click and no drop: the gesture just ends.
    } else if (press.Get() && press.Get() == clickHandler && data.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(clickHandler, data, &IPointerClickHandler::OnPointerClick);
    } else if (data.dragging && data.pointerDrag.Get()) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit.Get(), data, &IDropHandler::OnDrop);
    }
    if (data.dragging)
        if (GameObject* d = data.pointerDrag.Get())
            ExecuteEvents::Execute<IEndDragHandler>(d, data, &IEndDragHandler::OnEndDrag);

    // Null when a drag took the press away, so the next press cannot continue a click series.
    data.lastPress = press;
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
    data.dragging = false;
}

void EventSystem::InjectPointerCancel(int pointerId) {
    PointerEventData& data = Pointer(pointerId);
    // A cancel brings no position, so the last one and its raycast stand.
    data.delta = {};
    ReleasePointer(data, true);
    HandleEnterExit(data, nullptr);
}

// Hands each of the frame's touches to the Inject calls, with m_TouchesDown recording which
// fingers this system has pressed.
void EventSystem::PumpTouches() {
    // A touch whose press this system never saw (it was enabled while the finger was down)
    // presses at its first move.
    auto& down = m_TouchesDown;
    auto isDown = [&down](int id) { return std::find(down.begin(), down.end(), id) != down.end(); };
    auto forget = [&down](int id) { down.erase(std::remove(down.begin(), down.end(), id), down.end()); };
    const int n = Input::touchCount();
    for (int i = 0; i < n; ++i) {
        const Touch t = Input::GetTouch(i);
        switch (t.phase) {
            case TouchPhase::Began:
                // A finger that begins again while still listed had no end seen here; its old
                // press is closed without a click before the new one starts.
                if (isDown(t.fingerId)) InjectPointerCancel(t.fingerId);
                forget(t.fingerId);
                down.push_back(t.fingerId);
                InjectPointerDown(t.position, t.fingerId);
                break;
            case TouchPhase::Moved:
                if (isDown(t.fingerId)) {
                    InjectPointerMove(t.position, t.fingerId);
                } else {
                    down.push_back(t.fingerId);
                    InjectPointerDown(t.position, t.fingerId);
                }
                break;
            case TouchPhase::Stationary:
                break;
            case TouchPhase::Ended:
                // The end of a touch that was never pressed here is ignored, so no stray up is
                // sent.
                if (isDown(t.fingerId)) InjectPointerUp(t.position, t.fingerId);
                forget(t.fingerId);
                break;
            case TouchPhase::Canceled:
                if (isDown(t.fingerId)) InjectPointerCancel(t.fingerId);
                forget(t.fingerId);
                break;
        }
    }
}

void EventSystem::InjectClick(Vector2 screen, int pointerId) {
    InjectPointerDown(screen, pointerId);
    InjectPointerUp(screen, pointerId);
}

void EventSystem::InjectDrag(Vector2 from, Vector2 to, int steps, int pointerId) {
    // Zero or negative steps become one, which also keeps the division below from dividing by
    // zero.
    if (steps < 1) steps = 1;
    InjectPointerDown(from, pointerId);
    for (int i = 1; i <= steps; ++i) {
        // From x 0 to x 100 in 4 steps the moves land on 25, 50, 75 and 100, so the last one is
        // already at the release point.
        float t = static_cast<float>(i) / static_cast<float>(steps);
        InjectPointerMove(from + (to - from) * t, pointerId);
    }
    InjectPointerUp(to, pointerId);
}

void EventSystem::InjectScroll(Vector2 screen, Vector2 scrollDelta) {
    // Scrolling belongs to the mouse pointer, so it moves that pointer and its hover as well.
    PointerEventData& data = Pointer(-1);
    data.delta = screen - data.position;
    data.position = screen;
    data.scrollDelta = scrollDelta;
    Raycast(data);
    HandleEnterExit(data, data.pointerCurrentRaycast.gameObject.Get());
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(data.pointerCurrentRaycast.gameObject.Get(), data,
                                                    &IScrollHandler::OnScroll);
    // Cleared so that later events of this pointer do not carry an old scroll.
    data.scrollDelta = {};
}

void EventSystem::PressColliders() {
    if (!Input::GetMouseButtonDown(0)) return;
    const Camera* cam = Camera::main();
    if (!cam) return;
    const Vector3 mouse = Input::mousePosition();
    Collider2D::ScreenPointHits(*cam, {mouse.x, mouse.y}, m_ColliderHits);
    // Only the nearest collider's object is told, even if it has no handler; the press does not
    // pass on to those behind.
    if (!m_ColliderHits.empty()) ColliderPress::Send(m_ColliderHits.front()->gameObject());
}

void EventSystem::Update() {
    PumpTouches();
    PressColliders();
    // Walked by index because a handler may inject a new pointer, and growing a deque invalidates
    // its iterators but not references to its elements.
    for (size_t i = 0; i < m_Pointers.size(); ++i) {
        if (m_Pointers[i].pointerId >= 0) continue;
        PointerEventData& data = m_Pointers[i];
        // No movement was injected for this check, so enter and exit handlers must not see the
        // last move's delta.
        data.delta = {};
        Raycast(data);
        HandleEnterExit(data, data.pointerCurrentRaycast.gameObject.Get());
    }
}

}  // namespace Engine
