/*
 * Turns content bytes into typed assets and shares the live ones between operations. Start creates
 * an operation for an address and a type; FinishAsset settles it, first from the live assets and
 * otherwise by reading the bytes and running the loader registered for that type in s.loaders. A
 * loader returns null on failure, with the reason in its error string. Live entries are counted by
 * reference and belong to an address and a type together, so one image can be live both as a
 * texture and as a sprite.
 */
#include "engine/content/CatalogState.h"
#include "engine/content/Sprite.h"
#include "engine/content/SpriteSheetIndex.h"
#include "engine/content/TemplateFile.h"
#include "engine/content/Texture2D.h"
#include "engine/core/Console.h"
#include "engine/core/Player.h"

// The loaders: assets by type, the built-in ones (texts, object templates, images, sprites and
// sprite sheets) and those registered for other types.

namespace Engine::CatalogDetail {

namespace {

std::shared_ptr<Object> LoadText(const std::string& address, std::vector<uint8_t>&& bytes, std::string&) {
    return std::make_shared<TextAsset>(Stem(address), std::move(bytes));
}

std::shared_ptr<Object> LoadTemplate(const std::string& address, std::vector<uint8_t>&& bytes, std::string& error) {
    // The view does not own its text, so bytes has to stay alive until Read returns.
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    auto root = TemplateFile::Read(text, address);
    if (!root) error = "not an object template";
    return root;
}

std::shared_ptr<Object> LoadTexture(const std::string& address, std::vector<uint8_t>&& bytes, std::string& error) {
    return Texture2D::Decode(Stem(address), bytes, error);
}

// The sheet's image and its rectangles; without an index the whole image is one sprite.
std::shared_ptr<SpriteArray> LoadSheet(const std::string& address, std::vector<uint8_t>&& bytes, std::string& error) {
    auto texture = Texture2D::Decode(Stem(address), bytes, error);
    if (!texture) return nullptr;
    std::vector<SpriteRect> rects;
    std::vector<uint8_t> index;
    // The index is optional, but one that exists and cannot be parsed fails the load instead of
    // falling back to the whole image.
    const std::string indexAddress = address + SpriteSheetIndex::kSuffix;
    if (ReadContent(State(), indexAddress, index)) {
        std::string_view text(reinterpret_cast<const char*>(index.data()), index.size());
        if (!SpriteSheetIndex::Parse(text, texture->width(), texture->height(), indexAddress, rects)) {
            error = fmt::format("the sheet index {} is unreadable", indexAddress);
            return nullptr;
        }
    } else {
        // A 64 by 32 image without an index gives one sprite with the rectangle (0, 0, 64, 32),
        // named after the texture, its pivot in the middle.
        rects.push_back(
            SpriteRect{texture->name(),
                       Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
                       {0.5f, 0.5f}});
    }
    auto sheet = std::make_shared<SpriteArray>(texture->name());
    sheet->sprites.reserve(rects.size());
    for (auto& r : rects)
        sheet->sprites.push_back(std::make_shared<Sprite>(std::move(r.name), texture, r.rect, r.pivot));
    // Reached only once the sheet is complete, so a failed load leaves no tracked texture behind.
    Catalog::TrackAsset(texture);
    return sheet;
}

// Loads the whole sheet and keeps its first sprite, in index order. An index that parses but lists
// no rectangle ends in the error below.
std::shared_ptr<Object> LoadSprite(const std::string& address, std::vector<uint8_t>&& bytes, std::string& error) {
    auto sheet = LoadSheet(address, std::move(bytes), error);
    if (!sheet) return nullptr;
    if (sheet->sprites.empty()) {
        error = "the sheet has no sprite";
        return nullptr;
    }
    return sheet->sprites.front();
}

void EnsureBuiltIns(CatalogState& s) {
    // The TextAsset entry stands for the whole set: once it is there, the built-ins count as
    // installed and are not written again over registered loaders.
    if (s.loaders.count(typeid(TextAsset))) return;
    s.loaders[typeid(TextAsset)] = LoadText;
    s.loaders[typeid(GameObject)] = LoadTemplate;
    s.loaders[typeid(Texture2D)] = LoadTexture;
    s.loaders[typeid(Sprite)] = LoadSprite;
    s.loaders[typeid(SpriteArray)] = [](const std::string& a, std::vector<uint8_t>&& b, std::string& e) {
        return std::static_pointer_cast<Object>(LoadSheet(a, std::move(b), e));
    };
}

}  // namespace

void FinishAsset(CatalogState& s, CatalogOperation& op) {
    // Checked before the live assets, so an injected failure also hits an address that is already
    // loaded.
    if (s.failures.count(op.address)) return Fail(op, fmt::format("load of '{}' failed (injected)", op.address));
    if (Entry* e = FindLive(s, op.address, op.type)) {
        Succeed(op);
        op.result = e->asset;
        // An operation released before it finished takes no reference, as no handle is left to
        // give it back.
        if (!op.released) ++e->refs;
        return;
    }
    const auto loader = s.loaders.find(op.type);
    if (loader == s.loaders.end()) return Fail(op, fmt::format("no loader for the type of '{}'", op.address));
    if (auto why = Refusal(s, op.address); !why.empty()) return Fail(op, why);
    std::vector<uint8_t> bytes;
    if (!ReadContent(s, op.address, bytes)) return Fail(op, fmt::format("no asset at '{}'", op.address));
    std::string error;
    auto asset = loader->second(op.address, std::move(bytes), error);
    if (!asset) return Fail(op, fmt::format("cannot load '{}': {}", op.address, error));
    // Counts real loads only; a request served from a live asset returns above.
    ++s.loadCount;
    Succeed(op);
    op.result = asset;
    // The new entry starts with this operation's one reference. For a released operation the asset
    // is not entered as live, so a later request loads it again.
    if (!op.released) s.live[op.address].push_back(Entry{op.type, std::move(asset), 1});
}

}  // namespace Engine::CatalogDetail

namespace Engine {

using namespace CatalogDetail;

void Catalog::RegisterLoader(std::type_index type, Loader loader) {
    auto& s = State();
    // The built-ins go in first so that a loader registered for one of their types replaces it.
    // Registering TextAsset before them would make the check in EnsureBuiltIns skip the others.
    EnsureBuiltIns(s);
    s.loaders[type] = std::move(loader);
}

std::shared_ptr<CatalogOperation> Catalog::Start(std::string_view address, std::type_index type, bool blocking) {
    auto& s = State();
    EnsureBuiltIns(s);
    auto op = NewOperation(CatalogOperationKind::Asset, std::string(address));
    op->type = type;
    // A blocking start settles the operation before returning, yet its delivery is still posted
    // like that of any other.
    if (blocking) Finish(*op);
    Player::PostCompletion([op] { Deliver(op); });
    return op;
}

}  // namespace Engine
