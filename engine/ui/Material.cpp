/*
 * Stores shader parameters in one small name/value table per kind, with Put writing and Look
 * reading for all of them. Kinds do not mix: a name set as a float still reads clear as a colour.
 */
#include "engine/ui/Material.h"

namespace Engine {

// The base class is initialised before m_Shader, so the name is read before the pointer is moved
// from.
Material::Material(std::shared_ptr<Shader> shader)
    : Object(shader ? shader->name() : std::string()), m_Shader(std::move(shader)) {}

// Overwrites an existing entry, so a name appears at most once in a table.
template <class T>
void Material::Put(Table<T>& table, std::string_view name, T value) {
    for (auto& [key, v] : table)
        if (key == name) {
            v = value;
            return;
        }
    table.emplace_back(std::string(name), value);
}

// The pointer goes into the vector and a later Put may invalidate it; the getters copy the value
// at once.
template <class T>
const T* Material::Look(const Table<T>& table, std::string_view name) {
    for (auto& [key, v] : table)
        if (key == name) return &v;
    return nullptr;
}

void Material::SetFloat(std::string_view name, float value) {
    Put(m_Floats, name, value);
}
float Material::GetFloat(std::string_view name) const {
    const float* v = Look(m_Floats, name);
    return v ? *v : 0;
}
void Material::SetColor(std::string_view name, Color value) {
    Put(m_Colors, name, value);
}
Color Material::GetColor(std::string_view name) const {
    const Color* v = Look(m_Colors, name);
    return v ? *v : Color::clear();
}
void Material::SetVector(std::string_view name, Vector4 value) {
    Put(m_Vectors, name, value);
}
Vector4 Material::GetVector(std::string_view name) const {
    const Vector4* v = Look(m_Vectors, name);
    return v ? *v : Vector4{};
}
void Material::SetTexture(std::string_view name, std::shared_ptr<Object> texture) {
    Put(m_Textures, name, std::move(texture));
}

std::shared_ptr<Object> Material::GetTexture(std::string_view name) const {
    const auto* t = Look(m_Textures, name);
    return t ? *t : nullptr;
}

// A texture set to null still counts as set, though GetTexture reads null for it.
bool Material::HasProperty(std::string_view name) const {
    return Look(m_Floats, name) || Look(m_Colors, name) || Look(m_Vectors, name) || Look(m_Textures, name);
}

}  // namespace Engine
