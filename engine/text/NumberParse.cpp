#include "engine/text/NumberParse.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/text/Utf.h"

namespace Engine::Text {

namespace {

constexpr bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// What may follow a number: white space, then NUL characters only.
bool AtNumberEnd(std::string_view s, size_t i) {
    while (i < s.size() && IsWhite(s[i])) ++i;
    for (; i < s.size(); ++i)
        if (s[i] != '\0') return false;
    return true;
}

// Leading white space and one sign; returns the position of the first digit candidate.
size_t ReadLead(std::string_view s, bool& negative) {
    size_t i = 0;
    while (i < s.size() && IsWhite(s[i])) ++i;
    negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    return i;
}

// Integer style: the magnitude and its sign; false when the text is not an integer. `overflow` is
// set when the magnitude does not fit 64 bits.
bool ReadInteger(std::string_view s, bool& negative, uint64_t& magnitude, bool& overflow) {
    size_t i = ReadLead(s, negative);
    const size_t first = i;
    magnitude = 0;
    overflow = false;
    for (; i < s.size() && IsDigit(s[i]); ++i) {
        const uint64_t d = static_cast<uint64_t>(s[i] - '0');
        if (magnitude > (std::numeric_limits<uint64_t>::max() - d) / 10)
            overflow = true;
        else if (!overflow)
            magnitude = magnitude * 10 + d;
    }
    return i > first && AtNumberEnd(s, i);
}

template <class T>
bool ParseSigned(std::string_view text, T& result) {
    using U = std::make_unsigned_t<T>;
    result = 0;
    bool negative, overflow;
    uint64_t m;
    if (!ReadInteger(text, negative, m, overflow) || overflow) return false;
    const uint64_t limit = static_cast<uint64_t>(std::numeric_limits<T>::max()) + (negative ? 1u : 0u);
    if (m > limit) return false;
    // Negation in the unsigned type, so the most negative value needs no special case.
    const U u = static_cast<U>(m);
    result = static_cast<T>(negative ? static_cast<U>(U{0} - u) : u);
    return true;
}

template <class T>
bool ParseUnsigned(std::string_view text, T& result) {
    result = 0;
    bool negative, overflow;
    uint64_t m;
    if (!ReadInteger(text, negative, m, overflow) || overflow) return false;
    if (negative ? m != 0 : m > std::numeric_limits<T>::max()) return false;
    result = static_cast<T>(m);
    return true;
}

// Enough significant digits for a correctly rounded double; any nonzero digit beyond them only
// matters as a "something follows" mark, which one extra '1' keeps.
constexpr int kMaxDigits = 800;

// Float style with thousands: the numeric form only (no NaN / Infinity).
bool ReadFloat(std::string_view s, double& result) {
    result = 0;
    bool negative;
    size_t i = ReadLead(s, negative);

    char buf[kMaxDigits + 16];
    int count = 0;
    bool dropped = false;  // a nonzero digit beyond kMaxDigits
    bool digits = false, nonZero = false, decimal = false;
    int64_t scale = 0;  // the value is 0.<digits> x 10^scale
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (IsDigit(c)) {
            digits = true;
            if (c != '0' || nonZero) {
                if (count < kMaxDigits)
                    buf[count++] = c;
                else if (c != '0')
                    dropped = true;
                if (!decimal) ++scale;
                nonZero = true;
            } else if (decimal) {
                --scale;
            }
        } else if (c == '.' && !decimal) {
            decimal = true;
        } else if (c == ',' && digits && !decimal) {
            // group separator: ignored
        } else {
            break;
        }
    }
    if (!digits) return false;

    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        const size_t mark = i++;
        bool negExp = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) negExp = s[i++] == '-';
        if (i < s.size() && IsDigit(s[i])) {
            int64_t exp = 0;
            while (i < s.size() && IsDigit(s[i])) {
                exp = exp * 10 + (s[i++] - '0');
                if (exp > 1000) {  // the reference's cap: any longer exponent counts as 9999
                    exp = 9999;
                    while (i < s.size() && IsDigit(s[i])) ++i;
                }
            }
            scale += negExp ? -exp : exp;
        } else {
            i = mark;  // "1e" alone: the 'e' is left over and fails below
        }
    }
    if (!AtNumberEnd(s, i)) return false;
    if (!nonZero) return true;  // every zero, signed or not, reads +0

    if (dropped) buf[count++] = '1';
    // Far beyond either end of the double range; keeps the written exponent short.
    if (scale > 100000) scale = 100000;
    if (scale < -100000) scale = -100000;
    char* end = buf + count;
    *end++ = 'e';
    end = std::to_chars(end, buf + sizeof buf, scale - count).ptr;

    double v = 0;
    const auto [ptr, ec] = std::from_chars(buf, end, v, std::chars_format::scientific);
    if (ec == std::errc::result_out_of_range) {
        if (scale > 0) return false;  // beyond the largest double
        return true;                  // below the smallest: +0
    }
    if (ec != std::errc() || ptr != end || std::isinf(v)) return false;
    result = negative ? -v : v;
    return true;
}

bool ReadSymbol(std::string_view s, double& result) {
    size_t first = std::string_view::npos, last = 0;
    for (size_t pos = 0; pos < s.size();) {
        const size_t at = pos;
        if (!IsWhiteSpace(DecodeUtf8(s, pos))) {
            if (first == std::string_view::npos) first = at;
            last = pos;
        }
    }
    if (first == std::string_view::npos) return false;
    const std::string_view t = s.substr(first, last - first);
    if (t == "Infinity")
        result = std::numeric_limits<double>::infinity();
    else if (t == "-Infinity")
        result = -std::numeric_limits<double>::infinity();
    else if (t == "NaN")
        result = std::bit_cast<double>(uint64_t{0xfff8000000000000});  // the reference's NaN
    else
        return false;
    return true;
}

}  // namespace

bool IsWhiteSpace(char32_t c) {
    return c == 0x20 || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool TryParseInt32(std::string_view text, int32_t& result) {
    return ParseSigned(text, result);
}
bool TryParseInt64(std::string_view text, int64_t& result) {
    return ParseSigned(text, result);
}
bool TryParseUInt32(std::string_view text, uint32_t& result) {
    return ParseUnsigned(text, result);
}
bool TryParseUInt64(std::string_view text, uint64_t& result) {
    return ParseUnsigned(text, result);
}

bool TryParseDouble(std::string_view text, double& result) {
    if (ReadFloat(text, result) || ReadSymbol(text, result)) return true;
    result = 0;
    return false;
}

bool TryParseSingle(std::string_view text, float& result) {
    double d;
    if (ReadFloat(text, d)) {
        const float f = static_cast<float>(d);  // rounded once more, as the reference does
        if (!std::isinf(f)) {
            result = f;
            return true;
        }
    }
    if (ReadSymbol(text, d)) {
        result = static_cast<float>(d);
        return true;
    }
    result = 0;
    return false;
}

}  // namespace Engine::Text
