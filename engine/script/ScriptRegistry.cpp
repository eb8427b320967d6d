/*
 * Collects class descriptions while bindings are registered, then freezes them into flat lookup
 * tables. Add creates or finds a ClassInfo by type and script name; Finalize links each base to
 * its ClassInfo, merges inherited members into the class and closes registration. After that the
 * lookups by type, name or live object serve the bridge. The registry owns the ClassInfo objects,
 * and its indexes and flat tables hold plain pointers into them.
 */
#include "engine/script/ScriptRegistry.h"

#include <algorithm>

#include <atomic>

namespace Engine {

// The counter is shared by all registries and starts at 1, so 0 is not handed out as a serial.
uint64_t ScriptRegistry::NextSerial() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1);
}

bool ScriptDetail::IsValueClass(const ClassInfo* cls) {
    return cls && cls->valueType;
}

ClassInfo& ScriptRegistry::Add(std::type_index type, const std::string& scriptName) {
    // The flat tables are built once in Finalize, so a class added later would never get any.
    if (m_Finalized) throw std::logic_error("script registry: " + scriptName + " registered too late");
    if (type != typeid(void)) {
        auto it = m_ByType.find(type);
        if (it != m_ByType.end()) {
            // Binding a type again under its own name returns the same ClassInfo, so its
            // registration can be spread over several calls; a second name throws.
            if (it->second->scriptName != scriptName)
                throw std::logic_error("script registry: one type bound as " + it->second->scriptName + " and " +
                                       scriptName);
            return *it->second;
        }
    }
    if (auto it = m_ByName.find(scriptName); it != m_ByName.end()) {
        // Tables have no C++ type and are matched by name alone: asking twice for table "X" gives
        // one entry, while a class and a table both named "X" throw.
        if (type == typeid(void) && it->second->type == typeid(void)) return *it->second;
        throw std::logic_error("script registry: the name " + scriptName + " is bound twice");
    }
    auto info = std::make_unique<ClassInfo>();
    // The id equals the position in m_Classes, and the per-environment vectors of metatables and
    // identity caches are indexed by it.
    info->id = static_cast<int>(m_Classes.size());
    info->scriptName = scriptName;
    info->type = type;
    ClassInfo& ref = *info;
    m_Classes.push_back(std::move(info));
    if (type != typeid(void)) m_ByType[type] = &ref;
    m_ByName[scriptName] = &ref;
    return ref;
}

ClassBuilder<void> ScriptRegistry::Table(const std::string& scriptName) {
    ClassInfo& info = Add(typeid(void), scriptName);
    info.isEnum = true;
    return ClassBuilder<void>(*this, info);
}

const ClassInfo* ScriptRegistry::Find(std::type_index type) const {
    auto it = m_ByType.find(type);
    return it == m_ByType.end() ? nullptr : it->second;
}

const ClassInfo* ScriptRegistry::FindByName(const std::string& scriptName) const {
    auto it = m_ByName.find(scriptName);
    return it == m_ByName.end() ? nullptr : it->second;
}

namespace {
// Length of the longest chain of bases: 0 for a class without bases, 2 for C from B from A. It
// follows b.info, so Finalize must have run.
int Depth(const ClassInfo* c) {
    int depth = 0;
    for (const auto& b : c->bases) depth = std::max(depth, 1 + Depth(b.info));
    return depth;
}
}  // namespace

