#pragma once
// GUI events: the discrete input events of a frame (a touchpad's scroll, presses, keys) for
// components that take them one by one, beside the per-frame state of Input. The app's input
// layer and tests post real input events only (nothing synthetic: no layout or repaint events),
// at any time; the events posted before a frame are delivered in that frame, in the order they
// were posted, right after the Updates of frame step 4, to every subscriber whose component is
// active and enabled. An event posted during a frame is delivered in the next one, so a scroll of
// frame k acts in the Update of frame k + 1; an event no subscriber took in its frame is dropped.
//
//   GuiEvents::Subscribe(this, [this](const GuiEvent& e) { OnGUI(e); });   // in Awake
//   GuiEvents::Post({GuiEventType::ScrollWheel, {0, -30}});
//
// A subscription ends with its component. A handler that raises is logged with the component
// and the other handlers still run.

#include "engine/core/MathTypes.h"

#include <functional>

namespace Engine {

class Component;

enum class GuiEventType { MouseDown = 0, MouseUp = 1, MouseDrag = 3, KeyDown = 4, KeyUp = 5, ScrollWheel = 6 };

struct GuiEvent {
    GuiEventType type = GuiEventType::MouseDown;
    Vector2 delta{};  // ScrollWheel: the scroll of this event
};

class GuiEvents {
public:
    static void Post(GuiEvent event);
    static void Subscribe(Component* handler, std::function<void(const GuiEvent&)> onEvent);
    // Drops the events not delivered yet (tests).
    static void Clear();
};

}  // namespace Engine
