#pragma once
// A character buffer that builds text without allocating per append and writes numbers itself,
// digit by digit, without the general number formatter. It caches the text it last produced, so
// asking again costs nothing, and offers change tests on a control value so a caller can skip
// rebuilding a text whose source did not change.
//
//   StringFastBuilder sfb(32);
//   if (sfb.IsModified(hp)) label = sfb.Clear().Append("HP ").Append(hp).ToString();
//
// Lengths count UTF-16 units. The buffer only grows: to max(capacity + needed, 2 x capacity).
// Numbers: integers in plain decimal; a float by the builder's own rule (about seven significant
// digits below 1,000,000, no exponent: 1.5 -> "1.5", 0.000123 -> "0.000123", 1234567.75 -> "1234568");
// NaN writes "0", and infinities and magnitudes of 2^63 or more saturate to
// "9223372036854775807" (with "-" when negative). Other values (64-bit integers, doubles,
// booleans, objects) are written in their default text form (engine/text/NumberFormat.h: a double
// with 15 significant digits, "1E+15"). A null text appends nothing.

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/text/FormatArg.h"
#include "src/base/strings/NullableText.h"

class StringFastBuilder {
public:
    explicit StringFastBuilder(int32_t initialCapacity);

    StringFastBuilder& Append(NullableText value);
    StringFastBuilder& Append(std::u16string_view units);
    StringFastBuilder& Append(int32_t value);
    StringFastBuilder& Append(uint64_t value);
    StringFastBuilder& Append(float valueF);
    StringFastBuilder& Append(int64_t value);  // text form: plain decimal
    StringFastBuilder& Append(double value);   // text form: ToText(double)
    template <std::same_as<bool> B>            // text form: "True" / "False" (never a pointer)
    StringFastBuilder& Append(B value) {
        return Append(value ? std::u16string_view(u"True") : std::u16string_view(u"False"));
    }
    // Any value by its default text form (a float too: "1E-05", unlike Append(float)); null
    // appends nothing.
    StringFastBuilder& AppendObject(const Engine::Text::FormatArg& value);

    StringFastBuilder& Clear();

    // Clear, append, and take the text itself as the cached text.
    StringFastBuilder& Set(NullableText str);
    // The same with a value's default text form.
    template <class T>
    requires(!std::is_convertible_v<const T&, NullableText>) StringFastBuilder& Set(const T& str) {
        Clear();
        AppendForm(str);
        ToString();
        return *this;
    }
    // Clear and append each value's text form in order; the cache stays stale.
    StringFastBuilder& Set(std::span<const Engine::Text::FormatArg> str);
    template <class A, class B, class... Rest>
    StringFastBuilder& Set(const A& a, const B& b, const Rest&... rest) {
        Clear();
        AppendForm(a);
        AppendForm(b);
        (AppendForm(rest), ...);
        return *this;
    }

    // The cached text when current, else the buffer's text, which becomes the cache. The reference
    // stays valid until the next ToString or Set.
    const std::string& ToString();
    bool IsEmpty() const { return m_bufferPos == 0; }

    // False if the value equals the last one given (of the same kind); else stores it, true.
    bool IsModified(int32_t newControlValue);
    // The object form: a text (null counts as a value of its own), a 64-bit integer or a double.
    // The first call on a new builder always reports a change.
    bool IsModified(NullableText newControlValue);
    bool IsModified(int64_t newControlValue);
    bool IsModified(double newControlValue);

    // Every occurrence of oldStr becomes newStr (a null newStr removes them). An empty or null
    // oldStr changes nothing.
    StringFastBuilder& Replace(NullableText oldStr, NullableText newStr);
    StringFastBuilder& Replace(std::u16string_view oldStr, std::u16string_view newStr);

    // Makes room for that many more units.
    void ReallocateIFN(int32_t nbCharsToAdd);

    int32_t Capacity() const { return m_charsCapacity; }
    int32_t Length() const { return m_bufferPos; }
    std::u16string_view Chars() const { return {m_buffer.data(), static_cast<size_t>(m_bufferPos)}; }

private:
    struct NoControl {
        bool operator==(const NoControl&) const = default;
    };
    struct NullControl {
        bool operator==(const NullControl&) const = default;
    };
    using ControlValue = std::variant<NoControl, NullControl, std::string, int64_t, double>;

    void Put(char16_t c) { m_buffer[static_cast<size_t>(m_bufferPos++)] = c; }
    template <class T>
    void AppendForm(const T& v) {
        if constexpr (std::is_convertible_v<const T&, NullableText>)
            Append(NullableText(v));
        else
            AppendObject(Engine::Text::FormatArg(v));
    }

    std::string m_stringGenerated;
    bool m_isStringGenerated = false;
    std::vector<char16_t> m_buffer;
    int32_t m_bufferPos = 0;
    int32_t m_charsCapacity = 0;
    std::u16string m_replacement;
    ControlValue m_valueControl;
    int32_t m_valueControlInt = INT32_MIN;
    std::string m_textScratch;  // a value's text form on its way into the buffer
};
