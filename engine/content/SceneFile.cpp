/*
 * Reads scene text into detached root objects and hands them to the SceneManager. Both Load
 * overloads go through Read and differ in where the text and the fallback name come from. Nothing
 * reaches SceneManager until Read has succeeded, which is why a failed load leaves the loaded
 * scenes alone.
 */
#include "engine/content/SceneFile.h"

#include "engine/content/ContentRoot.h"
#include "engine/content/CreationOrder.h"
#include "engine/content/ObjectTreeReader.h"

#include <filesystem>

namespace Engine {

bool SceneFile::Read(std::string_view json, std::string_view source, std::string& name,
                     std::vector<std::shared_ptr<GameObject>>& roots) {
    rapidjson::Document doc;
    if (!ObjectTreeReader::Parse(json, source, doc)) return false;
    const rapidjson::Value& top = doc;  // const iterators: their comparison is unambiguous
    auto rootsJson = top.FindMember("roots");
    if (rootsJson == top.MemberEnd() || !rootsJson->value.IsArray()) {
        Console::Error("{}: a scene file needs a \"roots\" array", source);
        return false;
    }
    // A missing or non-string name is no error: name keeps the caller's value, which is empty in
    // both Load overloads and so selects their fallback.
    if (auto n = top.FindMember("name"); n != top.MemberEnd() && n->value.IsString())
        name.assign(n->value.GetString(), n->value.GetStringLength());
    ReadContext ctx;
    ctx.source = std::string(source);
    // Cleared only after the file's shape is accepted, so a false return leaves the caller's list
    // as it was. A root that fails is left out, and an empty array still succeeds.
    roots.clear();
    for (auto& r : rootsJson->value.GetArray())
        if (auto go = ObjectTreeReader::ReadObject(r, ctx)) roots.push_back(std::move(go));
    // Fixups need the full list, since a reference in one root may lead into a later one. These
    // are raw pointers; roots keeps the objects alive.
    for (auto& r : roots) ctx.roots.push_back(r.get());
    ObjectTreeReader::RunFixups(ctx);
    // Sorting comes after the fixups, so paths are resolved against the roots in file order.
    CreationOrder::Sort(roots);
    return true;
}

Scene* SceneFile::Load(std::string_view json, std::string_view fallbackName, LoadSceneMode mode) {
    std::string name;
    std::vector<std::shared_ptr<GameObject>> roots;
    if (!Read(json, fallbackName, name, roots)) return nullptr;
    if (name.empty()) name = std::string(fallbackName);
    return &SceneManager::LoadScene(std::move(name), mode, std::move(roots));
}

Scene* SceneFile::Load(const ContentRoot& root, std::string_view address, LoadSceneMode mode) {
    std::string text;
    if (!root.ReadText(address, text)) return nullptr;
    // "Scenes/Launch.scene" gives the fallback name "Launch", while errors still show the full
    // address.
    std::string stem = std::filesystem::path(std::string(address)).stem().string();
    std::string name;
    std::vector<std::shared_ptr<GameObject>> roots;
    if (!Read(text, address, name, roots)) return nullptr;
    if (name.empty()) name = stem;
    return &SceneManager::LoadScene(std::move(name), mode, std::move(roots));
}

}  // namespace Engine
