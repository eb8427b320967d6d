#pragma once
// PetItemMove: makes an item of a grid draggable. While dragged the item is lifted into
// dragingParent and is invisible to UI rays (it is a raycast filter for itself and everything
// below it), following the pointer's world point through the camera below the object named
// "UICamera" (without one, the point on dragingParent's plane of an overlay canvas).
//
// At the end of the drag, by the object under the pointer:
//  - tagged "Grid" (an empty cell): the item moves into it;
//  - tagged "GridItem" (another item): the two swap cells, and every end-drag action runs with
//    (f + 1, t + 1): the sibling indices of the two cells' parents, the start cell's first;
//  - anything else, or a hit without the expected parents: the item returns to its cell.
// An item moved into a cell sits at the cell's world position, then at local (VectX, VectY,
// VectZ). The item is visible to rays again in every case. A drag whose item, cell or lift is
// destroyed meanwhile ends without moving anything that is gone. End-drag actions that raise
// are logged with the item's name.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RaycastFilter.h"
#include "src/base/BaseAction.h"

#include <vector>

namespace Engine {
class Camera;
}

namespace Quarn {

class PetItemMove : public Engine::Component,
                    public Engine::IBeginDragHandler,
                    public Engine::IDragHandler,
                    public Engine::IEndDragHandler,
                    public Engine::ICanvasRaycastFilter {
public:
    Engine::Ref<Engine::Transform> dragingParent;
    float VectX = 0;
    float VectY = 0;
    float VectZ = 0;

    void AddEndDragEvent(BaseAction<int32_t, int32_t> action) { m_EndDragActions.push_back(std::move(action)); }
    bool IsRaycastLocationValid(Engine::Vector2, const Engine::Camera*) override { return m_IsRaycastLocationValid; }

    void OnBeginDrag(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;
    void OnEndDrag(Engine::PointerEventData& data) override;

protected:
    void OnDestroy() override;

private:
    void MoveInto(Engine::Transform* child, Engine::Transform* cell) const;

    Engine::Ref<Engine::Transform> m_NowParent;
    bool m_IsRaycastLocationValid = true;
    bool m_Dragging = false;
    Engine::Ref<Engine::Camera> m_CanvasCamera;
    std::vector<BaseAction<int32_t, int32_t>> m_EndDragActions;
};

ENGINE_DECLARE_COMPONENT(PetItemMove);

}  // namespace Quarn
