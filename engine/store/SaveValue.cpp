/*
 * Names the stored types for messages and keeps an object's fields in one vector scanned from the
 * front, where SetField lets no name in twice, so Find and Remove can stop at the first match.
 */
#include "engine/store/SaveValue.h"

#include <algorithm>

namespace Engine {

std::string_view SaveTypeName(SaveType type) {
    switch (type) {
        case SaveType::Int:
            return "int";
        case SaveType::Float:
            return "float";
        case SaveType::Bool:
            return "bool";
        case SaveType::String:
            return "string";
        case SaveType::Object:
            return "object";
        case SaveType::ObjectArray:
            return "object array";
        case SaveType::StringList:
            return "string list";
    }
    return "unknown";
}

SaveObject& SaveObject::SetField(std::string_view name, SaveField value) {
    for (Entry& e : m_Fields) {
        if (e.first == name) {
            e.second = std::move(value);
            return *this;
        }
    }
    m_Fields.emplace_back(std::string(name), std::move(value));
    return *this;
}

// The pointer leads into the vector, so a later SetField or Remove can leave it dangling.
const SaveField* SaveObject::Find(std::string_view name) const {
    for (const Entry& e : m_Fields)
        if (e.first == name) return &e.second;
    return nullptr;
}

bool SaveObject::Remove(std::string_view name) {
    auto it = std::find_if(m_Fields.begin(), m_Fields.end(), [&](const Entry& e) { return e.first == name; });
    if (it == m_Fields.end()) return false;
    // Later fields move down one place and keep their order, which operator== compares too.
    m_Fields.erase(it);
    return true;
}

}  // namespace Engine
