#pragma once
// TextureTpSheetManager: the UI's sprite sheets, each one image cut into named sprites, loaded by
// path as the list of all its sprites. PNG sheets ("Assets/Download/UI/UIRes/SpriteAtlas/<path>.png")
// and JPG sheets (".jpg") are cached apart. A cached sheet calls back inside the call; a sheet
// stays until ReleaseAtlas. Two loads of one path racing give both callers the same list; the
// later load's handle is released at once. The UI manager holds it; the entry component neither
// initialises, ticks nor disposes it.
//
// A sheet that fails to load, or whose index keeps no valid rectangle, is written to the console
// with its address, its handle released, nothing cached, and the callback called once with no
// list. A load that completes after the cache is gone releases its handle and calls nothing.

#include "engine/content/AsyncOperationHandle.h"
#include "engine/content/Sprite.h"
#include "src/base/BaseAction.h"
#include "src/core/ManagerBase.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Quarn {

class TextureTpSheetManager : public ManagerBase {
public:
    using SpriteList = std::vector<std::shared_ptr<Engine::Sprite>>;
    using SheetHandle = Engine::AsyncOperationHandle<Engine::SpriteArray>;
    using OnSheet = BaseAction<std::string, std::shared_ptr<SpriteList>>;

    static constexpr const char* kFolder = "Assets/Download/UI/UIRes/SpriteAtlas/";

    std::unordered_map<std::string, std::shared_ptr<SpriteList>> AtalsDic;   // PNG
    std::unordered_map<std::string, std::shared_ptr<SpriteList>> AtalsDic2;  // JPG
    std::unordered_map<std::string, SheetHandle> AtalsSpritesPng;
    std::unordered_map<std::string, SheetHandle> AtalsSpritesJpg;
    std::shared_ptr<SpriteList> luaAtals;

    void Init() override {}

    void LoadSprite(const std::string& path, const std::string& name, OnSheet OnComplete);
    void LoadSprite2(const std::string& path, const std::string& name, OnSheet OnComplete);
    void ReleaseAtlas(const std::string& path);
    std::unordered_map<std::string, std::shared_ptr<SpriteList>>& LoadAtlas() { return AtalsDic; }
    std::unordered_map<std::string, std::shared_ptr<SpriteList>>& LoadAtlas2() { return AtalsDic2; }

private:
    void Load(const std::string& path, bool png, OnSheet onComplete);

    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace Quarn
