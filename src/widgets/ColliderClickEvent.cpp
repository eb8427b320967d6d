/*
 * Passes a collider press on to the stored script callback, run under GuardScript; the name for
 * its message is supplied as a function, not a ready string.
 */
#include "src/widgets/ColliderClickEvent.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/ScriptErrorLog.h"

#include <fmt/format.h>

namespace Quarn {

ENGINE_COMPONENT(ColliderClickEvent);

void ColliderClickEvent::OnColliderPress() {
    if (!m_ClickEvent) return;
    BaseAction<> cb = m_ClickEvent;  // the callback may replace itself
    Engine::GuardScript([this] { return fmt::format("ColliderClickEvent on \"{}\": its click callback", name()); },
                        [&] { cb(); });
}

}  // namespace Quarn
