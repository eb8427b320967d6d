/*
 * Turns the text of a classification list into a table from name to key lists. The whole text is
 * refused only if it does not parse or its top is not an object; below that level a bad part gives
 * a warning and reads as empty or is skipped, so it does not cost the other entries.
 */
#include "src/resources/Classification.h"

#include "engine/core/Console.h"

#include <rapidjson/document.h>

namespace Quarn {

namespace {

void ReadList(const rapidjson::Value& entry, const char* name, std::vector<std::string>& out, std::string_view source,
              std::string_view owner) {
    auto it = entry.FindMember(name);
    if (it == entry.MemberEnd()) return;
    if (!it->value.IsArray()) {
        Engine::Console::Warning("{}: \"{}\" of \"{}\" is not an array; read as empty", source, name, owner);
        return;
    }
    for (const auto& item : it->value.GetArray()) {
        if (item.IsString())
            out.emplace_back(item.GetString(), item.GetStringLength());
        else
            Engine::Console::Warning("{}: an item of \"{}\" of \"{}\" is not a string; skipped", source, name, owner);
    }
}

}  // namespace

std::shared_ptr<Classification::Table> Classification::ParseTable(std::string_view json, std::string_view source) {
    rapidjson::Document doc;
    // Parsing stops after the first complete JSON value, so text behind the closing brace is no
    // error. The explicit length means the view needs no terminating zero.
    doc.Parse<rapidjson::kParseStopWhenDoneFlag>(json.data(), json.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        Engine::Console::Error("{}: not a classification list (a JSON object of classifications)", source);
        return nullptr;
    }
    auto table = std::make_shared<Table>();
    const rapidjson::Value& top = doc;  // const iterators: their comparison is unambiguous
    for (auto member = top.MemberBegin(); member != top.MemberEnd(); ++member) {
        // An entry that is not an object is still stored under its name, with empty lists. A
        // repeated name keeps its last entry.
        std::string name(member->name.GetString(), member->name.GetStringLength());
        Classification c;
        if (member->value.IsObject()) {
            ReadList(member->value, "ClassificationObjects", c.ClassificationObjects, source, name);
            ReadList(member->value, "ClassificationKey", c.ClassificationKey, source, name);
        } else {
            Engine::Console::Warning("{}: \"{}\" is not an object; read as empty", source, name);
        }
        (*table)[std::move(name)] = std::move(c);
    }
    return table;
}

}  // namespace Quarn
