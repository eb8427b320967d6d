#pragma once
// GlobalTools: sprites found inside sprite atlases loaded by address, the atlases cached by
// path. Scripts construct and initialise it themselves; the host never creates one.
//
//   local tools = CS.Quarn.GlobalTools()
//   tools:Init()
//   local sprite = tools:LoadAtlasSprite("UI/Icons.png", "coin")   -- nil until the atlas is in
//
// LoadAtlasSprite of a path not cached writes "查找的图集为空" as a console error, starts loading
// the atlas (every sprite of the sheet) at the application's data path followed by the path, and
// returns nil; once the load has completed the same call returns the sprite. A path cached
// meanwhile keeps its first atlas. A load that fails is written to the console and not cached,
// so a later call tries again. DeleteAtlas forgets a path; the loaded assets stay with the
// catalog.

#include "engine/content/Sprite.h"
#include "engine/core/Object.h"
#include "src/core/ManagerBase.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Quarn {

class GlobalTools : public ManagerBase {
public:
    using AssetArray = std::vector<std::shared_ptr<Engine::Object>>;

    std::unordered_map<std::string, std::shared_ptr<AssetArray>> m_pAtlasDic;

    void Init() override;
    void Dispose();

    std::shared_ptr<Engine::Sprite> LoadAtlasSprite(const std::string& _spriteAtlasPath,
                                                    const std::string& _spriteName);
    std::shared_ptr<Engine::Sprite> FindSpriteFormBuffer(const std::string& _spriteAtlasPath,
                                                         const std::string& _spriteName) const;
    // The first asset of the array whose exact type is Sprite and whose name is _spriteName.
    static std::shared_ptr<Engine::Sprite> SpriteFormAtlas(const AssetArray* _atlas, const std::string& _spriteName);
    void DeleteAtlas(const std::string& _spriteAtlasPath);

private:
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace Quarn
