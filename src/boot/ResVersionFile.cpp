/*
 * Turns the version file's JSON text into a ResVersionFile and is lenient about single fields:
 * only text that is not a JSON object gives no result, while a bad field falls back to its
 * default. Parse reads the three keys one after another and leaves the count's digits to
 * ReadCount. The result holds its own copies of the strings, so it outlives both the parsed
 * document and the input.
 */
#include "src/boot/ResVersionFile.h"

#include "engine/core/Console.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <charconv>

namespace Quarn {
namespace {

// A non-negative decimal integer that fits an int, written with digits only.
bool ReadCount(std::string_view text, int& out) {
    if (text.empty()) return false;
    // from_chars would accept a leading minus, so "-1" has to be turned away here; "1.0" and "1e3"
    // fail the same test.
    for (char c : text)
        if (c < '0' || c > '9') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // Digits alone can still overflow: "99999999999" gives result_out_of_range and so false, with
    // out left as it was, while "007" reads 7.
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::optional<ResVersionFile> ResVersionFile::Parse(std::string_view json) {
    rapidjson::Document parsed;
    // Numbers keep their written text: "Version" 1.10 stays "1.10".
    parsed.Parse<rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseIterativeFlag>(json.data(), json.size());
    const rapidjson::Value& doc = parsed;  // const: rapidjson's iterators compare cleanly
    if (parsed.HasParseError() || !parsed.IsObject()) {
        Engine::Console::Error(
            "ResVersion.txt: not a JSON object ({})",
            parsed.HasParseError() ? rapidjson::GetParseError_En(parsed.GetParseError()) : "wrong type");
        return std::nullopt;
    }
    ResVersionFile file;
    if (auto v = doc.FindMember("Version"); v != doc.MemberEnd() && v->value.IsString())
        file.Version.assign(v->value.GetString(), v->value.GetStringLength());
    else
        Engine::Console::Error("ResVersion.txt: no text \"Version\"; read as empty");

    // Because of the number flag, a JSON 12 and the text "12" both arrive as strings, so one
    // string test serves both.
    auto count = doc.FindMember("ResCount");
    if (count == doc.MemberEnd() || !count->value.IsString() ||
        !ReadCount(std::string_view(count->value.GetString(), count->value.GetStringLength()), file.ResCount)) {
        file.ResCount = -1;
        Engine::Console::Error("ResVersion.txt: \"ResCount\" is neither a whole number nor digits; read as -1");
    }

    auto list = doc.FindMember("ResList");
    if (list != doc.MemberEnd() && list->value.IsArray()) {
        int index = 0;
        for (const auto& entry : list->value.GetArray()) {
            const rapidjson::Value* name = nullptr;
            if (entry.IsObject()) {
                auto n = entry.FindMember("name");
                if (n != entry.MemberEnd() && n->value.IsString()) name = &n->value;
            }
            if (name)
                file.ResList.emplace_back(name->GetString(), name->GetStringLength());
            else
                Engine::Console::Error("ResVersion.txt: \"ResList\" entry {} has no text \"name\"; skipped", index);
            // Skipped entries count too, so the logged index is the position in the file's array.
            ++index;
        }
    } else if (list != doc.MemberEnd()) {
        Engine::Console::Error("ResVersion.txt: \"ResList\" is not an array; read as empty");
    }
    return file;
}

}  // namespace Quarn
