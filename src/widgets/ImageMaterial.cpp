/*
 * Stores named float parameters in a component beside an image, so that separate callers of Of for
 * the same image read and write the same values.
 */
#include "src/widgets/ImageMaterial.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace Quarn {

ENGINE_COMPONENT(ImageMaterial);

float ImageMaterial::GetFloat(const std::string& name) const {
    auto it = m_Floats.find(name);
    return it == m_Floats.end() ? 0.0f : it->second;
}

void ImageMaterial::SetFloat(const std::string& name, float value) {
    m_Floats[name] = value;
}

ImageMaterial* ImageMaterial::Of(Engine::UI::Image* image) {
    if (!image || !image->gameObject()) return nullptr;
    if (auto* mat = image->GetComponent<ImageMaterial>()) return mat;
    // Later calls find this component through the lookup above, so values already set are kept.
    return image->gameObject()->AddComponent<ImageMaterial>();
}

}  // namespace Quarn
