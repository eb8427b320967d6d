#pragma once
// EventSystem: turns pointer input into events for the UI. Input is injected at screen pixel
// coordinates (the app's input layer and tests call the same entry points) and handled at once,
// inside the call: the raycast finds the topmost graphic (GraphicRaycaster), and each event goes
// to the nearest object from the hit up through its parents that handles it (ExecuteEvents).
//
//   down    enter/exit for the new hit; PointerDown to the nearest down handler (else the
//           press goes to the nearest click handler); the nearest drag handler is remembered
//           and gets InitializePotentialDrag
//   move    enter/exit; once the pointer is pressed and has moved pixelDragThreshold pixels
//           from the press, BeginDrag to the drag handler (when it is not the pressed object,
//           that one gets PointerUp and loses its click); then Drag on every move
//   up      PointerUp to the pressed object; Click when the nearest click handler at the
//           release is the pressed object and it is still eligible; else Drop when dragging;
//           EndDrag when dragging; a touch then exits everything it entered
//   scroll  to the nearest scroll handler
// Touches: Update first hands this frame's touches (engine/core/Input) to the same entry points,
// one pointer per finger id: Began -> down, Moved -> move, Ended -> up, Canceled -> cancel
// (PointerUp and EndDrag without a click or a drop); Stationary sends nothing.
// Objects are held by handles between events, so one destroyed meanwhile gets nothing more.
// The mouse (pointer id -1) hovers: its enter and exit follow it on every move, and Update
// re-checks what is under it every frame as the UI moves.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"

#include <deque>
#include <vector>

namespace Engine {

class Collider2D;

class EventSystem : public Component {
public:
    int pixelDragThreshold = 10;

    // The most recently enabled event system, or null.
    static EventSystem* current();

    // ---- input, at screen pixels ----
    void InjectPointerDown(Vector2 screen, int pointerId = 0, PointerButton button = PointerButton::Left);
    void InjectPointerMove(Vector2 screen, int pointerId = 0);
    void InjectPointerUp(Vector2 screen, int pointerId = 0);
    // The press ends without a click or a drop (a cancelled touch): PointerUp to the pressed
    // object, EndDrag when dragging, then exits.
    void InjectPointerCancel(int pointerId = 0);
    // Down then up at the same point.
    void InjectClick(Vector2 screen, int pointerId = 0);
    // Down at from, moves in steps to to, up at to.
    void InjectDrag(Vector2 from, Vector2 to, int steps = 4, int pointerId = 0);
    void InjectScroll(Vector2 screen, Vector2 scrollDelta);

    // Every hit at the point, topmost first.
    void RaycastAll(Vector2 screen, std::vector<RaycastResult>& out) const;
    // The topmost object under the point, or null.
    GameObject* RaycastTop(Vector2 screen) const;
    // True when the pointer is over a UI object that took a ray.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // The pointer's state (null for a pointer never seen).
    const PointerEventData* GetPointerData(int pointerId) const;

    GameObject* currentSelectedGameObject() const { return m_Selected.Get(); }
    void SetSelectedGameObject(GameObject* go) { m_Selected = Ref<GameObject>(go); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    PointerEventData& Pointer(int pointerId);
    void Raycast(PointerEventData& data);
    void HandleEnterExit(PointerEventData& data, GameObject* newEnter);
    void ReleasePointer(PointerEventData& data, bool canceled = false);
    void PumpTouches();
    // A press of mouse button 0 (or finger 0) this frame goes to the nearest collider under it
    // seen through the main camera (ColliderPress), whatever UI lies over it.
    void PressColliders();

    std::deque<PointerEventData> m_Pointers;  // stable addresses while handlers inject more
    mutable std::vector<RaycastResult> m_Hits;
    std::vector<int> m_TouchesDown;  // finger ids pressed through PumpTouches
    std::vector<Collider2D*> m_ColliderHits;
    Ref<GameObject> m_Selected;
};

ENGINE_DECLARE_COMPONENT(EventSystem);

}  // namespace Engine
