/*
 * Turns bundle bytes into a table of named assets and decodes each one when it is asked for.
 * Bundle and asset loads share a shape: the call makes a request, posts a closure to
 * Player::PostCompletion and returns; the closure later writes the result and sets done in the
 * state that the request shares. Open reads and parses a bundle, while LoadAssetAsync leads to
 * Finish, which tries m_Loaded before calling Decode. m_Loaded holds weak pointers, so it keeps no
 * asset alive, yet Unload can still find what was made.
 */
#include "engine/content/AssetBundle.h"

#include "engine/content/Sprite.h"
#include "engine/content/SpriteSheetIndex.h"
#include "engine/content/TemplateFile.h"
#include "engine/content/TextAsset.h"
#include "engine/content/Texture2D.h"
#include "engine/core/Console.h"
#include "engine/core/Player.h"

#include <fstream>

namespace Engine {
namespace {

// A function-local static is built on first use, so registrations made by static initialisers in
// other source files, as the audio clip's is, find the map ready whatever the initialisation
// order.
std::unordered_map<std::string, AssetBundle::Decoder>& Decoders() {
    static std::unordered_map<std::string, AssetBundle::Decoder> decoders;
    return decoders;
}

// "Assets/UI/Icons.png" -> "Icons"
std::string Stem(const std::string& name) {
    const auto slash = name.find_last_of('/');
    std::string stem = name.substr(slash == std::string::npos ? 0 : slash + 1);
    // A dot in first place is kept: ".png" stays ".png" rather than becoming an empty name.
    if (const auto dot = stem.find_last_of('.'); dot != std::string::npos && dot > 0) stem.resize(dot);
    return stem;
}

bool ReadFile(const std::filesystem::path& file, std::vector<uint8_t>& out, std::string& error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) return error = "no bundle file there", false;
    // Checked before the resize, so an oversized file costs no memory.
    if (size > BundleLimits{}.maxTotalBytes) return error = "the file is larger than a bundle may be", false;
    std::ifstream in(file, std::ios::binary);
    out.resize(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size)))
        return error = "the file cannot be read", false;
    return true;
}

AssetBundleCreateRequest Open(std::string name, std::function<bool(std::vector<uint8_t>&, std::string&)> read) {
    AssetBundleCreateRequest request;
    Player::PostCompletion([state = request.state(), name = std::move(name), read = std::move(read)] {
        std::vector<uint8_t> bytes;
        std::string error;
        BundleContents contents;
        if (read(bytes, error) && BundleFile::Read(bytes, contents, error))
            state->bundle = std::make_shared<AssetBundle>(name, std::move(contents));
        else
            Console::Error("asset bundle {} cannot be loaded: {}", name, error);
        // Set on failure as well and after the bundle is stored, so whoever waits on done is
        // released and sees the final result.
        state->done = true;
    });
    return request;
}

}  // namespace

AssetBundle::AssetBundle(std::string name, BundleContents contents)
    : Object(std::move(name)), m_Contents(std::move(contents)) {
    // emplace keeps the first entry when two assets share a name. The stored positions hold
    // because the asset list stays unchanged until Unload clears both.
    for (size_t i = 0; i < m_Contents.assets.size(); ++i) m_ByName.emplace(m_Contents.assets[i].name, i);
}

AssetBundleCreateRequest AssetBundle::LoadFromFileAsync(const std::filesystem::path& file) {
    return Open(file.string(),
                [file](std::vector<uint8_t>& bytes, std::string& error) { return ReadFile(file, bytes, error); });
}

AssetBundleCreateRequest AssetBundle::LoadFromMemoryAsync(std::vector<uint8_t> bytes, std::string name) {
    // Copies of the std::function share this one buffer instead of duplicating the bytes. The
    // reader moves the buffer out, so it can deliver them only once.
    auto shared = std::make_shared<std::vector<uint8_t>>(std::move(bytes));
    return Open(std::move(name), [shared](std::vector<uint8_t>& out, std::string&) {
        out = std::move(*shared);
        return true;
    });
}

void AssetBundle::RegisterAssetType(std::string type, Decoder decoder) {
    Decoders()[std::move(type)] = std::move(decoder);
}

bool AssetBundle::Contains(std::string_view assetName) const {
    return !IsDestroyed() && m_ByName.count(std::string(assetName)) > 0;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    if (IsDestroyed()) return names;
    for (const auto& a : m_Contents.assets) names.push_back(a.name);
    return names;
}

