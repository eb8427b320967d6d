/*
 * Text collects as UTF-16 units in m_buffer, where only the units before m_bufferPos count and
 * whatever lies behind them is leftover. Each append that adds units asks ReallocateIFN for room
 * before it writes, since Put and the copies do no checking of their own. Such an append also
 * marks the cached UTF-8 text stale, and ToString converts the buffer again only in that state.
 * Numbers are laid out here digit by digit, while values without a direct case pass through a
 * UTF-8 scratch first. The IsModified tests keep their own state and never look at the buffer.
 */
#include "src/base/strings/StringFastBuilder.h"

#include <charconv>

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"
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

}  // namespace

StringFastBuilder::StringFastBuilder(int32_t initialCapacity) {
    if (initialCapacity < 0)
        throw Quarn::ArgumentOutOfRangeException(
            fmt::format("StringFastBuilder: capacity {} is negative", initialCapacity));
    m_buffer.resize(static_cast<size_t>(initialCapacity));
    m_charsCapacity = initialCapacity;
}

// With capacity 32, 30 units in use and 5 more wanted, the need is 35, so the capacity becomes
// max(37, 64) = 64. Growing may move the buffer, so a view taken from Chars() before the call must
// not be used after it.
void StringFastBuilder::ReallocateIFN(int32_t nbCharsToAdd) {
    if (nbCharsToAdd < 0)
        throw Quarn::ArgumentOutOfRangeException(
            fmt::format("StringFastBuilder.ReallocateIFN: {} is negative", nbCharsToAdd));
    // The sum is taken in 64 bits because position plus count could overflow an int32_t.
    const int64_t need = int64_t{m_bufferPos} + nbCharsToAdd;
    if (need <= m_charsCapacity) return;
    const int64_t grown = std::max<int64_t>(int64_t{m_charsCapacity} + nbCharsToAdd, int64_t{m_charsCapacity} * 2);
    // The limit is tested before anything is changed, so this throw leaves the buffer and its
    // capacity as they were.
    if (grown > INT32_MAX) throw Quarn::ArgumentOutOfRangeException("StringFastBuilder: text too long");
    m_charsCapacity = static_cast<int32_t>(grown);
    m_buffer.resize(static_cast<size_t>(m_charsCapacity));
}

StringFastBuilder& StringFastBuilder::Append(NullableText value) {
    // Returning before the flag is touched keeps the cached text current when nothing is added.
    if (!value || value->empty()) return *this;
    m_isStringGenerated = false;
    // ASCII gives one unit per byte, so the bytes can be widened straight into the buffer. For
    // other texts the units are counted first, as the two lengths differ: "é" is two bytes but one
    // unit.
    const bool ascii = Utf16Temp::IsAscii(*value);
    const size_t n = ascii ? value->size() : Utf16Temp::UnitCount(*value);
    if (n > static_cast<size_t>(INT32_MAX))
        throw Quarn::ArgumentOutOfRangeException("StringFastBuilder: text too long");
    ReallocateIFN(static_cast<int32_t>(n));
    if (ascii)
        std::copy(value->begin(), value->end(), m_buffer.begin() + m_bufferPos);
    else
        Utf16Temp::Decode(*value, m_buffer.data() + m_bufferPos);
    m_bufferPos += static_cast<int32_t>(n);
    return *this;
}

StringFastBuilder& StringFastBuilder::Append(std::u16string_view units) {
    m_isStringGenerated = false;
    // The units may be this builder's own, which growing the buffer would move.
    const char16_t* base = m_buffer.data();
    const bool own = !units.empty() && units.data() >= base && units.data() < base + m_buffer.size();
    const size_t offset = own ? static_cast<size_t>(units.data() - base) : 0;
    ReallocateIFN(static_cast<int32_t>(units.size()));
    // Growing keeps the contents, so the same offset in the new storage still holds the units to
    // copy.
    if (own) units = std::u16string_view(m_buffer.data() + offset, units.size());
    std::copy(units.begin(), units.end(), m_buffer.begin() + m_bufferPos);
    m_bufferPos += static_cast<int32_t>(units.size());
    return *this;
}

