#pragma once
// ImageMaterial: the material of the image on its object, as the named float parameters its
// shader reads ("_Size" for the blur). The UI toolkit's graphics carry no material yet, so the
// widgets that write one keep it here, one per object, made on first use (Of). The shader
// itself comes with the template; nothing here draws.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"

#include <map>
#include <string>

namespace Engine::UI {
class Image;
}

namespace Quarn {

class ImageMaterial : public Engine::Component {
public:
    float GetFloat(const std::string& name) const;  // 0 when never set
    void SetFloat(const std::string& name, float value);
    bool HasProperty(const std::string& name) const { return m_Floats.count(name) != 0; }

    // The material of the image's object (added there the first time); null for no image.
    static ImageMaterial* Of(Engine::UI::Image* image);

private:
    std::map<std::string, float, std::less<>> m_Floats;
};
ENGINE_DECLARE_COMPONENT(ImageMaterial);

}  // namespace Quarn
