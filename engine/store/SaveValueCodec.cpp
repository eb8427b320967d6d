/*
 * Turns composite save values into JSON text and back. Encode picks the writer by what the value
 * holds, while Decode parses the whole text first and then builds the type its caller names, since
 * "[]" alone could be an empty object array or an empty string list. Field types are not written
 * out: ReadObject infers them from the JSON form, so it and WriteObject must change together. A
 * failed decode gives its reason in `why` and no value.
 */
#include "engine/store/SaveValueCodec.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cfloat>
#include <charconv>
#include <cmath>

namespace Engine {

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>, rapidjson::CrtAllocator,
                                 rapidjson::kWriteNanAndInfFlag>;

// The explicit length keeps a string with a NUL inside whole.
void WriteString(Writer& w, const std::string& s) {
    w.String(s.data(), static_cast<rapidjson::SizeType>(s.size()));
}

void WriteFloat(Writer& w, float v) {
    // NaN and the infinities leave early because to_chars would spell them "nan" and "inf", which
    // the parser rejects.
    if (std::isnan(v)) {
        w.RawValue("NaN", 3, rapidjson::kNumberType);
        return;
    }
    if (std::isinf(v)) {
        if (v < 0)
            w.RawValue("-Infinity", 9, rapidjson::kNumberType);
        else
            w.RawValue("Infinity", 8, rapidjson::kNumberType);
        return;
    }
    char buf[32];
    // Two bytes are held back for the ".0" added below. The digits are the shortest for a float,
    // not for its double: 0.1f gives "0.1", which parses as a double and narrows to 0.1f again.
    auto [end, ec] = std::to_chars(buf, buf + sizeof(buf) - 2, v);  // shortest round-trip form
    (void)ec;                                                       // 32 bytes always hold a float
    std::string_view text(buf, static_cast<size_t>(end - buf));
    // 3.0f becomes "3.0", while 1e+20 already has its "e" and stays as it is.
    if (text.find_first_of(".e") == std::string_view::npos) {  // "3" would read back as an int
        *end++ = '.';
        *end++ = '0';
    }
    w.RawValue(buf, static_cast<size_t>(end - buf), rapidjson::kNumberType);
}

void WriteObject(Writer& w, const SaveObject& obj) {
    w.StartObject();
    for (const auto& [name, field] : obj.Fields()) {
        WriteString(w, name);
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // The last branch takes std::string; another scalar in SaveField needs its own
                // branch here and in ReadObject.
                if constexpr (std::is_same_v<T, int32_t>)
                    w.Int(v);
                else if constexpr (std::is_same_v<T, float>)
                    WriteFloat(w, v);
                else if constexpr (std::is_same_v<T, bool>)
                    w.Bool(v);
                else
                    WriteString(w, v);
            },
            field);
    }
    w.EndObject();
}

// Fields read before a failure stay in `out`, so callers must drop it on false. A repeated name
// goes through Set, so the last value wins in the first one's place: {"a":1,"b":2,"a":3} gives
// a=3, b=2.
bool ReadObject(const rapidjson::Value& v, SaveObject& out, std::string& why) {
    if (!v.IsObject()) {
        why = "an element is not an object";
        return false;
    }
    for (auto it = v.MemberBegin(); it != v.MemberEnd(); ++it) {
        std::string_view name(it->name.GetString(), it->name.GetStringLength());
        const rapidjson::Value& f = it->value;
        if (f.IsBool()) {
            out.Set(name, f.GetBool());
        } else if (f.IsInt()) {
            out.Set(name, static_cast<int32_t>(f.GetInt()));
        } else if (f.IsDouble()) {
            float v = 0;
            if (!SaveValueCodec::ToFloat(f.GetDouble(), v)) {
                why = "field \"" + std::string(name) + "\" is past the float range";
                return false;
            }
            out.Set(name, v);
        } else if (f.IsString()) {
            out.Set(name, std::string(f.GetString(), f.GetStringLength()));
        } else {
            // Null, nested values and integers such as 2147483648, which is neither IsInt nor
            // IsDouble, end here.
            why = "field \"" + std::string(name) + "\" is not an int, float, bool or string";
            return false;
        }
    }
    return true;
}

}  // namespace

