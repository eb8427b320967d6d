#pragma once
// HttpFields: the caller's fields of a form post, a dictionary of text keys to plain values that
// keeps insertion order (the JSON object is written in that order). Set replaces a value in place,
// so a key keeps its position. Pooled: whoever takes one from the class-object pool fills it, and
// the request that receives it clears it and hands it back.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

class HttpFields {
public:
    using Value = std::variant<std::nullptr_t, bool, int64_t, double, std::string>;

    void Set(std::string_view key, Value value);
    const Value* Find(std::string_view key) const;
    bool Remove(std::string_view key);
    void Clear() { m_Items.clear(); }
    size_t Count() const { return m_Items.size(); }
    const std::vector<std::pair<std::string, Value>>& Items() const { return m_Items; }

    // The compact JSON object of the fields, in insertion order.
    std::string ToJson() const;

private:
    std::vector<std::pair<std::string, Value>> m_Items;
};
