#include "src/widgets/NumberText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>

namespace Quarn::NumberText {
namespace {

std::string_view Copy(std::string_view s, Buffer& out) {
    std::memcpy(out.data(), s.data(), s.size());
    return {out.data(), s.size()};
}

std::string_view Write(double floored, int digits, Buffer& out) {
    if (std::isnan(floored)) return Copy("NaN", out);
    if (std::isinf(floored)) return Copy(floored < 0 ? "-Infinity" : "Infinity", out);
    if (floored == 0) floored = 0;  // no "-0"
    char* const begin = out.data();
    char* const end = begin + out.size();
    if (std::fabs(floored) < std::pow(10.0, digits)) {
        auto r = std::to_chars(begin, end, floored, std::chars_format::fixed, 0);
        return {begin, static_cast<std::size_t>(r.ptr - begin)};
    }
    // Scientific with digits - 1 decimals, e.g. "1.234568e+07"; then trim and reshape the exponent.
    std::array<char, 40> tmp{};
    auto r = std::to_chars(tmp.data(), tmp.data() + tmp.size(), floored, std::chars_format::scientific, digits - 1);
    std::string_view sci(tmp.data(), static_cast<std::size_t>(r.ptr - tmp.data()));
    std::size_t e = sci.find('e');
    std::string_view mantissa = sci.substr(0, e);
    std::string_view exponent = sci.substr(e + 1);  // sign and digits
    if (mantissa.find('.') != std::string_view::npos) {
        while (mantissa.back() == '0') mantissa.remove_suffix(1);
        if (mantissa.back() == '.') mantissa.remove_suffix(1);
    }
    char sign = exponent.front();
    exponent.remove_prefix(1);
    while (exponent.size() > 2 && exponent.front() == '0') exponent.remove_prefix(1);
    char* p = begin;
    std::memcpy(p, mantissa.data(), mantissa.size());
    p += mantissa.size();
    *p++ = 'E';
    *p++ = sign;
    if (exponent.size() < 2) *p++ = '0';
    std::memcpy(p, exponent.data(), exponent.size());
    p += exponent.size();
    return {begin, static_cast<std::size_t>(p - begin)};
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

std::string_view WriteFloat(float value, Buffer& out) {
    return Write(static_cast<double>(std::floor(value)), 7, out);
}

std::string_view WriteDouble(double value, Buffer& out) { return Write(std::floor(value), 15, out); }

std::string FloatText(float value) {
    Buffer b;
    return std::string(WriteFloat(value, b));
}

std::string DoubleText(double value) {
    Buffer b;
    return std::string(WriteDouble(value, b));
}

bool ParseNumberText(std::string_view text, double& value) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    bool plus = !text.empty() && text.front() == '+';
    if (plus) text.remove_prefix(1);
    if (text.empty()) return false;
    std::size_t first = text.front() == '-' && !plus ? 1 : 0;
    if (first >= text.size() || !(std::isdigit(static_cast<unsigned char>(text[first])) || text[first] == '.'))
        return false;  // also keeps out "inf" and "nan"
    double v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
    value = v;
    return true;
}

}  // namespace Quarn::NumberText