bool SaveValueCodec::ToFloat(double d, float& out) {
    // NaN needs its own test, as it fails every comparison. The range is checked before the cast
    // because casting a finite double beyond it is undefined.
    if (std::isnan(d) || std::fabs(d) <= FLT_MAX) {
        out = static_cast<float>(d);
        return true;
    }
    if (std::isinf(d)) {
        out = d < 0 ? -INFINITY : INFINITY;
        return true;
    }
    // Past FLT_MAX but below the half-way point to the next power: rounds to FLT_MAX.
    constexpr double kRoundsToMax = static_cast<double>(FLT_MAX) + 0x1p103;
    // FLT_MAX itself needs this step: its shortest text, 3.4028235e+38, parses to a double
    // slightly above it. The half-way point is excluded, since a tie would round to infinity;
    // 3.5e38 is refused.
    if (std::fabs(d) < kRoundsToMax) {
        out = d < 0 ? -FLT_MAX : FLT_MAX;
        return true;
    }
    return false;
}

std::string SaveValueCodec::Encode(const SaveValue& value) {
    rapidjson::StringBuffer buf;
    Writer w(buf);
    if (const auto* obj = value.TryGet<SaveObject>()) {
        WriteObject(w, *obj);
    } else if (const auto* arr = value.TryGet<std::vector<SaveObject>>()) {
        w.StartArray();
        for (const SaveObject& o : *arr) WriteObject(w, o);
        w.EndArray();
    } else if (const auto* list = value.TryGet<std::vector<std::string>>()) {
        w.StartArray();
        for (const std::string& s : *list) WriteString(w, s);
        w.EndArray();
    } else {
        // Scalars give empty text, distinct from the "{}" or "[]" of an empty composite.
        return {};
    }
    return std::string(buf.GetString(), buf.GetSize());
}

std::optional<SaveValue> SaveValueCodec::Decode(SaveType type, std::string_view text, std::string& why) {
    rapidjson::Document doc;
    // Iterative parsing: a deeply nested text cannot exhaust the stack. Normal precision is
    // enough for floats (a double off by an ulp still rounds to the same float), and the
    // full-precision reader of this rapidjson asserts on some malformed numbers.
    constexpr unsigned flags = rapidjson::kParseIterativeFlag | rapidjson::kParseNanAndInfFlag;
    // The length is passed, so `text` need not end in NUL. Empty text, or anything but whitespace
    // after the first value, is a parse error.
    doc.Parse<flags>(text.data(), text.size());
    if (doc.HasParseError()) {
        why = "not JSON (offset " + std::to_string(doc.GetErrorOffset()) + ")";
        return std::nullopt;
    }
    switch (type) {
        case SaveType::Object: {
            SaveObject obj;
            if (!ReadObject(doc, obj, why)) return std::nullopt;
            return SaveValue(std::move(obj));
        }
        case SaveType::ObjectArray: {
            if (!doc.IsArray()) {
                why = "not an array";
                return std::nullopt;
            }
            std::vector<SaveObject> arr;
            arr.reserve(doc.Size());
            for (const rapidjson::Value& e : doc.GetArray()) {
                // Each object is filled in place, and one bad element discards the whole array.
                if (!ReadObject(e, arr.emplace_back(), why)) return std::nullopt;
            }
            return SaveValue(std::move(arr));
        }
        case SaveType::StringList: {
            if (!doc.IsArray()) {
                why = "not an array";
                return std::nullopt;
            }
            std::vector<std::string> list;
            list.reserve(doc.Size());
            for (const rapidjson::Value& e : doc.GetArray()) {
                if (!e.IsString()) {
                    why = "an element is not a string";
                    return std::nullopt;
                }
                list.emplace_back(e.GetString(), e.GetStringLength());
            }
            return SaveValue(std::move(list));
        }
        // Scalar types end here, but only after parsing, so text that is not JSON is reported as
        // that first.
        default:
            why = "not a composite type";
            return std::nullopt;
    }
}

}  // namespace Engine
