#pragma once
// Internal to the content files: reads one JSON object tree into detached GameObjects.
// Used by TemplateFile and SceneFile; references are collected in the context and resolved by
// the caller once the whole file is built.

#include "engine/content/ComponentRegistry.h"

#include <rapidjson/document.h>

#include <memory>
#include <string_view>

namespace Engine {

class ObjectTreeReader {
public:
    // Deeper object trees are refused (a console error) so hostile files cannot exhaust the stack.
    static constexpr int kMaxDepth = 256;

    // Parses text into doc; false with a console error naming source when it is not JSON.
    static bool Parse(std::string_view text, std::string_view source, rapidjson::Document& doc);
    // The object, or null (console error) when j is not an object description.
    static std::shared_ptr<GameObject> ReadObject(const rapidjson::Value& j, ReadContext& ctx, int depth = 0);
    static void RunFixups(ReadContext& ctx);
};

}  // namespace Engine
