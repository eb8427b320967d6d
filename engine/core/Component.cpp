/*
 * Implements the part of a component that depends on its GameObject: forwarding the name and
 * transform, switching on and off, owning routines and being destroyed. State changes go through
 * ComponentLife, which runs the hooks and keeps the frame lists, so m_Enabled is only a wish until
 * the object is active too.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentLife.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace Engine {
namespace {
const std::string kNoName;

// __cxa_demangle returns malloc memory, hence the std::free deleter; on failure the mangled text
// is used. The search for "::" starts at the first '<', so "Engine::List<Game::Item>" is cut after
// index 6 and gives "List<Game::Item>".
std::string Demangle(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && out ? out.get() : mangled;
    // Drop the namespaces of the class itself (template arguments keep theirs).
    size_t end = name.find('<');
    size_t cut = name.rfind("::", end == std::string::npos ? std::string::npos : end);
    return cut == std::string::npos ? name : name.substr(cut + 2);
}
}  // namespace

Transform* Component::transform() const {
    return m_GameObject ? m_GameObject->transform() : nullptr;
}

const std::string& Component::name() const {
    return m_GameObject ? m_GameObject->name() : kNoName;
}

void Component::SetName(std::string name) {
    if (m_GameObject) m_GameObject->SetName(std::move(name));
}

// The flag is stored even when no hook can run yet. For a component still without its Awake,
// RefreshActive reads it later and enables the component then.
void Component::SetEnabled(bool enabled) {
    if (m_Enabled == enabled) return;
    m_Enabled = enabled;
    if (!m_GameObject || IsDestroyed()) return;
    if (enabled && m_GameObject->activeInHierarchy() && m_Awoken) ComponentLife::Enable(*this);
    if (!enabled) ComponentLife::Disable(*this);
}

bool Component::isActiveAndEnabled() const {
    return m_Enabled && m_GameObject && m_GameObject->activeInHierarchy() && !IsDestroyed();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return Engine::StartRoutine(Ref<Object>(this), std::move(routine));
}
void Component::StopRoutine(const RoutineHandle& handle) {
    Engine::StopRoutine(handle);
}
void Component::StopAllRoutines() {
    Engine::StopAllRoutines(this);
}

std::string Component::TypeName() const {
    return Demangle(typeid(*this).name());
}

void Component::DestroyNow() {
    if (IsDestroyed()) return;
    if (dynamic_cast<Transform*>(this)) {
        Console::Error("A Transform cannot be destroyed; destroy its GameObject \"{}\" instead", name());
        return;
    }
    // Erasing the list entry below may drop the last owner, so this reference keeps the component
    // alive while its own method runs.
    auto keep = shared_from_this();
    ComponentLife::Disable(*this);
    if (m_Awoken) ComponentLife::Call(*this, Hook::OnDestroy);
    if (IsDestroyed()) return;  // the hook destroyed its own object
    // Marked before its routines stop, so code run by their destructors already sees the component
    // as destroyed.
    MarkDestroyed();
    Engine::StopAllRoutines(this);
    if (m_GameObject) {
        auto& list = m_GameObject->m_Components;
        list.erase(std::remove_if(list.begin(), list.end(), [this](auto& c) { return c.get() == this; }), list.end());
    }
    Player::KeepUntilEndOfFrame(std::move(keep));
}

}  // namespace Engine
