/*
 * Reads the service's JSON reply into three texts; a field that is absent or of another kind
 * becomes empty and does not fail the parse.
 */
#include "src/boot/VersionReply.h"

#include <rapidjson/document.h>

namespace Quarn {
namespace {

// With the number flag "type": 0 arrives as the string "0", the form AllowsRun compares; null,
// objects and arrays give empty text.
std::string TextOf(const rapidjson::Value& obj, const char* key) {
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd()) return {};
    const auto& v = it->value;
    if (v.IsString()) return std::string(v.GetString(), v.GetStringLength());  // numbers too (kept as written)
    if (v.IsBool()) return v.GetBool() ? "True" : "False";
    return {};
}

}  // namespace

std::optional<VersionReply> VersionReply::Parse(std::string_view text) {
    rapidjson::Document parsed;
    parsed.Parse<rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (parsed.HasParseError() || !parsed.IsObject()) return std::nullopt;
    const rapidjson::Value& doc = parsed;
    return VersionReply{TextOf(doc, "version"), TextOf(doc, "type"), TextOf(doc, "url")};
}

}  // namespace Quarn
