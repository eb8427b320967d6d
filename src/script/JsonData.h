#pragma once
// JsonData: the JSON value tree scripts get from LuaManager.GetJsonData and RetValue.Value.
// A value of one parsed document; a member handed out keeps the document alive.
//
//   Get(key)   the member of an object, or nil (missing, or not an object)
//   Get(index) the item of an array (zero-based), or nil (out of range, or not an array)
//   Count      members of an object or items of an array, else 0
//   Keys       an object's member names in document order
//   IsObject, IsArray, IsString, IsInt, IsLong, IsDouble, IsBoolean, IsNull
//   GetString, GetInt, GetLong, GetDouble, GetBoolean   the value; an error for another kind
//   ToJson     compact JSON text
//
// Parsing is iterative; documents nested deeper than 1000 are refused like malformed text.

#include <rapidjson/document.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Quarn {

class JsonData {
public:
    // Throws std::invalid_argument for text that is not JSON.
    static std::shared_ptr<JsonData> Parse(std::string_view json);

    std::shared_ptr<JsonData> Get(const std::string& key) const;
    std::shared_ptr<JsonData> Get(int32_t index) const;
    int32_t Count() const;
    std::vector<std::string> Keys() const;

    bool IsObject() const { return m_Value->IsObject(); }
    bool IsArray() const { return m_Value->IsArray(); }
    bool IsString() const { return m_Value->IsString(); }
    bool IsInt() const { return m_Value->IsInt(); }
    bool IsLong() const { return m_Value->IsInt64(); }
    bool IsDouble() const { return m_Value->IsDouble(); }
    bool IsBoolean() const { return m_Value->IsBool(); }
    bool IsNull() const { return m_Value->IsNull(); }

    std::string GetString() const;
    int32_t GetInt() const;
    int64_t GetLong() const;
    double GetDouble() const;
    bool GetBoolean() const;
    std::string ToJson() const;

    const rapidjson::Value& Value() const { return *m_Value; }

private:
    JsonData(std::shared_ptr<const rapidjson::Document> doc, const rapidjson::Value* value)
        : m_Doc(std::move(doc)), m_Value(value) {}
    std::shared_ptr<const rapidjson::Document> m_Doc;
    const rapidjson::Value* m_Value;
};

// RetValue: what GetRetValue reads from a reply, by exact member name; a missing member keeps
// its default.
struct RetValue {
    bool HasError = false;
    std::string ErrorMsg;
    std::shared_ptr<JsonData> Value;
};

}  // namespace Quarn
