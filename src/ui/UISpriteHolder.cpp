/*
 * Pairs each kept sprite handle with one release: Keep releases the slot's old handle before
 * storing the new one, and the destructor empties both slots.
 */
#include "src/ui/UISpriteHolder.h"

#include "engine/content/Catalog.h"

namespace Quarn {

UISpriteHolder::~UISpriteHolder() {
    ReleaseHeld(Target::Image);
    ReleaseHeld(Target::Renderer);
}

UISpriteHolder& UISpriteHolder::Of(Engine::GameObject& go) {
    if (auto* h = go.GetComponent<UISpriteHolder>()) return *h;
    return *go.AddComponent<UISpriteHolder>();
}

void UISpriteHolder::Keep(Target t, Handle handle) {
    ReleaseHeld(t);
    Slot(t).handle = std::move(handle);
}

bool UISpriteHolder::ReleaseHeld(Target t) {
    Handle& h = Slot(t).handle;
    if (!h.IsValid()) return false;
    Engine::Catalog::Release(h);
    // Resetting the slot makes a repeated call return false instead of releasing the handle twice.
    h = Handle();
    return true;
}

}  // namespace Quarn
