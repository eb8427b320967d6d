#pragma once
// EventTrigger: a component that hands its object's pointer events to callbacks listed by event
// type. Each entry of `triggers` names one type and its callback; an event runs the entries of
// its type in list order. A callback that raises is logged with the object and the type, and
// the other entries still run. Entries may be added or removed from inside a callback: the walk
// goes over the list as it stood when the event came.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"

#include <functional>
#include <string_view>
#include <vector>

namespace Engine {

enum class EventTriggerType {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Drop = 6,
    Scroll = 7,
    BeginDrag = 13,
    EndDrag = 14,
};

std::string_view EventTriggerTypeName(EventTriggerType type);

class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler {
public:
    using Callback = std::function<void(PointerEventData&)>;
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        Callback callback;
    };
    std::vector<Entry> triggers;

    void OnPointerEnter(PointerEventData& d) override { Run(EventTriggerType::PointerEnter, d); }
    void OnPointerExit(PointerEventData& d) override { Run(EventTriggerType::PointerExit, d); }
    void OnPointerDown(PointerEventData& d) override { Run(EventTriggerType::PointerDown, d); }
    void OnPointerUp(PointerEventData& d) override { Run(EventTriggerType::PointerUp, d); }
    void OnPointerClick(PointerEventData& d) override { Run(EventTriggerType::PointerClick, d); }
    void OnBeginDrag(PointerEventData& d) override { Run(EventTriggerType::BeginDrag, d); }
    void OnDrag(PointerEventData& d) override { Run(EventTriggerType::Drag, d); }
    void OnEndDrag(PointerEventData& d) override { Run(EventTriggerType::EndDrag, d); }
    void OnDrop(PointerEventData& d) override { Run(EventTriggerType::Drop, d); }
    void OnScroll(PointerEventData& d) override { Run(EventTriggerType::Scroll, d); }

private:
    void Run(EventTriggerType type, PointerEventData& data);
};

ENGINE_DECLARE_COMPONENT(EventTrigger);

}  // namespace Engine
