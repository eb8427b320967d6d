#pragma once
// A character buffer that builds text without allocating per append and writes numbers itself,
// digit by digit, without the general number formatter. It caches the text it last produced, so
// asking again costs nothing, and offers change tests on a control value so a caller can skip
// rebuilding a text whose source did not change.
//
//   StringFastBuilder sfb(32);
//   if (sfb.IsModified(hp)) label = sfb.Clear().Append("HP ").Append(hp).ToString();
//
// The text is kept as UTF-8 (ill-formed input already replaced by U+FFFD) together with a running
// count of the UTF-16 units it makes: an ASCII append is a byte copy and ToString hands out the
// text itself. Length, Capacity and ReallocateIFN count UTF-16 units, as scripts see them: an ASCII
// or CJK character is one unit, a character outside the BMP two. The capacity only grows: to
// max(capacity + needed, 2 x capacity).
// The builder writes into one of two texts. ToString hands out the current one; the next change
// moves to the other (copying the text over unless the change is a Clear), so a handed-out text
// stays as it was until the following ToString or Set. The text being written holds room for
// `Capacity()` units (a unit takes at most 3 bytes), so once both have grown an append within
// capacity allocates nothing.
// Numbers: integers in plain decimal; a float by the builder's own rule (about seven significant
// digits below 1,000,000, no exponent: 1.5 -> "1.5", 0.000123 -> "0.000123", 1234567.75 -> "1234568");
// NaN writes "0", and infinities and magnitudes of 2^63 or more saturate to
// "9223372036854775807" (with "-" when negative). Other values (64-bit integers, doubles,
// booleans, objects) are written in their default text form (engine/text/NumberFormat.h: a double
// with 15 significant digits, "1E+15"). A null text appends nothing.

#include <charconv>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/text/Decimal.h"
#include "engine/text/FormatArg.h"
#include "src/base/strings/NullableText.h"
#include "src/base/strings/Utf16Temp.h"

class StringFastBuilder {
public:
    explicit StringFastBuilder(int32_t initialCapacity);

    // Inline, so the optional is read where it is made.
    StringFastBuilder& Append(NullableText value) {
        if (!value) return *this;
        // A short ASCII text within capacity (the labels' separators) cannot move the text it
        // is appended to: written here without a call.
        const std::string_view text = *value;
        if (text.size() <= 8 && int64_t{m_bufferPos} + static_cast<int64_t>(text.size()) <= m_charsCapacity &&
            Utf16Temp::IsAscii(text)) {
            Touch();
            m_text[m_cur].append(text);
            m_bufferPos += static_cast<int32_t>(text.size());
        } else {
            AppendText(text);
        }
        return *this;
    }
    StringFastBuilder& Append(std::u16string_view units);
    StringFastBuilder& Append(int32_t value) {  // inline: the common "HP 12/30" labels
        ReallocateIFN(16);
        char digits[Engine::Text::kMaxDecimal32];
        const char* end = Engine::Text::WriteDecimal(digits, value);
        PutBytes(std::string_view(digits, static_cast<size_t>(end - digits)), static_cast<int32_t>(end - digits));
        return *this;
    }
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

    StringFastBuilder& Clear() {
        if (m_handedOut == m_cur) SwitchText();
        m_text[m_cur].clear();  // keeps its capacity
        m_bufferPos = 0;
        return *this;
    }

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
    const std::string& ToString() {
        m_handedOut = m_cur;
        return m_text[m_cur];
    }
    bool IsEmpty() const { return m_text[m_cur].empty(); }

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
    void ReallocateIFN(int32_t nbCharsToAdd) {
        if (nbCharsToAdd >= 0 && int64_t{m_bufferPos} + nbCharsToAdd <= m_charsCapacity) return;
        Grow(nbCharsToAdd);
    }

    int32_t Capacity() const { return m_charsCapacity; }
    int32_t Length() const { return m_bufferPos; }
    // The text as UTF-8; valid until the next change.
    std::string_view Utf8() const { return m_text[m_cur]; }

private:
    struct NoControl {
        bool operator==(const NoControl&) const = default;
    };
    struct NullControl {
        bool operator==(const NullControl&) const = default;
    };
    using ControlValue = std::variant<NoControl, NullControl, std::string, int64_t, double>;

    void Grow(int32_t nbCharsToAdd);
    void AppendText(std::string_view text);
    // Before a change: leaves the handed-out text as it is.
    void Touch() {
        if (m_handedOut == m_cur) Detach();
    }
    void Detach();
    void SwitchText() {  // to the other text, with room for Capacity() units
        m_cur ^= 1;
        if (m_text[m_cur].capacity() < 3 * static_cast<size_t>(m_charsCapacity)) MakeRoom();
    }
    void MakeRoom();
    std::string& Text() { return m_text[m_cur]; }
    // Appends bytes of well-formed UTF-8 that make `units` UTF-16 units.
    void PutBytes(std::string_view bytes, int32_t units) {
        ReallocateIFN(units);
        Touch();
        m_text[m_cur].append(bytes);
        m_bufferPos += units;
    }
    void ReplaceBytes(std::string_view oldStr, std::string_view newStr);
    template <class T>
    void AppendForm(const T& v) {
        if constexpr (std::is_convertible_v<const T&, NullableText>)
            Append(NullableText(v));
        else
            AppendObject(Engine::Text::FormatArg(v));
    }

    std::string m_text[2];    // well-formed UTF-8, each with room for Capacity() units
    int m_cur = 0;            // the text being written
    int m_handedOut = -1;     // the text ToString handed out, while unchanged
    int32_t m_bufferPos = 0;  // UTF-16 units in the current text
    int32_t m_charsCapacity = 0;
    std::string m_replacement;
    ControlValue m_valueControl;
    int32_t m_valueControlInt = INT32_MIN;
    std::string m_textScratch;  // a value's text form on its way into the buffer
};
