#pragma once
// QuarnImage: an image element whose sprite is the texture at an address, shown whole (pivot at
// its middle). When it starts (after the image's own start) it loads the UI image named by the
// main text table's text of m_Localization (GameUtil::GetUIResPaths) at its native size;
// LoadImage loads the texture at an address as it stands, sized to it only when asked.
//
// Each new texture shown gives the previous one back to the catalog, and the last one goes back
// when the image is destroyed. Only the latest load is shown: an older one finishing later is
// given back at once. A text id without text, or a texture that does not load (logged once per
// load), leaves the image as it was.

#include "engine/content/AsyncOperationHandle.h"
#include "engine/content/ComponentDeclare.h"
#include "engine/content/Texture2D.h"
#include "engine/ui/Image.h"

#include <cstdint>
#include <string>

namespace Quarn {

class QuarnImage : public Engine::UI::Image {
public:
    ~QuarnImage() override;
    void Start() override;
    void OnDestroy() override;
    void LoadImage(const std::string& path, bool nativeSize);

    int32_t m_Localization = 0;

private:
    void ReleaseTexture();
    Engine::AsyncOperationHandle<Engine::Texture2D> m_Texture;
    uint64_t m_Request = 0;
};

ENGINE_DECLARE_COMPONENT(QuarnImage);

}  // namespace Quarn
