#pragma once
// AssetBundle: a loaded bundle file (BundleFile.h) whose assets load by full name.
//
//   auto request = Engine::AssetBundle::LoadFromFileAsync(persistent / "download/ui.assetbundle");
//   co_await Engine::WaitFor(request);                       // frame step 2 of a later frame
//   if (auto bundle = request.assetBundle()) {
//       auto load = bundle->LoadAssetAsync("Assets/UI/Icons.png");
//       co_await Engine::WaitFor(load);
//       use(load.asset());                                   // null when it could not be loaded
//   }
//
// - Bundle loads (from a file or from bytes) and asset loads finish in frame step 2 of a later
//   frame, never inside the call; progress is 0 until then and 1 once done. A bundle that cannot
//   be read (missing file, not a bundle, damaged, or bytes still scrambled) finishes with no
//   bundle and one console error naming it.
// - An asset is decoded by its manifest type: text and bytes give a TextAsset, template a
//   GameObject (detached), texture a Texture2D, sprite the first Sprite of its sheet, sheet a
//   SpriteArray (the image with its optional index), skeleton and audio what the modules that
//   registered those types make (RegisterAssetType). While an asset is alive a second load of
//   its name gives the same object.
// - Unload(false) lets the bundle go and keeps the assets loaded from it alive; Unload(true)
//   destroys them as well (every Ref to them reads null). Either way the bundle itself is
//   destroyed and asset loads still in flight finish with nothing.
// Main thread only.

#include "engine/content/AssetBundleRequests.h"
#include "engine/content/BundleFile.h"
#include "engine/core/Object.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

class AssetBundle : public Object {
public:
    // Makes an asset of a registered type from its payload; null with error set when it cannot.
    using Decoder = std::function<std::shared_ptr<Object>(const std::string& name, std::vector<uint8_t>&& bytes,
                                                          std::string& error)>;

    explicit AssetBundle(std::string name) : Object(std::move(name)) {}
    AssetBundle(std::string name, BundleContents contents);

    static AssetBundleCreateRequest LoadFromFileAsync(const std::filesystem::path& file);
    // name is what the console errors and the bundle are called.
    static AssetBundleCreateRequest LoadFromMemoryAsync(std::vector<uint8_t> bytes, std::string name = "(in memory)");
    // Decoder of the type (a bundle type that the engine's content layer does not make itself:
    // "skeleton", "audio"). Registering a type again replaces its decoder.
    static void RegisterAssetType(std::string type, Decoder decoder);

    AssetBundleRequest LoadAssetAsync(std::string_view assetName);
    bool Contains(std::string_view assetName) const;
    std::vector<std::string> GetAllAssetNames() const;

    virtual void Unload(bool unloadAllLoadedObjects);

private:
    void Finish(const std::shared_ptr<AssetBundleRequest::State>& request);
    std::shared_ptr<Object> Decode(const BundleAsset& asset, std::vector<std::weak_ptr<Object>>& made,
                                   std::string& error) const;

    BundleContents m_Contents;
    std::unordered_map<std::string, size_t> m_ByName;
    struct Loaded {
        std::weak_ptr<Object> asset;
        std::vector<std::weak_ptr<Object>> made;  // the asset and what it holds (a sheet's sprites, its texture)
    };
    std::unordered_map<std::string, Loaded> m_Loaded;
};

}  // namespace Engine
