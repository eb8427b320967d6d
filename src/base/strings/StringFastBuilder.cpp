#include "src/base/strings/StringFastBuilder.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>

#include <fmt/format.h>

#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Utf.h"
#include "src/base/stream/StreamExceptions.h"
#include "src/base/strings/Utf16Temp.h"

namespace {

// Round half to even, exactly, for a finite non-negative double.
double RoundHalfEven(double x) {
    const double f = std::floor(x);
    const double diff = x - f;
    if (diff > 0.5) return f + 1;
    if (diff < 0.5) return f;
    // An exact tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

// Powers of ten a float can be scaled by in one exact multiplication: 24 bits of the float and at
// most 28 of 5^12 fit the 53 of a double.
constexpr double kExactPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12};
constexpr int kExactScale = 12;

// UTF-16 units of well-formed UTF-8: every byte but the continuation bytes, and one more for each
// four-byte lead.
int32_t UnitsOfWellFormed(std::string_view utf8) {
    int32_t n = 0;
    for (const char c : utf8) {
        const auto b = static_cast<unsigned char>(c);
        n += (b & 0xC0) != 0x80;
        n += b >= 0xF0;
    }
    return n;
}

}  // namespace

StringFastBuilder::StringFastBuilder(int32_t initialCapacity) {
    if (initialCapacity < 0)
        throw Quarn::ArgumentOutOfRangeException(
            fmt::format("StringFastBuilder: capacity {} is negative", initialCapacity));
    for (std::string& t : m_text) t.reserve(3 * static_cast<size_t>(initialCapacity));
    m_charsCapacity = initialCapacity;
}

void StringFastBuilder::Grow(int32_t nbCharsToAdd) {
    if (nbCharsToAdd < 0)
        throw Quarn::ArgumentOutOfRangeException(
            fmt::format("StringFastBuilder.ReallocateIFN: {} is negative", nbCharsToAdd));
    const int64_t need = int64_t{m_bufferPos} + nbCharsToAdd;
    if (need <= m_charsCapacity) return;
    const int64_t grown = std::max<int64_t>(int64_t{m_charsCapacity} + nbCharsToAdd, int64_t{m_charsCapacity} * 2);
    if (grown > INT32_MAX) throw Quarn::ArgumentOutOfRangeException("StringFastBuilder: text too long");
    m_charsCapacity = static_cast<int32_t>(grown);
    // Only the text being written: a handed-out one stays where it is (the next write moves to
    // the other text, which then takes the room), and so does the other, which may be an
    // argument of this very call.
    if (m_handedOut != m_cur) m_text[m_cur].reserve(3 * static_cast<size_t>(m_charsCapacity));
}

void StringFastBuilder::MakeRoom() {
    m_text[m_cur].reserve(3 * static_cast<size_t>(m_charsCapacity));
}

void StringFastBuilder::Detach() {
    const std::string& handedOut = m_text[m_cur];
    SwitchText();
    m_text[m_cur].assign(handedOut);
}

void StringFastBuilder::AppendText(std::string_view text) {
    if (text.empty()) return;
    if (text.size() > static_cast<size_t>(INT32_MAX))
        throw Quarn::ArgumentOutOfRangeException("StringFastBuilder: text too long");
    int32_t units;
    if (Utf16Temp::IsAscii(text)) {
        units = static_cast<int32_t>(text.size());
    } else if (Engine::Text::IsWellFormedUtf8(text)) {
        units = UnitsOfWellFormed(text);
    } else {
        // Ill-formed sequences read as U+FFFD, as the UTF-16 form of the text has them.
        m_replacement = Engine::Text::SanitizeUtf8(text);
        PutBytes(m_replacement, UnitsOfWellFormed(m_replacement));
        return;
    }
    // The builder's own text being written moves when it grows: the view is taken again after. (A
    // handed-out text never moves, and std::string copes with appending itself.)
    const std::string& own = m_text[m_cur];
    std::less_equal<const char*> le;
    if (int64_t{m_bufferPos} + units > m_charsCapacity && le(own.data(), text.data()) &&
        le(text.data(), own.data() + own.size())) {
        const auto offset = static_cast<size_t>(text.data() - own.data());
        ReallocateIFN(units);
        text = std::string_view(m_text[m_cur]).substr(offset, text.size());
    }
    PutBytes(text, units);
}