StringFastBuilder& StringFastBuilder::Append(int32_t value) {
    m_isStringGenerated = false;
    // A fixed upper bound is reserved before the digits are known, so a single digit can grow a
    // nearly full buffer. The longest value takes 11 units.
    ReallocateIFN(16);
    char digits[12];  // "-2147483648"; std::to_chars writes two digits at a time
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    for (const char* p = digits; p != end; ++p) Put(static_cast<char16_t>(*p));
    return *this;
}

StringFastBuilder& StringFastBuilder::Append(uint64_t value) {
    m_isStringGenerated = false;
    // The largest 64-bit value has 20 digits, so 32 units cover each of the unchecked Put calls
    // below.
    ReallocateIFN(32);
    const int32_t first = m_bufferPos;
    // The test comes after the body so that 0 still writes one digit.
    do {
        Put(static_cast<char16_t>(u'0' + value % 10));
        value /= 10;
    } while (value != 0);
    // Digits arrive lowest first, so 305 stands as "503" until this reversal. It starts at first
    // to leave the earlier text alone.
    std::reverse(m_buffer.begin() + first, m_buffer.begin() + m_bufferPos);
    return *this;
}

StringFastBuilder& StringFastBuilder::Append(int64_t value) {
    if (value >= 0) return Append(static_cast<uint64_t>(value));
    m_isStringGenerated = false;
    ReallocateIFN(1);
    Put(u'-');
    // The magnitude is formed in unsigned arithmetic because the smallest int64_t has no positive
    // counterpart. There 0 - 2^63 wraps to 2^63, which is the right magnitude; -5 gives 5 in the
    // same way.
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
            // The explicit widening picks the uint64_t overload; a plain uint32_t would convert
            // equally well to several of them and not compile.
            return Append(uint64_t{value.AsUInt32()});
        case Kind::UInt64:
            return Append(value.AsUInt64());
        case Kind::Bool:
            return Append(value.AsBool());
        // A double must stay out of the direct cases, because Append(double) calls back into this
        // method and would recurse without end.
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
    Utf16Temp units(m_textScratch);
    return Append(units.View());
}

StringFastBuilder& StringFastBuilder::Set(std::span<const Engine::Text::FormatArg> str) {
    // Clear resets the flag but not the cached string, so an argument that views an earlier
    // ToString result can still be read here.
    Clear();
    for (const Engine::Text::FormatArg& a : str) AppendObject(a);
    return *this;
}

// The magnitude is multiplied by ten until it reaches 1,000,000, then rounded, and k remembers how
// many decimal places that made. For 1.5, k is 6 and the digits are "1500000"; one digit goes
// before the point, and trimming leaves "1.5". For 0.000123, k is 10 with seven digits, so three
// zeros follow "0." before them.
StringFastBuilder& StringFastBuilder::Append(float valueF) {
    m_isStringGenerated = false;
    // The text is laid out here first; its length decides the room taken in the buffer. The
    // longest is the smallest subnormal: "0." and 44 zeros before its digits.
    char16_t text[96];
    int len = 0;
    // Zero has to be caught here, since multiplying it by ten would never end the scaling loop.
    // Negative zero compares equal to 0 and so gets no sign.
    if (std::isnan(valueF) || valueF == 0) {
        text[len++] = u'0';
    } else {
        if (valueF < 0) text[len++] = u'-';
        double v = std::fabs(static_cast<double>(valueF));
        int k = 0;
        while (v < 1000000.0) {
            v *= 10;
            ++k;
        }
        v = RoundHalfEven(v);
        // A signed 64-bit integer holds the rounded value; beyond it (infinities, >= 2^63) saturate.
        const int64_t n = v >= 9223372036854775808.0 ? INT64_MAX : static_cast<int64_t>(v);
        char16_t digits[20];
        int nd = 0;
        for (uint64_t m = static_cast<uint64_t>(n); m != 0; m /= 10)
            digits[nd++] = static_cast<char16_t>(u'0' + m % 10);
        std::reverse(digits, digits + nd);
        // With k at 0 the digits are a whole number whose trailing zeros count, so 1500000 must
        // not reach the trimming in the other branch.
        if (k == 0) {
            for (int i = 0; i < nd; ++i) text[len++] = digits[i];
        } else {
            const int intDigits = nd - k;
            if (intDigits <= 0) {
                text[len++] = u'0';
                text[len++] = u'.';
                for (int i = 0; i < -intDigits; ++i) text[len++] = u'0';
                for (int i = 0; i < nd; ++i) text[len++] = digits[i];
            } else {
                for (int i = 0; i < intDigits; ++i) text[len++] = digits[i];
                text[len++] = u'.';
                for (int i = intDigits; i < nd; ++i) text[len++] = digits[i];
            }
            while (text[len - 1] == u'0') --len;
            // The point stops the zero trimming, so 20 goes from "20.00000" to "20." and loses the
            // point here.
            if (text[len - 1] == u'.') --len;
        }
    }
    return Append(std::u16string_view(text, static_cast<size_t>(len)));
}

