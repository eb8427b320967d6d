/*
 * Lets an item be dragged from one cell to another. OnBeginDrag remembers the parent cell and
 * lifts the item under dragingParent, OnDrag keeps it at the pointer, and OnEndDrag puts it into a
 * cell, swaps it with another item or sends it home. m_NowParent carries the home cell from begin
 * to end, and m_Dragging makes the later handlers ignore events outside a drag.
 */
#include "src/widgets/PetItemMove.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/ScriptErrorLog.h"
#include "engine/ui/Camera.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <fmt/format.h>

namespace Quarn {

ENGINE_COMPONENT(PetItemMove, ENGINE_FIELD(dragingParent), ENGINE_FIELD(VectX), ENGINE_FIELD(VectY),
                 ENGINE_FIELD(VectZ));

namespace {
// The transform of the object named "UICamera", shared by every item and found again once gone.
Engine::Ref<Engine::Transform>& CanvasTra() {
    static Engine::Ref<Engine::Transform> tra;
    return tra;
}
}  // namespace

void PetItemMove::OnBeginDrag(Engine::PointerEventData&) {
    if (!CanvasTra())
        if (Engine::GameObject* found = Engine::GameObject::Find("UICamera"))
            CanvasTra() = Engine::Ref<Engine::Transform>(found->transform());
    if (Engine::Transform* tra = CanvasTra().Get())
        m_CanvasCamera = Engine::Ref<Engine::Camera>(tra->gameObject()->GetComponentInChildren<Engine::Camera>(true));
    // Must be read before SetParent below, or the item would take dragingParent for its home.
    m_NowParent = Engine::Ref<Engine::Transform>(transform()->parent());
    m_IsRaycastLocationValid = false;
    m_Dragging = true;
    if (Engine::Transform* lift = dragingParent.Get()) transform()->SetParent(lift, true);
}

void PetItemMove::OnDrag(Engine::PointerEventData& data) {
    if (!m_Dragging) return;
    if (const Engine::Camera* cam = m_CanvasCamera.Get()) {
        Engine::Vector3 p = cam->ScreenToWorldPoint({data.position.x, data.position.y, 0});
        transform()->SetPosition(p);
        return;
    }
    // Without a camera the pointer is projected onto the rectangle of dragingParent, or of the
    // item itself when there is none. If that transform is not a RectTransform or the projection
    // fails, the item stays put for this event.
    auto* plane = dynamic_cast<Engine::RectTransform*>(dragingParent.Get() ? dragingParent.Get() : transform());
    Engine::Vector3 world;
    if (plane && Engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(plane, data.position, nullptr, world))
        transform()->SetPosition(world);
}

// The local position written last decides where the child rests: at (VectX, VectY, VectZ) from the
// cell's origin. A null child or cell changes nothing.
void PetItemMove::MoveInto(Engine::Transform* child, Engine::Transform* cell) const {
    if (!child || !cell) return;
    child->SetParent(cell, true);
    child->SetPosition(cell->position());
    child->SetLocalPosition({VectX, VectY, VectZ});
}

void PetItemMove::OnEndDrag(Engine::PointerEventData& data) {
    if (!m_Dragging) return;
    m_Dragging = false;
    m_IsRaycastLocationValid = true;
    Engine::Transform* home = m_NowParent.Get();
    Engine::GameObject* hit = data.pointerCurrentRaycast.gameObject.Get();

    // A drop straight on a cell ends here, without running the end-drag actions; those belong to
    // the swap below.
    if (hit && hit->CompareTag("Grid")) {
        MoveInto(transform(), hit->transform());
        return;
    }
    // A cell's number is the sibling index of the cell's parent, so both cells need a parent for a
    // swap. If one is lacking, the drop falls through to the return home.
    Engine::Transform* hitCell = hit ? hit->transform()->parent() : nullptr;
    Engine::Transform* hitCellParent = hitCell ? hitCell->parent() : nullptr;
    Engine::Transform* homeParent = home ? home->parent() : nullptr;
    if (hit && hit->CompareTag("GridItem") && hitCellParent && homeParent) {
        const int32_t f = homeParent->GetSiblingIndex();
        const int32_t t = hitCellParent->GetSiblingIndex();
        Engine::Transform* other = hit->transform();
        // hitCell was looked up before this, since moving the other item changes its parent.
        MoveInto(transform(), hitCell);
        MoveInto(other, home);
        if (transform()->position() == other->position()) Engine::Console::Log("error");
        const std::vector<BaseAction<int32_t, int32_t>> actions = m_EndDragActions;  // may add more
        for (const auto& a : actions) {
            if (!a) continue;
            // Actions get numbers counted from 1: an item dragged from index 2 onto one at index 0
            // reports (3, 1).
            Engine::GuardScript([this] { return fmt::format("PetItemMove on \"{}\": an end-drag action", name()); },
                                [&] { a(f + 1, t + 1); });
        }
        return;
    }
    if (home)
        MoveInto(transform(), home);
    else
        Engine::Console::Warning("PetItemMove on \"{}\": its cell is gone; the item stays where it was dropped",
                                 name());
}

void PetItemMove::OnDestroy() {
    // Makes OnDrag and OnEndDrag return at once if they are still called after this.
    m_Dragging = false;
}

}  // namespace Quarn
