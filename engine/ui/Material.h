#pragma once
// Material: a shader with the values of its parameters. The headless engine records the values
// by parameter name (floats, colours and vectors each in their own table) so that what a
// component hands the shader can be read back. A parameter never set reads 0 (floats), clear
// (colours) or zero (vectors); HasProperty tells whether it was set, in any of the kinds (textures too).
// GetHashCode is the material's identity: its instance id.

#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/ui/Shader.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class Material final : public Object {
public:
    explicit Material(std::shared_ptr<Shader> shader);

    const std::shared_ptr<Shader>& shader() const { return m_Shader; }
    int GetHashCode() const { return GetInstanceID(); }
    // Made by code for its own use: never written out with a scene.
    bool dontSave = false;

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetColor(std::string_view name, Color value);
    Color GetColor(std::string_view name) const;
    void SetVector(std::string_view name, Vector4 value);
    Vector4 GetVector(std::string_view name) const;
    // A texture parameter (an image or a render texture); null when never set.
    void SetTexture(std::string_view name, std::shared_ptr<Object> texture);
    std::shared_ptr<Object> GetTexture(std::string_view name) const;
    bool HasProperty(std::string_view name) const;

private:
    template <class T>
    using Table = std::vector<std::pair<std::string, T>>;
    template <class T>
    static void Put(Table<T>& table, std::string_view name, T value);
    template <class T>
    static const T* Look(const Table<T>& table, std::string_view name);

    std::shared_ptr<Shader> m_Shader;
    Table<float> m_Floats;
    Table<Color> m_Colors;
    Table<Vector4> m_Vectors;
    Table<std::shared_ptr<Object>> m_Textures;
};

}  // namespace Engine
