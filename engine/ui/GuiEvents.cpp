#include "engine/ui/GuiEvents.h"

#include "engine/core/Component.h"
#include "engine/core/EveryFrame.h"
#include "engine/core/MainThread.h"
#include "engine/core/ScriptErrorLog.h"
#include "engine/core/Time.h"

#include <fmt/format.h>

#include <vector>

namespace Engine {

namespace {

struct Posted {
    GuiEvent event;
    int frame;  // Time::frameCount() when posted
};

struct Queue {
    std::vector<Posted> pending;  // posted since the frame last latched
    std::vector<GuiEvent> frame;  // this frame's, delivered to every subscriber
    int latchedFrame = -1;
};

Queue& TheQueue() {
    static Queue q;
    return q;
}

// The first subscriber to run in a frame moves what was posted since the previous frame began
// into the frame's list; older events (frames without any subscriber) are dropped.
const std::vector<GuiEvent>& FrameEvents() {
    Queue& q = TheQueue();
    int now = Time::frameCount();
    if (q.latchedFrame != now) {
        q.latchedFrame = now;
        q.frame.clear();
        size_t kept = 0;
        for (const Posted& p : q.pending) {
            if (p.frame == now - 1)
                q.frame.push_back(p.event);
            else if (p.frame == now)
                q.pending[kept++] = p;  // posted earlier in this frame: the next frame's
        }
        q.pending.resize(kept);
    }
    return q.frame;
}

}  // namespace

void GuiEvents::Post(GuiEvent event) {
    AssertMainThread();
    TheQueue().pending.push_back({event, Time::frameCount()});
}

void GuiEvents::Subscribe(Component* handler, std::function<void(const GuiEvent&)> onEvent) {
    if (!handler || !onEvent) return;
    Ref<Component> self(handler);
    EveryFrame::Subscribe(Ref<Object>(handler), [self, onEvent = std::move(onEvent)] {
        const std::vector<GuiEvent>& events = FrameEvents();
        for (size_t i = 0; i < events.size(); ++i) {
            Component* c = self.Get();
            if (!c || !c->isActiveAndEnabled()) return;
            GuiEvent e = events[i];
            GuardScript([&] { return fmt::format("{} \"{}\": a GUI event", c->TypeName(), c->name()); },
                        [&] { onEvent(e); });
        }
    });
}

void GuiEvents::Clear() {
    Queue& q = TheQueue();
    q.pending.clear();
    q.frame.clear();
    q.latchedFrame = -1;
}

}  // namespace Engine
