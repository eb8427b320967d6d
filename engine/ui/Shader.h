#pragma once
// Shader: a shader program named as the content names it ("TextEffect/Text2DOutline"). The
// headless engine draws nothing, so a shader is its name: content (or a test) makes it known with
// Register, and Find looks it up by the exact name. One shader per name for the life of the
// process; registering a known name gives the shader already known.

#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class Shader final : public Object {
public:
    explicit Shader(std::string name) : Object(std::move(name)) {}

    // Whether the platform runs it (content may ship shaders a device cannot).
    bool isSupported = true;

    static std::shared_ptr<Shader> Register(std::string_view name);
    // Null when no shader has the name.
    static std::shared_ptr<Shader> Find(std::string_view name);
    // Forgets the name (content that took its shader away; tests); materials keep their shader.
    static void Unregister(std::string_view name);
};

}  // namespace Engine
