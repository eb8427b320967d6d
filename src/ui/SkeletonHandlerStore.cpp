/*
 * Connects named script handlers to an animation state's signal and remembers how to disconnect
 * them. Add stores the component together with the id the state returned, and Remove and RemoveAll
 * hand both to TakeOff. The signal chosen at construction decides which list of the state is used,
 * so an id is given back to the list it came from.
 */
#include "src/ui/SkeletonHandlerStore.h"

#include "engine/core/GameObject.h"
#include "engine/core/ScriptErrorLog.h"
#include "engine/script/ScriptConvert.h"

#include <fmt/format.h>

namespace Quarn {

namespace {
Engine::AnimationState* StateOf(Engine::Component* component) {
    // dynamic_cast of a null pointer yields null, so a component that has been destroyed simply
    // has no state here.
    auto* skeleton = dynamic_cast<Engine::ISkeletonAnimation*>(component);
    return skeleton ? &skeleton->animationState() : nullptr;
}
}  // namespace

void SkeletonHandlerStore::Add(Engine::Component& skeleton, const std::string& name, Engine::LuaFunction function,
                               Engine::LuaValue scope, Engine::LuaValue args) {
    Engine::AnimationState* state = StateOf(&skeleton);
    if (!state) return;
    // Runs after the state check, so a component without a state leaves the earlier handler in
    // place. The earlier one may sit on a different component; its stored entry says which.
    Remove(name);
    const std::string where = fmt::format("{} on \"{}\"", m_Owner, skeleton.gameObject()->name());
    int id = 0;
    if (m_Signal == Signal::Event) {
        // Copies the script values and the text, and does not touch this. Using a member such as
        // m_Owner inside would capture the store, which the handler may outlive.
        id = state->AddEvent([=](Engine::TrackEntry& entry, const Engine::SkeletonEvent& event) {
            if (!function) return;
            Engine::GuardScript(
                [&] {
                    return fmt::format("{}: the event handler \"{}\" (animation \"{}\", event \"{}\")", where, name,
                                       entry.AnimationName(), event.name);
                },
                [&] { function.Call(entry.shared_from_this(), event, scope, args); });
        });
    } else {
        id = state->AddComplete([=](Engine::TrackEntry& entry) {
            if (!function) return;
            Engine::GuardScript(
                [&] {
                    return fmt::format("{}: the completion handler \"{}\" (animation \"{}\")", where, name,
                                       entry.AnimationName());
                },
                [&] { function.Call(entry.shared_from_this(), scope, args); });
        });
    }
    m_Handlers[name] = Stored{Engine::Ref<Engine::Component>(&skeleton), id};
}

void SkeletonHandlerStore::TakeOff(const Stored& stored) const {
    Engine::AnimationState* state = StateOf(stored.skeleton.Get());
    if (!state) return;
    if (m_Signal == Signal::Event)
        state->RemoveEvent(stored.id);
    else
        state->RemoveComplete(stored.id);
}

void SkeletonHandlerStore::Remove(const std::string& name) {
    auto it = m_Handlers.find(name);
    if (it == m_Handlers.end()) return;
    // Before the erase, since the entry holding the id is destroyed with it.
    TakeOff(it->second);
    m_Handlers.erase(it);
}

void SkeletonHandlerStore::RemoveAll() {
    for (const auto& [name, stored] : m_Handlers) TakeOff(stored);
    m_Handlers.clear();
}

}  // namespace Quarn
