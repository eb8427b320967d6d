#include "src/data/versions/LocalVersionFile.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/core/Console.h"
#include "src/data/versions/BundleName.h"

namespace {

std::string Text(const rapidjson::Value& v, const char* key) {
    auto it = v.FindMember(key);
    return it != v.MemberEnd() && it->value.IsString() ? std::string(it->value.GetString(), it->value.GetStringLength())
                                                       : std::string();
}

bool Flag(const rapidjson::Value& v, const char* key) {
    auto it = v.FindMember(key);
    return it != v.MemberEnd() && it->value.IsBool() && it->value.GetBool();
}

uint64_t Size(const rapidjson::Value& v) {
    auto it = v.FindMember("Size");
    if (it == v.MemberEnd()) return 0;
    if (it->value.IsUint64()) return it->value.GetUint64();
    return 0;  // negative, fractional or not a number
}

}  // namespace

bool LocalVersionFile::Parse(std::string_view text, AssetBundleVersionList& out, std::string& error) {
    out.Clear();
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());  // no recursion on deep nesting
    if (doc.HasParseError()) {
        error = std::string(rapidjson::GetParseError_En(doc.GetParseError())) + " at offset " +
                std::to_string(doc.GetErrorOffset());
        return false;
    }
    if (!doc.IsObject()) {
        error = "the text is not a JSON object";
        return false;
    }
    // By index: the member iterators' comparison is ambiguous to C++20's rewritten operators.
    for (rapidjson::SizeType i = 0; i < doc.MemberCount(); ++i) {
        const auto& member = *(doc.MemberBegin() + i);
        const std::string key(member.name.GetString(), member.name.GetStringLength());
        if (!member.value.IsObject()) {
            Engine::Console::Error("{}: the member '{}' is not an entry; skipped", FileName, key);
            continue;
        }
        AssetBundleInfoEntity entry;
        entry.AssetBundleName = Text(member.value, "AssetBundleName");
        if (std::string why; !BundleName::IsValid(entry.AssetBundleName, &why)) {
            Engine::Console::Error("{}: the entry '{}' names the bundle '{}', skipped: {}", FileName, key,
                                   entry.AssetBundleName, why);
            continue;
        }
        entry.MD5 = Text(member.value, "MD5");
        entry.Size = Size(member.value);
        entry.IsFirstData = Flag(member.value, "IsFirstData");
        entry.IsEncrypt = Flag(member.value, "IsEncrypt");
        out.Set(std::move(entry));
    }
    return true;
}

std::string LocalVersionFile::Write(const AssetBundleVersionList& list) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    for (const auto& e : list) {
        w.Key(e.AssetBundleName.data(), static_cast<rapidjson::SizeType>(e.AssetBundleName.size()));
        w.StartObject();
        w.Key("AssetBundleName");
        w.String(e.AssetBundleName.data(), static_cast<rapidjson::SizeType>(e.AssetBundleName.size()));
        w.Key("MD5");
        w.String(e.MD5.data(), static_cast<rapidjson::SizeType>(e.MD5.size()));
        w.Key("Size");
        w.Uint64(e.Size);
        w.Key("IsFirstData");
        w.Bool(e.IsFirstData);
        w.Key("IsEncrypt");
        w.Bool(e.IsEncrypt);
        w.EndObject();
    }
    w.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}
