/*
 * Keeps named values in the order they were first set and writes them out as one JSON object. Set,
 * Find and Remove search linearly by exact key, and Set keeps keys unique, so ToJson writes each
 * name once.
 */
#include "src/net/HttpFields.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>

void HttpFields::Set(std::string_view key, Value value) {
    for (auto& [k, v] : m_Items) {
        if (k == key) {
            // Replacing in place keeps the key's position: setting a=1, b=2, a=3 gives
            // {"a":3,"b":2}.
            v = std::move(value);
            return;
        }
    }
    m_Items.emplace_back(std::string(key), std::move(value));
}

// The result points into the stored item, so it must not be used after that item is removed.
const HttpFields::Value* HttpFields::Find(std::string_view key) const {
    for (const auto& [k, v] : m_Items)
        if (k == key) return &v;
    return nullptr;
}

bool HttpFields::Remove(std::string_view key) {
    for (auto it = m_Items.begin(); it != m_Items.end(); ++it) {
        if (it->first == key) {
            m_Items.erase(it);
            return true;
        }
    }
    return false;
}

std::string HttpFields::ToJson() const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    for (const auto& [k, v] : m_Items) {
        w.Key(k.data(), static_cast<rapidjson::SizeType>(k.size()));
        std::visit(
            [&w](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                // The types are matched exactly, without conversions. Whatever matches no branch
                // is written as a string through data() and size().
                if constexpr (std::is_same_v<T, std::nullptr_t>)
                    w.Null();
                else if constexpr (std::is_same_v<T, bool>)
                    w.Bool(x);
                else if constexpr (std::is_same_v<T, int64_t>)
                    w.Int64(x);
                else if constexpr (std::is_same_v<T, double>) {
                    // The writer rejects NaN and infinities by default, which would leave the key
                    // without a value.
                    if (std::isfinite(x))
                        w.Double(x);
                    else
                        w.Null();  // JSON has no infinities
                } else
                    w.String(x.data(), static_cast<rapidjson::SizeType>(x.size()));
            },
            v);
    }
    w.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}
