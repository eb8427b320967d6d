/*
 * Teaches the catalog to build a Material from a file's bytes, named after its address and bound
 * to the shader on its first line.
 */
#include "engine/ui/MaterialLoader.h"

#include "engine/content/Catalog.h"
#include "engine/ui/Material.h"

#include <string>

namespace Engine {

void RegisterMaterialLoader() {
    Catalog::RegisterLoader<Material>(
        [](const std::string& address, std::vector<uint8_t>&& bytes, std::string& error) -> std::shared_ptr<Material> {
            std::string text(bytes.begin(), bytes.end());
            // Stopping at either character keeps a CRLF file's carriage return out of the name;
            // without a line break the whole text is the name.
            std::string shaderName = text.substr(0, text.find_first_of("\r\n"));
            if (shaderName.empty()) {
                error = "a material file names no shader: " + address;
                return nullptr;
            }
            auto material = std::make_shared<Material>(Shader::Register(shaderName));
            material->SetName(address);
            return material;
        });
}

}  // namespace Engine