const ClassInfo* ScriptRegistry::ObjectClass(Object& object) const {
    std::type_index dynamicType = typeid(object);
    // An exactly bound class settles the answer, even if that is null for lack of fromObject; the
    // search below is for unbound dynamic types.
    if (const ClassInfo* exact = Find(dynamicType)) return exact->fromObject ? exact : nullptr;
    auto it = m_NearestObjectClass.find(dynamicType);
    if (it != m_NearestObjectClass.end()) return it->second;
    const ClassInfo* best = nullptr;
    int bestDepth = -1;
    for (const auto& c : m_Classes) {
        if (!c->fromObject || !c->fromObject(&object)) continue;
        int depth = Depth(c.get());
        // The deepest match is the most specific one. Starting from -1 lets a class of depth 0
        // win, and on a tie the class registered first stays.
        if (depth > bestDepth) {
            best = c.get();
            bestDepth = depth;
        }
    }
    // A null result is remembered too, so a type with no match is searched just once.
    m_NearestObjectClass.emplace(dynamicType, best);
    return best;
}

// Returns false with the stack untouched when the type has no pusher, so the caller can push
// something else.
bool ScriptRegistry::PushAny(lua_State* L, const std::any& value) const {
    auto it = m_AnyPushers.find(value.type());
    if (it == m_AnyPushers.end()) return false;
    it->second(L, value);
    return true;
}

namespace {

void AddOverloads(std::map<std::string, OverloadSet>& flat, const ClassInfo& owner,
                  const std::map<std::string, ClassInfo::Member>& members) {
    for (const auto& [name, m] : members) {
        if (m.property) continue;
        OverloadSet& set = flat[name];
        if (set.name.empty()) {
            set.name = name;
            set.owner = &owner;
        }
        // Base overloads are appended, not hidden: with Move(int) in the class and Move(float) in
        // its base, the set holds both, own first.
        for (const auto& c : m.overloads) set.items.push_back(c.get());
    }
}

void AddProperties(std::map<std::string, PropertySlot>& flat, const std::map<std::string, ClassInfo::Member>& members,
                   const std::map<std::string, OverloadSet>& methods) {
    for (const auto& [name, m] : members) {
        if (!m.property || flat.count(name) || methods.count(name)) continue;  // the derived class's wins
        flat[name] = PropertySlot{m.get.get(), m.set.get()};
    }
}

// Own members first, then each base's, depth first in registration order.
void Flatten(ClassInfo& target, const ClassInfo& from) {
    AddOverloads(target.flatMethods, target, from.members);
    AddOverloads(target.flatStaticMethods, target, from.statics);
    AddOverloads(target.flatMetas, target, from.metas);
    // Properties come after the methods of the same level, because a name already taken by a
    // method is skipped.
    AddProperties(target.flatProperties, from.members, target.flatMethods);
    AddProperties(target.flatStaticProperties, from.statics, target.flatStaticMethods);
    for (const auto& b : from.bases) Flatten(target, *b.info);
}

void CollectNames(const ClassInfo& c, const std::map<std::string, ClassInfo::Member>& m,
                  std::vector<std::string>& out) {
    for (const auto& kv : m) out.push_back(c.scriptName + "." + kv.first);
}

}  // namespace

void ScriptRegistry::Finalize() {
    if (m_Finalized) return;
    // Links the bases of every class before any flattening, since Flatten climbs through classes
    // that may stand later in the list.
    for (auto& c : m_Classes)
        for (auto& b : c->bases) {
            b.info = Find(b.type);
            if (!b.info) throw std::logic_error("script registry: a base of " + c->scriptName + " is not bound");
        }
    for (auto& c : m_Classes) {
        Flatten(*c, *c);
        c->flatConstructors.name = "__ctor";
        c->flatConstructors.owner = c.get();
        // Constructors are taken from the class alone; unlike methods, they are not inherited.
        for (const auto& k : c->constructors) c->flatConstructors.items.push_back(k.get());
    }
    m_Finalized = true;
}

// Lists each class and its own members as "Class.member", so an inherited member appears under its
// declaring class only. Constructors and metas are left out.
std::vector<std::string> ScriptRegistry::Manifest() const {
    std::vector<std::string> out;
    for (const auto& c : m_Classes) {
        out.push_back(c->scriptName);
        CollectNames(*c, c->members, out);
        CollectNames(*c, c->statics, out);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace Engine
