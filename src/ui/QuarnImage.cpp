/*
 * Loads textures by address and shows them as sprites, holding one catalog handle at a time. Start
 * turns a text id into an address and goes through LoadImage like any other caller. Each load
 * carries a number taken from m_Request, and its callback compares the two to decide whether its
 * texture is shown or given back.
 */
#include "src/ui/QuarnImage.h"

#include "engine/content/Catalog.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Sprite.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "src/base/platform/GameUtil.h"
#include "src/data/LocalizationManager.h"
#include "src/data/TableSlots.h"

namespace Quarn {

ENGINE_COMPONENT(QuarnImage, ENGINE_BASE(Engine::UI::Image), ENGINE_FIELD(m_Localization));

QuarnImage::~QuarnImage() {
    ReleaseTexture();
}

void QuarnImage::OnDestroy() {
    ++m_Request;  // a load still running is given back when it completes
    ReleaseTexture();
    Image::OnDestroy();
}

void QuarnImage::ReleaseTexture() {
    if (m_Texture.IsValid()) Engine::Catalog::Release(m_Texture);
    // Emptying the handle lets OnDestroy and the destructor both call this without giving the same
    // texture back twice.
    m_Texture = {};
}

void QuarnImage::Start() {
    Image::Start();
    const auto& localization = Tables.Localization;
    if (!localization) return;
    auto path = localization->GetString(m_Localization);
    if (!path || path->empty()) return;
    LoadImage(GameUtil::GetUIResPaths(*path), true);
}

void QuarnImage::LoadImage(const std::string& path, bool nativeSize) {
    const uint64_t request = ++m_Request;
    auto handle = Engine::Catalog::LoadAssetAsync<Engine::Texture2D>(path);
    // The callback reaches the image through a Ref and tests it, since the image may be destroyed
    // while the load runs.
    Engine::Ref<QuarnImage> self(this);
    handle.Completed([self, request, nativeSize, path](const Engine::AsyncOperationHandle<Engine::Texture2D>& done) {
        auto copy = done;
        QuarnImage* image = self.Get();
        if (done.Status() != Engine::AsyncOperationStatus::Succeeded || !done.Result()) {
            if (image)
                Engine::Console::Error("QuarnImage \"{}\": {}; the image stays as it was", image->gameObject()->name(),
                                       done.ErrorText().empty() ? "no texture at " + path : done.ErrorText());
            return;
        }
        // If loads 1 and 2 are started and 1 completes last, m_Request is 2, so texture 1 is
        // released and texture 2 stays.
        if (!image || image->m_Request != request) {
            Engine::Catalog::Release(copy);
            return;
        }
        // The old handle has to go back before the next line overwrites it, as m_Texture is the
        // only place this class keeps it.
        image->ReleaseTexture();
        image->m_Texture = copy;
        auto texture = done.Result();
        const Engine::Rect rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
        image->SetSprite(std::make_shared<Engine::Sprite>(texture->name(), texture, rect, Engine::Vector2{0.5f, 0.5f}));
        if (nativeSize) image->SetNativeSize();
    });
}

}  // namespace Quarn
