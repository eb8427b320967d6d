#pragma once
// Typed values of the save-game store.
//
//   Engine::SaveObject hero;
//   hero.Set("name", "Aki").Set("level", 12).Set("speed", 0.5f).Set("unlocked", true);
//   store.Save("hero", hero);
//   store.Save("team", std::vector<Engine::SaveObject>{hero, hero});
//
// A value is one of: int32, float, bool, string, an object (a record of named fields of the four
// scalar types, in the order they were first set), an array of objects, or a list of strings.
// The type a value was saved with is kept; reading it as another type is an error (SaveGameError).

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Engine {

enum class SaveType { Int = 1, Float = 2, Bool = 3, String = 4, Object = 5, ObjectArray = 6, StringList = 7 };

// The name of a type as it appears in error messages ("int", "float", ...).
std::string_view SaveTypeName(SaveType type);

// A field of an object: one of the scalar types.
using SaveField = std::variant<int32_t, float, bool, std::string>;

class SaveObject {
public:
    using Entry = std::pair<std::string, SaveField>;

    // Sets a field, replacing a field of the same name (which keeps its place).
    SaveObject& Set(std::string_view name, int32_t value) { return SetField(name, SaveField(value)); }
    SaveObject& Set(std::string_view name, float value) { return SetField(name, SaveField(value)); }
    SaveObject& Set(std::string_view name, bool value) { return SetField(name, SaveField(value)); }
    SaveObject& Set(std::string_view name, std::string value) { return SetField(name, SaveField(std::move(value))); }
    SaveObject& Set(std::string_view name, std::string_view value) { return Set(name, std::string(value)); }
    SaveObject& Set(std::string_view name, const char* value) { return Set(name, std::string(value)); }
    SaveObject& SetField(std::string_view name, SaveField value);

    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    const SaveField* Find(std::string_view name) const;  // null when absent

    // The field as T; `fallback` when absent or of another type.
    template <class T>
    T Get(std::string_view name, T fallback) const {
        if (const SaveField* f = Find(name))
            if (const T* v = std::get_if<T>(f)) return *v;
        return fallback;
    }
    std::string Get(std::string_view name, const char* fallback) const { return Get<std::string>(name, fallback); }

    bool Remove(std::string_view name);
    const std::vector<Entry>& Fields() const { return m_Fields; }
    size_t Size() const { return m_Fields.size(); }
    bool Empty() const { return m_Fields.empty(); }

    bool operator==(const SaveObject& other) const = default;

private:
    std::vector<Entry> m_Fields;
};

class SaveValue {
public:
    using Storage =
        std::variant<int32_t, float, bool, std::string, SaveObject, std::vector<SaveObject>, std::vector<std::string>>;

    SaveValue() : m_Value(int32_t{0}) {}
    SaveValue(int32_t v) : m_Value(v) {}
    SaveValue(float v) : m_Value(v) {}
    SaveValue(bool v) : m_Value(v) {}
    SaveValue(std::string v) : m_Value(std::move(v)) {}
    SaveValue(std::string_view v) : m_Value(std::string(v)) {}
    SaveValue(const char* v) : m_Value(std::string(v)) {}
    SaveValue(SaveObject v) : m_Value(std::move(v)) {}
    SaveValue(std::vector<SaveObject> v) : m_Value(std::move(v)) {}
    SaveValue(std::vector<std::string> v) : m_Value(std::move(v)) {}

    SaveType Type() const { return static_cast<SaveType>(m_Value.index() + 1); }

    template <class T>
    bool Is() const {
        return std::holds_alternative<T>(m_Value);
    }
    template <class T>
    const T* TryGet() const {
        return std::get_if<T>(&m_Value);
    }
    // The value as T; throws SaveGameError (TypeMismatch) when it holds another type.
    template <class T>
    const T& Get() const;

    const Storage& Raw() const { return m_Value; }
    bool operator==(const SaveValue& other) const = default;

    // The SaveType that T is stored as (compile-time check that T is a stored type).
    template <class T>
    static constexpr SaveType TypeOf();

private:
    Storage m_Value;
};

template <class T>
constexpr SaveType SaveValue::TypeOf() {
    if constexpr (std::is_same_v<T, int32_t>)
        return SaveType::Int;
    else if constexpr (std::is_same_v<T, float>)
        return SaveType::Float;
    else if constexpr (std::is_same_v<T, bool>)
        return SaveType::Bool;
    else if constexpr (std::is_same_v<T, std::string>)
        return SaveType::String;
    else if constexpr (std::is_same_v<T, SaveObject>)
        return SaveType::Object;
    else if constexpr (std::is_same_v<T, std::vector<SaveObject>>)
        return SaveType::ObjectArray;
    else if constexpr (std::is_same_v<T, std::vector<std::string>>)
        return SaveType::StringList;
    else
        static_assert(sizeof(T) == 0, "not a save-game value type");
}

}  // namespace Engine

#include "engine/store/SaveGameError.h"

namespace Engine {

template <class T>
const T& SaveValue::Get() const {
    if (const T* v = std::get_if<T>(&m_Value)) return *v;
    throw SaveGameError(SaveGameError::Reason::TypeMismatch, std::string("value is of type ") +
                                                                 std::string(SaveTypeName(Type())) + ", not " +
                                                                 std::string(SaveTypeName(TypeOf<T>())));
}

}  // namespace Engine
