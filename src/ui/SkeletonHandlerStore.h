#pragma once
// SkeletonHandlerStore: the script handlers a skeleton wrapper keeps by name on one signal of a
// skeleton component's animation state (its events or its completions).
//
//   Add(skeleton, name, f, scope, args)  takes an earlier handler of that name off its signal,
//                        then adds one that calls f(entry, event, scope, args) for events or
//                        f(entry, scope, args) for completions. Without f the handler does
//                        nothing.
//   Remove(name)         takes that handler off, when stored
//   RemoveAll()          takes every stored handler off and empties the store
// Each handler is taken off the state it was added to, while its component lives (a destroyed
// component took its state and handlers with it). A handler that raises is logged through
// ScriptErrorLog with the wrapper, its object, the handler's name and the animation (and event)
// it heard; the other handlers and the frame go on. Handlers hold only script values, so they may
// outlive the wrapper.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/script/LuaValue.h"
#include "engine/skeleton/ISkeletonAnimation.h"

#include <map>
#include <string>

namespace Quarn {

class SkeletonHandlerStore {
public:
    enum class Signal { Event, Complete };

    // owner names the wrapper class in error reports.
    SkeletonHandlerStore(Signal signal, std::string owner) : m_Signal(signal), m_Owner(std::move(owner)) {}

    void Add(Engine::Component& skeleton, const std::string& name, Engine::LuaFunction function, Engine::LuaValue scope,
             Engine::LuaValue args);
    void Remove(const std::string& name);
    void RemoveAll();

    bool Contains(const std::string& name) const { return m_Handlers.count(name) > 0; }
    size_t size() const { return m_Handlers.size(); }

private:
    struct Stored {
        Engine::Ref<Engine::Component> skeleton;  // the component whose state holds it
        int id = 0;
    };
    void TakeOff(const Stored& stored) const;

    Signal m_Signal;
    std::string m_Owner;
    std::map<std::string, Stored> m_Handlers;
};

}  // namespace Quarn
