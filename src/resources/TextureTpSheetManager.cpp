/*
 * Loads sprite sheets through the catalog and caches their sprite lists by path, with separate
 * tables for png and jpg. A sheet's catalog handle is stored beside its list and held until
 * ReleaseAtlas gives it back.
 */
#include "src/resources/TextureTpSheetManager.h"

#include "engine/content/Catalog.h"
#include "engine/core/Console.h"

namespace Quarn {

void TextureTpSheetManager::LoadSprite(const std::string& path, const std::string&, OnSheet OnComplete) {
    Load(path, true, std::move(OnComplete));
}

void TextureTpSheetManager::LoadSprite2(const std::string& path, const std::string&, OnSheet OnComplete) {
    Load(path, false, std::move(OnComplete));
}

void TextureTpSheetManager::Load(const std::string& path, bool png, OnSheet onComplete) {
    auto& lists = png ? AtalsDic : AtalsDic2;
    // A cached sheet answers at once, before this call returns; only a miss goes through the
    // catalog.
    if (auto it = lists.find(path); it != lists.end()) {
        if (onComplete) onComplete(path, it->second);
        return;
    }
    const std::string address =
        png ? fmt::format("{0}{1}.png", kFolder, path) : fmt::format("{0}{1}.jpg", kFolder, path);
    // The completion may run after this object is destroyed, so it tests this token before
    // touching any member.
    std::weak_ptr<bool> alive = m_Alive;
    auto handle = Engine::Catalog::LoadAssetAsync<Engine::SpriteArray>(address);
    handle.Completed([this, alive, path, png, address, onComplete](const SheetHandle& done) {
        SheetHandle mine = done;
        if (alive.expired()) {  // the cache is gone: nobody holds this load
            Engine::Catalog::Release(mine);
            return;
        }
        auto& lists = png ? AtalsDic : AtalsDic2;
        auto& handles = png ? AtalsSpritesPng : AtalsSpritesJpg;
        // Loads in flight are not shared: two requests made before the first completes both load,
        // and the later one to finish releases its own handle and answers with the cached list.
        if (auto it = lists.find(path); it != lists.end()) {
            auto cached = it->second;
            Engine::Catalog::Release(mine);
            if (onComplete) onComplete(path, cached);
            return;
        }
        auto sheet = done.Result();
        if (!sheet || sheet->sprites.empty()) {
            // A sheet whose index keeps no rectangle is a failure too, not an empty sheet.
            Engine::Console::Error("sprite sheet {} failed to load: {}", address,
                                   sheet ? std::string("it holds no sprite") : done.ErrorText());
            // Failures are not cached, so the next request for the path tries again.
            Engine::Catalog::Release(mine);
            if (onComplete) onComplete(path, nullptr);
            return;
        }
        auto list = std::make_shared<SpriteList>();
        list->reserve(sheet->sprites.size());
        // Points at the list most recently built here; cache hits leave it unchanged.
        luaAtals = list;
        for (const auto& sprite : sheet->sprites) list->push_back(sprite);
        // Handle and list are stored before the callback runs, so a callback that loads or
        // releases this path finds both in place.
        handles[path] = mine;
        lists[path] = list;
        if (onComplete) onComplete(path, list);
    });
}

// One call frees one sheet, png first: a path loaded in both formats needs a second call for the
// jpg. An unknown path does nothing.
void TextureTpSheetManager::ReleaseAtlas(const std::string& path) {
    if (auto it = AtalsSpritesPng.find(path); it != AtalsSpritesPng.end()) {
        Engine::Catalog::Release(it->second);
        AtalsSpritesPng.erase(it);
        AtalsDic.erase(path);
        return;
    }
    if (auto it = AtalsSpritesJpg.find(path); it != AtalsSpritesJpg.end()) {
        Engine::Catalog::Release(it->second);
        AtalsSpritesJpg.erase(it);
        AtalsDic2.erase(path);
    }
}

}  // namespace Quarn
