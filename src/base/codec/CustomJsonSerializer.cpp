/*
 * Writes JSON through RapidJSON's streaming writer and reads it through its document parser,
 * turning parse errors into JsonException. The Members reader builds on the Document reader and
 * then narrows the result to a flat object of strings.
 */
#include "src/base/codec/CustomJsonSerializer.h"

#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <fmt/format.h>

std::string CustomJsonSerializer::Serialize(const rapidjson::Value& obj) const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    obj.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

// Pairs are written as they come: a repeated name appears twice, and each value is quoted, so the
// text 1 becomes "1" and not a number.
std::string CustomJsonSerializer::Serialize(const Members& obj) const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [name, value] : obj) {
        writer.Key(name.data(), static_cast<rapidjson::SizeType>(name.size()));
        writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

template <>
rapidjson::Document CustomJsonSerializer::Deserialize<rapidjson::Document>(std::string_view json) const {
    rapidjson::Document doc;
    // The explicit length means the view needs no terminating NUL. The flag makes invalid UTF-8
    // inside strings a parse error; by default RapidJSON lets it through.
    doc.Parse<rapidjson::kParseValidateEncodingFlag>(json.data(), json.size());
    // Empty input and extra text after the root value also count as parse errors.
    if (doc.HasParseError())
        throw JsonException(fmt::format("JSON parse error at offset {}: {}", doc.GetErrorOffset(),
                                        rapidjson::GetParseError_En(doc.GetParseError())));
    return doc;
}

template <>
CustomJsonSerializer::Members CustomJsonSerializer::Deserialize<CustomJsonSerializer::Members>(
    std::string_view json) const {
    rapidjson::Document doc = Deserialize<rapidjson::Document>(json);
    if (!doc.IsObject()) throw JsonException("JSON text is not an object");
    Members out;
    // Indexed walk: the member iterators' comparison is ambiguous to C++20 compilers.
    const rapidjson::SizeType count = doc.MemberCount();
    out.reserve(count);
    for (rapidjson::SizeType i = 0; i < count; ++i) {
        const auto& m = *(doc.MemberBegin() + i);
        if (!m.value.IsString()) throw JsonException(fmt::format("JSON member {} is not a text", m.name.GetString()));
        out.emplace_back(std::string(m.name.GetString(), m.name.GetStringLength()),
                         std::string(m.value.GetString(), m.value.GetStringLength()));
    }
    return out;
}
