#pragma once
// One argument of composite formatting: null, a boolean, an integer, a float, a text or an object
// with its own text form. Scripts pass Lua integers (int64) and floats (double); host code passes
// C++ values directly: Format("{0}/{1}", 35, 120).
//
// A FormatArg does not own what it refers to: a text or object must outlive the Format call, which
// holds for arguments written in the call itself.

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine::Text {

// An object that formats itself; `format` is the text after the colon of "{0:format}" (empty when
// there is none). Objects that have one fixed text form ignore it.
class ITextFormattable {
public:
    virtual ~ITextFormattable() = default;
    virtual std::string ToText(std::string_view format) const = 0;
};

class FormatArg {
public:
    enum class Kind : uint8_t { Null, Bool, Int32, Int64, UInt32, UInt64, Float, Double, Text, Object };

    constexpr FormatArg() noexcept = default;
    constexpr FormatArg(std::nullptr_t) noexcept {}
    constexpr FormatArg(bool value) noexcept : m_Kind(Kind::Bool), m_Bool(value) {}
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char8_t> &&
             !std::same_as<T, char16_t> && !std::same_as<T, char32_t> &&
             !std::same_as<T, wchar_t>) constexpr FormatArg(T value) noexcept {
        if constexpr (std::is_signed_v<T> && sizeof(T) <= 4) {
            m_Kind = Kind::Int32;
            m_Int32 = value;
        } else if constexpr (std::is_signed_v<T>) {
            m_Kind = Kind::Int64;
            m_Int64 = value;
        } else if constexpr (sizeof(T) <= 4) {
            m_Kind = Kind::UInt32;
            m_UInt32 = value;
        } else {
            m_Kind = Kind::UInt64;
            m_UInt64 = value;
        }
    }
    constexpr FormatArg(float value) noexcept : m_Kind(Kind::Float), m_Float(value) {}
    constexpr FormatArg(double value) noexcept : m_Kind(Kind::Double), m_Double(value) {}
    constexpr FormatArg(std::string_view text) noexcept : m_Kind(Kind::Text), m_Text(text) {}
    FormatArg(const std::string& text) noexcept : m_Kind(Kind::Text), m_Text(text) {}
    // A null pointer is the null argument.
    constexpr FormatArg(const char* text) noexcept {
        if (text != nullptr) {
            m_Kind = Kind::Text;
            m_Text = std::string_view(text);
        }
    }
    constexpr FormatArg(const ITextFormattable& object) noexcept : m_Kind(Kind::Object), m_Object(&object) {}
    FormatArg(char) = delete;  // a character is not a number; pass a text
    template <class T>
    FormatArg(const T*) = delete;  // other pointers would silently become a boolean

    constexpr Kind GetKind() const noexcept { return m_Kind; }
    constexpr bool IsNull() const noexcept { return m_Kind == Kind::Null; }
    constexpr bool AsBool() const noexcept { return m_Bool; }
    constexpr int32_t AsInt32() const noexcept { return m_Int32; }
    constexpr int64_t AsInt64() const noexcept { return m_Int64; }
    constexpr uint32_t AsUInt32() const noexcept { return m_UInt32; }
    constexpr uint64_t AsUInt64() const noexcept { return m_UInt64; }
    constexpr float AsFloat() const noexcept { return m_Float; }
    constexpr double AsDouble() const noexcept { return m_Double; }
    constexpr std::string_view AsText() const noexcept { return m_Text; }
    constexpr const ITextFormattable* AsObject() const noexcept { return m_Object; }

private:
    Kind m_Kind = Kind::Null;
    union {
        bool m_Bool;
        int32_t m_Int32;
        int64_t m_Int64 = 0;
        uint32_t m_UInt32;
        uint64_t m_UInt64;
        float m_Float;
        double m_Double;
        const ITextFormattable* m_Object;
    };
    std::string_view m_Text;
};

}  // namespace Engine::Text
