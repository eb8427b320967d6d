#pragma once
// UISpriteHolder: the sprite loads the UI back end made for the image and the sprite renderer of
// one object (SetImage, SetSpriteRenderer). It keeps the latest handle of each target: a newer
// sprite on the same target gives the previous handle back, and the holder gives its handles
// back when the object goes. Only the latest request of a target is shown; an older one that
// completes later is given back at once.

#include "engine/content/AsyncOperationHandle.h"
#include "engine/content/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <cstdint>

namespace Quarn {

class UISpriteHolder final : public Engine::Component {
public:
    enum class Target { Image = 0, Renderer = 1 };
    using Handle = Engine::AsyncOperationHandle<Engine::Sprite>;

    ~UISpriteHolder() override;

    // The holder of the object, added when it has none.
    static UISpriteHolder& Of(Engine::GameObject& go);

    // Numbers a new request for the target; IsLatest tells whether no newer one was made since.
    uint64_t NextRequest(Target t) { return ++Slot(t).request; }
    bool IsLatest(Target t, uint64_t request) const { return m_Slots[Index(t)].request == request; }
    // Keeps the handle of the sprite now shown on the target, giving the previous one back.
    void Keep(Target t, Handle handle);
    // Gives the target's handle back; false when it held none.
    bool ReleaseHeld(Target t);
    const Handle& Held(Target t) const { return m_Slots[Index(t)].handle; }

private:
    struct SlotState {
        Handle handle;
        uint64_t request = 0;
    };
    static size_t Index(Target t) { return static_cast<size_t>(t); }
    SlotState& Slot(Target t) { return m_Slots[Index(t)]; }

    SlotState m_Slots[2];
};

}  // namespace Quarn
