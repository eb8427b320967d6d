/*
 * Keeps a map from atlas path to sprite list and searches that list by name. LoadAtlasSprite is
 * the one method that starts a load, and its completion callback is what adds an entry.
 * FindSpriteFormBuffer just reads the map, while Init, Dispose and DeleteAtlas remove entries from
 * it. The map key is the path as the caller gave it, without the data path that is put in front
 * for loading.
 */
#include "src/ui/GlobalTools.h"

#include "engine/content/Catalog.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"

#include <typeinfo>

namespace Quarn {

void GlobalTools::Init() {
    m_pAtlasDic.clear();
}

void GlobalTools::Dispose() {
    m_pAtlasDic.clear();
}

std::shared_ptr<Engine::Sprite> GlobalTools::SpriteFormAtlas(const AssetArray* _atlas, const std::string& _spriteName) {
    if (!_atlas) return nullptr;
    for (const auto& asset : *_atlas) {
        if (!asset) continue;
        const Engine::Object& object = *asset;
        // The exact type test passes over classes derived from Sprite, and it is what makes the
        // static cast below valid.
        if (typeid(object) != typeid(Engine::Sprite) || object.name() != _spriteName) continue;
        return std::static_pointer_cast<Engine::Sprite>(asset);
    }
    return nullptr;
}

std::shared_ptr<Engine::Sprite> GlobalTools::FindSpriteFormBuffer(const std::string& _spriteAtlasPath,
                                                                  const std::string& _spriteName) const {
    auto it = m_pAtlasDic.find(_spriteAtlasPath);
    return it == m_pAtlasDic.end() ? nullptr : SpriteFormAtlas(it->second.get(), _spriteName);
}

std::shared_ptr<Engine::Sprite> GlobalTools::LoadAtlasSprite(const std::string& _spriteAtlasPath,
                                                             const std::string& _spriteName) {
    // For a cached atlas the search result is final: a name it does not contain gives null and
    // starts no new load.
    if (auto it = m_pAtlasDic.find(_spriteAtlasPath); it != m_pAtlasDic.end())
        return SpriteFormAtlas(it->second.get(), _spriteName);
    Engine::Console::Error("查找的图集为空");
    const std::string address = Engine::Application::dataPath() + _spriteAtlasPath;
    auto handle = Engine::Catalog::LoadAssetAsync<Engine::SpriteArray>(address);
    // The weak pointer expires when this object is destroyed, so the callback can tell before it
    // touches the captured this.
    std::weak_ptr<bool> alive = m_Alive;
    handle.Completed(
        [this, alive, path = _spriteAtlasPath, address](const Engine::AsyncOperationHandle<Engine::SpriteArray>& done) {
            if (alive.expired()) return;
            const std::shared_ptr<Engine::SpriteArray> sheet = done.Result();
            if (done.Status() != Engine::AsyncOperationStatus::Succeeded || !sheet) {
                Engine::Console::Error("sprite atlas {} failed to load: {}", address, done.ErrorText());
                return;
            }
            // Several calls made before the first load completes each start their own, so a later
            // completion can find the path already filled.
            if (m_pAtlasDic.contains(path)) return;
            auto assets = std::make_shared<AssetArray>(sheet->sprites.begin(), sheet->sprites.end());
            m_pAtlasDic.emplace(path, std::move(assets));
        });
    return nullptr;
}

void GlobalTools::DeleteAtlas(const std::string& _spriteAtlasPath) {
    m_pAtlasDic.erase(_spriteAtlasPath);
}

}  // namespace Quarn
