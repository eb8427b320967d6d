/*
 * Reads a template, whose whole JSON document is a single object tree, into a detached root. Load
 * fetches the text and passes it to Read, which builds the tree and then resolves its references.
 */
#include "engine/content/TemplateFile.h"

#include "engine/content/ContentRoot.h"
#include "engine/content/ObjectTreeReader.h"

namespace Engine {

std::shared_ptr<GameObject> TemplateFile::Read(std::string_view json, std::string_view source) {
    rapidjson::Document doc;
    if (!ObjectTreeReader::Parse(json, source, doc)) return nullptr;
    ReadContext ctx;
    ctx.source = std::string(source);
    // Set before reading, so that reference paths start at the template's root and not with its
    // name.
    ctx.rootIsPathBase = true;
    auto root = ObjectTreeReader::ReadObject(doc, ctx);
    if (!root) return nullptr;
    // The root must be registered before the fixups run, as they look up paths from it.
    ctx.roots = {root.get()};
    ObjectTreeReader::RunFixups(ctx);
    return root;
}

std::shared_ptr<GameObject> TemplateFile::Load(const ContentRoot& root, std::string_view address) {
    std::string text;
    if (!root.ReadText(address, text)) return nullptr;
    return Read(text, address);
}

}  // namespace Engine
