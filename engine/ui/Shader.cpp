/*
 * Keeps one process-wide table from name to shared shader, which the three static functions search
 * and change.
 */
#include "engine/ui/Shader.h"

#include <map>

namespace Engine {
namespace {
std::map<std::string, std::shared_ptr<Shader>, std::less<>>& Known() {
    // Built on first use, so a call made during static initialisation still finds a constructed
    // table.
    static std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders;
    return shaders;
}
}  // namespace

std::shared_ptr<Shader> Shader::Register(std::string_view name) {
    auto& known = Known();
    auto it = known.find(name);
    if (it != known.end()) return it->second;
    auto shader = std::make_shared<Shader>(std::string(name));
    known.emplace(std::string(name), shader);
    return shader;
}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    auto& known = Known();
    auto it = known.find(name);
    return it == known.end() ? nullptr : it->second;
}

void Shader::Unregister(std::string_view name) {
    auto& known = Known();
    // Drops the table's reference alone; a later Register of the name makes a new object.
    if (auto it = known.find(name); it != known.end()) known.erase(it);
}

}  // namespace Engine