StringFastBuilder& StringFastBuilder::Append(std::u16string_view units) {
    if (units.empty()) return *this;
    m_replacement.clear();
    Utf16Temp::AppendUtf8(m_replacement, units);  // a lone surrogate becomes U+FFFD, still one unit
    PutBytes(m_replacement, static_cast<int32_t>(units.size()));
    return *this;
}

StringFastBuilder& StringFastBuilder::Append(uint64_t value) {
    ReallocateIFN(32);
    char digits[20];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    PutBytes(std::string_view(digits, static_cast<size_t>(end - digits)), static_cast<int32_t>(end - digits));
    return *this;
}

StringFastBuilder& StringFastBuilder::Append(int64_t value) {
    if (value >= 0) return Append(static_cast<uint64_t>(value));
    PutBytes("-", 1);
    return Append(0u - static_cast<uint64_t>(value));
}

StringFastBuilder& StringFastBuilder::Append(double value) {
    return AppendObject(Engine::Text::FormatArg(value));
}

StringFastBuilder& StringFastBuilder::AppendObject(const Engine::Text::FormatArg& value) {
    using Kind = Engine::Text::FormatArg::Kind;
    switch (value.GetKind()) {
        case Kind::Null:
            return *this;
        case Kind::Text:
            return Append(NullableText(value.AsText()));
        case Kind::Int32:
            return Append(value.AsInt32());
        case Kind::Int64:
            return Append(value.AsInt64());
        case Kind::UInt32:
            return Append(uint64_t{value.AsUInt32()});
        case Kind::UInt64:
            return Append(value.AsUInt64());
        case Kind::Bool:
            return Append(value.AsBool());
        default:
            break;
    }
    // The text form goes through a scratch of its own (no allocation once it has grown), so a text
    // handed out by ToString, perhaps an argument of this very call, stays as it was.
    m_textScratch.clear();
    if (value.GetKind() == Kind::Object)
        m_textScratch = value.AsObject()->ToText({});
    else
        Engine::Text::AppendArg(m_textScratch, value);
    return Append(NullableText(m_textScratch));
}

StringFastBuilder& StringFastBuilder::Set(std::span<const Engine::Text::FormatArg> str) {
    // Clear resets the flag but not the cached string, so an argument that views an earlier
    // ToString result can still be read here.
    Clear();
    for (const Engine::Text::FormatArg& a : str) AppendObject(a);
    return *this;
}

StringFastBuilder& StringFastBuilder::Append(float valueF) {
    // The value is scaled by 10^k to at least 1,000,000, rounded half to even to an integer, and
    // its digits written with k decimals, trailing zeros dropped. The longest text is the smallest
    // subnormal: "0." and 44 zeros before its digits.
    char text[96];
    int len = 0;
    if (std::isnan(valueF) || valueF == 0) {
        text[len++] = '0';
    } else {
        if (valueF < 0) text[len++] = '-';
        const double a = std::fabs(static_cast<double>(valueF));
        int k = 0;
        double v = a;
        while (k <= kExactScale && (v = a * kExactPow10[k]) < 1000000.0) ++k;
        if (k > kExactScale) {
            // Tiny values: scaled step by step as before, past the exact range.
            v = a * kExactPow10[kExactScale];
            k = kExactScale;
            while (v < 1000000.0) {
                v *= 10;
                ++k;
            }
        }
        v = RoundHalfEven(v);
        // A signed 64-bit integer holds the rounded value; beyond it (infinities, >= 2^63) saturate.
        const int64_t n = v >= 9223372036854775808.0 ? INT64_MAX : static_cast<int64_t>(v);
        char digits[20];
        const int nd = static_cast<int>(std::to_chars(digits, digits + sizeof digits, n).ptr - digits);
        if (k == 0) {
            std::memcpy(text + len, digits, static_cast<size_t>(nd));
            len += nd;
        } else {
            const int intDigits = nd - k;
            if (intDigits <= 0) {
                text[len++] = '0';
                text[len++] = '.';
                std::memset(text + len, '0', static_cast<size_t>(-intDigits));
                len += -intDigits;
                std::memcpy(text + len, digits, static_cast<size_t>(nd));
                len += nd;
            } else {
                std::memcpy(text + len, digits, static_cast<size_t>(intDigits));
                len += intDigits;
                text[len++] = '.';
                std::memcpy(text + len, digits + intDigits, static_cast<size_t>(k));
                len += k;
            }
            while (text[len - 1] == '0') --len;
            if (text[len - 1] == '.') --len;
        }
    }
    PutBytes(std::string_view(text, static_cast<size_t>(len)), len);
    return *this;
}

