/*
 * Wraps rapidjson so that each value handed out is a pointer into one parsed document plus a
 * shared reference to that document. Parse builds the document and the root wrapper; the Get
 * methods make a new wrapper per call without copying the JSON. Nothing changes a document after
 * parsing, which keeps these pointers valid.
 */
#include "src/script/JsonData.h"

#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <stdexcept>
#include <utility>

namespace Quarn {
namespace {

constexpr size_t kMaxDepth = 1000;

// The nesting depth, walked with an explicit stack (no recursion).
size_t Depth(const rapidjson::Value& root) {
    // Counts containers only, the root being level 1: [[1]] gives 2 and a bare number gives 0.
    std::vector<std::pair<const rapidjson::Value*, size_t>> stack{{&root, 1}};
    size_t deepest = 0;
    while (!stack.empty()) {
        auto [v, d] = stack.back();
        stack.pop_back();
        if (!v->IsObject() && !v->IsArray()) continue;
        deepest = std::max(deepest, d);
        // Stops at the first container past the limit, since Parse needs to know only that the
        // limit is passed.
        if (deepest > kMaxDepth) return deepest;
        if (v->IsObject())
            for (const auto& m : v->GetObject()) stack.push_back({&m.value, d + 1});
        else
            for (const auto& item : v->GetArray()) stack.push_back({&item, d + 1});
    }
    return deepest;
}

[[noreturn]] void WrongKind(const char* wanted) {
    throw std::invalid_argument(std::string("the JSON value is not ") + wanted);
}

}  // namespace

std::shared_ptr<JsonData> JsonData::Parse(std::string_view json) {
    auto doc = std::make_shared<rapidjson::Document>();
    // The iterative flag keeps the parser off the call stack, so very deep text reaches the depth
    // test below instead of overflowing the stack.
    doc->Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(json.data(), json.size());
    if (doc->HasParseError())
        throw std::invalid_argument(std::string("not JSON: ") + rapidjson::GetParseError_En(doc->GetParseError()) +
                                    " at offset " + std::to_string(doc->GetErrorOffset()));
    if (Depth(*doc) > kMaxDepth) throw std::invalid_argument("not JSON: nested deeper than 1000");
    // Taken before the move, because the constructor's arguments have no fixed evaluation order.
    const rapidjson::Value* root = doc.get();
    return std::shared_ptr<JsonData>(new JsonData(std::move(doc), root));
}

std::shared_ptr<JsonData> JsonData::Get(const std::string& key) const {
    if (!m_Value->IsObject()) return nullptr;
    // The key is passed with its length, so one containing a NUL is compared in full.
    auto it = m_Value->FindMember(rapidjson::StringRef(key.data(), static_cast<rapidjson::SizeType>(key.size())));
    if (it == m_Value->MemberEnd()) return nullptr;
    return std::shared_ptr<JsonData>(new JsonData(m_Doc, &it->value));
}

std::shared_ptr<JsonData> JsonData::Get(int32_t index) const {
    // Tested here because rapidjson's operator[] merely asserts its range.
    if (!m_Value->IsArray() || index < 0 || static_cast<rapidjson::SizeType>(index) >= m_Value->Size()) return nullptr;
    return std::shared_ptr<JsonData>(new JsonData(m_Doc, &(*m_Value)[static_cast<rapidjson::SizeType>(index)]));
}

int32_t JsonData::Count() const {
    if (m_Value->IsObject()) return static_cast<int32_t>(m_Value->MemberCount());
    if (m_Value->IsArray()) return static_cast<int32_t>(m_Value->Size());
    return 0;
}

// A name that occurs twice in the object is listed twice and counted twice by Count, while Get
// returns one member for it.
std::vector<std::string> JsonData::Keys() const {
    std::vector<std::string> keys;
    if (m_Value->IsObject())
        for (const auto& m : m_Value->GetObject()) keys.emplace_back(m.name.GetString(), m.name.GetStringLength());
    return keys;
}

std::string JsonData::GetString() const {
    if (!m_Value->IsString()) WrongKind("a string");
    return {m_Value->GetString(), m_Value->GetStringLength()};
}
// Refuses rather than narrows: 3000000000 fails here but passes GetLong, and 3.0 fails both
// because it is parsed as a double.
int32_t JsonData::GetInt() const {
    if (!m_Value->IsInt()) WrongKind("an int");
    return m_Value->GetInt();
}
int64_t JsonData::GetLong() const {
    if (!m_Value->IsInt64()) WrongKind("a long");
    return m_Value->GetInt64();
}
// Takes integers too, so 7 gives 7.0 although IsDouble is false for it.
double JsonData::GetDouble() const {
    if (!m_Value->IsNumber()) WrongKind("a number");
    return m_Value->GetDouble();
}
bool JsonData::GetBoolean() const {
    if (!m_Value->IsBool()) WrongKind("a boolean");
    return m_Value->GetBool();
}

std::string JsonData::ToJson() const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    m_Value->Accept(writer);  // depth is bounded at parse time
    return {buffer.GetString(), buffer.GetSize()};
}

}  // namespace Quarn