AssetBundleRequest AssetBundle::LoadAssetAsync(std::string_view assetName) {
    AssetBundleRequest request;
    // Copied into the state because the caller's string_view may be gone by the time the closure
    // runs.
    request.state()->name = std::string(assetName);
    // Held weakly so that a pending load doesn't keep the bundle alive. shared_from_this needs the
    // bundle to be owned by a shared_ptr.
    std::weak_ptr<AssetBundle> self = std::static_pointer_cast<AssetBundle>(shared_from_this());
    Player::PostCompletion([self, state = request.state()] {
        if (auto bundle = self.lock())
            bundle->Finish(state);
        else
            Console::Error("asset '{}' cannot be loaded: its bundle is gone", state->name);
        state->done = true;
    });
    return request;
}

void AssetBundle::Finish(const std::shared_ptr<AssetBundleRequest::State>& request) {
    // Unload can run between the request and this completion, while another holder keeps the
    // object itself alive.
    if (IsDestroyed()) {
        Console::Error("asset '{}' cannot be loaded: bundle {} was unloaded", request->name, name());
        return;
    }
    auto found = m_ByName.find(request->name);
    if (found == m_ByName.end()) {
        Console::Error("asset '{}' is not in bundle {}", request->name, name());
        return;
    }
    // Creates an empty entry on a first load. If decoding then fails the entry stays, and its
    // expired pointer simply leads the next load to decode again.
    Loaded& loaded = m_Loaded[request->name];
    // An asset that is still referenced but was destroyed counts as gone and is decoded afresh.
    if (auto live = loaded.asset.lock(); live && !live->IsDestroyed()) {
        request->asset = std::move(live);
        return;
    }
    std::string error;
    std::vector<std::weak_ptr<Object>> made;
    auto asset = Decode(m_Contents.assets[found->second], made, error);
    if (!asset) {
        Console::Error("asset '{}' of bundle {} cannot be loaded: {}", request->name, name(), error);
        return;
    }
    made.push_back(asset);
    loaded = Loaded{asset, std::move(made)};
    request->asset = std::move(asset);
}

std::shared_ptr<Object> AssetBundle::Decode(const BundleAsset& asset, std::vector<std::weak_ptr<Object>>& made,
                                            std::string& error) const {
    // A copy, since decoders consume their bytes and the bundle must keep the payload for a later
    // load, once the asset has expired.
    std::vector<uint8_t> bytes = m_Contents.entries.at(asset.payload);
    const std::string stem = Stem(asset.name);
    if (asset.type == "text" || asset.type == "bytes") return std::make_shared<TextAsset>(stem, std::move(bytes));
    if (asset.type == "template") {
        auto root = TemplateFile::Read({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, asset.name);
        if (!root) error = "not an object template";
        return root;
    }
    if (asset.type == "texture") return Texture2D::Decode(stem, bytes, error);
    if (asset.type == "sprite" || asset.type == "sheet") {
        auto texture = Texture2D::Decode(stem, bytes, error);
        if (!texture) return nullptr;
        // Recorded because a sprite or sheet only holds its texture; without this entry
        // Unload(true) would not reach it.
        made.push_back(texture);
        std::vector<SpriteRect> rects;
        if (!asset.index.empty()) {
            const auto& index = m_Contents.entries.at(asset.index);
            if (!SpriteSheetIndex::Parse({reinterpret_cast<const char*>(index.data()), index.size()}, texture->width(),
                                         texture->height(), asset.index, rects))
                return error = "its sheet index is unreadable", nullptr;
        } else {
            // With no index the whole image is one sprite: a 64 by 32 texture gives the rect (0,
            // 0, 64, 32) with its pivot in the middle.
            rects.push_back(
                SpriteRect{stem,
                           Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
                           {0.5f, 0.5f}});
        }
        auto sheet = std::make_shared<SpriteArray>(stem);
        for (auto& r : rects) {
            sheet->sprites.push_back(std::make_shared<Sprite>(std::move(r.name), texture, r.rect, r.pivot));
            made.push_back(sheet->sprites.back());
        }
        // Returned before the emptiness test, so a sheet whose index lists nothing still loads,
        // whereas a sprite needs at least one entry.
        if (asset.type == "sheet") return sheet;
        if (sheet->sprites.empty()) return error = "the sheet has no sprite", nullptr;
        return sheet->sprites.front();
    }
    // Reached only by types not handled above, so a decoder registered as "text", for example, is
    // never called.
    auto decoder = Decoders().find(asset.type);
    if (decoder == Decoders().end()) return error = "no decoder for the type " + asset.type, nullptr;
    return decoder->second(asset.name, std::move(bytes), error);
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (IsDestroyed()) return;
    // Must come before m_Loaded is cleared, as that map is the only record of what was made.
    // Objects that have already expired fail to lock and are passed over.
    if (unloadAllLoadedObjects)
        for (auto& [name, loaded] : m_Loaded)
            for (auto& weak : loaded.made)
                if (auto obj = weak.lock()) Object::DestroyImmediate(obj.get());
    m_Loaded.clear();
    m_Contents = {};
    m_ByName.clear();
    MarkDestroyed();
}

}  // namespace Engine