// The buffer keeps its storage, and the control values stay too, so IsModified still compares with
// the last value after a Clear.
StringFastBuilder& StringFastBuilder::Clear() {
    m_bufferPos = 0;
    m_isStringGenerated = false;
    return *this;
}

StringFastBuilder& StringFastBuilder::Set(NullableText str) {
    Clear();
    Append(str);
    const std::string_view text = str.value_or(std::string_view{});
    // An ASCII text is its own cache; any other is written back from the units, so an ill-formed
    // sequence reads as the U+FFFD the buffer holds.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        // A null or empty text also takes this branch, as all_of holds for an empty range, and
        // caches an empty string.
        m_stringGenerated.assign(text);
        m_isStringGenerated = true;
    } else {
        ToString();
    }
    return *this;
}

const std::string& StringFastBuilder::ToString() {
    if (!m_isStringGenerated) {
        m_stringGenerated.clear();  // keeps its capacity: no allocation once it has grown
        Utf16Temp::AppendUtf8(m_stringGenerated, Chars());
        m_isStringGenerated = true;
    }
    return m_stringGenerated;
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
    if (!oldStr || oldStr->empty() || m_bufferPos == 0) return *this;
    Utf16Temp oldUnits(*oldStr);
    Utf16Temp newUnits(Utf16Temp::OrEmpty(newStr));
    return Replace(oldUnits.View(), newUnits.View());
}

// The result is built in m_replacement while the buffer is only read, so inserted text is not
// searched again. Matches are taken from the left without overlap: replacing "aa" by "b" in "aaa"
// gives "ba".
StringFastBuilder& StringFastBuilder::Replace(std::u16string_view oldStr, std::u16string_view newStr) {
    if (m_bufferPos == 0 || oldStr.empty()) return *this;
    const std::u16string_view text = Chars();
    m_replacement.clear();
    for (size_t i = 0; i < text.size();) {
        if (text.size() - i >= oldStr.size() && text.compare(i, oldStr.size(), oldStr) == 0) {
            m_replacement.append(newStr);
            i += oldStr.size();
        } else {
            m_replacement.push_back(text[i++]);
        }
    }
    const int32_t newLength = static_cast<int32_t>(m_replacement.size());
    // ReallocateIFN counts from the current position, so only the extra length is asked for. The
    // view in text may dangle after this and is not read again.
    if (newLength > m_bufferPos) ReallocateIFN(newLength - m_bufferPos);
    std::copy(m_replacement.begin(), m_replacement.end(), m_buffer.begin());
    m_bufferPos = newLength;
    m_replacement.clear();
    m_isStringGenerated = false;
    return *this;
}