StringFastBuilder& StringFastBuilder::Set(NullableText str) {
    Clear();
    Append(str);
    ToString();
    return *this;
}

// The int control is held apart from the variant used by the other overloads, so one builder can
// track an int and another value independently. It starts at INT32_MIN, so a first call with that
// value reports no change.
bool StringFastBuilder::IsModified(int32_t newControlValue) {
    if (newControlValue == m_valueControlInt) return false;
    m_valueControlInt = newControlValue;
    return true;
}

bool StringFastBuilder::IsModified(NullableText newControlValue) {
    if (!newControlValue) {
        if (std::holds_alternative<NullControl>(m_valueControl)) return false;
        m_valueControl = NullControl{};
        return true;
    }
    if (auto* s = std::get_if<std::string>(&m_valueControl)) {
        if (*s == *newControlValue) return false;
        // Assigning into the held string reuses its storage instead of building a new one.
        s->assign(*newControlValue);
        return true;
    }
    m_valueControl = std::string(*newControlValue);
    return true;
}

bool StringFastBuilder::IsModified(int64_t newControlValue) {
    // The kind must match as well as the value: an integer 5 given after the double 5.0 counts as
    // a change.
    if (auto* v = std::get_if<int64_t>(&m_valueControl); v && *v == newControlValue) return false;
    m_valueControl = newControlValue;
    return true;
}

bool StringFastBuilder::IsModified(double newControlValue) {
    // Equality as the value's own: NaN equals NaN, 0 equals -0.
    if (auto* v = std::get_if<double>(&m_valueControl)) {
        // NaN never equals itself, so without the second test a NaN source would report a change
        // on every call.
        if (*v == newControlValue || (std::isnan(*v) && std::isnan(newControlValue))) return false;
    }
    m_valueControl = newControlValue;
    return true;
}

StringFastBuilder& StringFastBuilder::Replace(NullableText oldStr, NullableText newStr) {
    if (!oldStr || oldStr->empty() || IsEmpty()) return *this;
    // Both sides as the buffer holds text (well-formed UTF-8), so bytes match where characters do.
    const std::string oldText = Engine::Text::SanitizeUtf8(*oldStr);
    const std::string newText = Engine::Text::SanitizeUtf8(newStr.value_or(std::string_view{}));
    ReplaceBytes(oldText, newText);
    return *this;
}

StringFastBuilder& StringFastBuilder::Replace(std::u16string_view oldStr, std::u16string_view newStr) {
    if (IsEmpty() || oldStr.empty()) return *this;
    ReplaceBytes(Engine::Text::Utf16ToUtf8(oldStr), Engine::Text::Utf16ToUtf8(newStr));
    return *this;
}

void StringFastBuilder::ReplaceBytes(std::string_view oldStr, std::string_view newStr) {
    const std::string_view text = Utf8();
    const int32_t delta = UnitsOfWellFormed(newStr) - UnitsOfWellFormed(oldStr);
    m_replacement.clear();
    int64_t units = m_bufferPos;
    size_t from = 0;
    for (size_t at = text.find(oldStr); at != std::string_view::npos; at = text.find(oldStr, from)) {
        m_replacement.append(text.substr(from, at - from));
        m_replacement.append(newStr);
        units += delta;
        from = at + oldStr.size();
    }
    if (from == 0) return;
    m_replacement.append(text.substr(from));
    if (units > INT32_MAX) throw Quarn::ArgumentOutOfRangeException("StringFastBuilder: text too long");
    if (units > m_bufferPos) ReallocateIFN(static_cast<int32_t>(units) - m_bufferPos);
    if (m_handedOut == m_cur) SwitchText();
    m_text[m_cur].assign(m_replacement);
    m_bufferPos = static_cast<int32_t>(units);
}
