/*
 * Turns integers and floating-point values into text under a standard format (a letter with an
 * optional precision) or a custom pattern. The AppendNumber overloads lead to FormatInteger or
 * FormatFloating, which parse the format, write simple cases directly and otherwise fill a Number
 * with decimal digits and a scale. NumberToString or NumberToStringFormat then rounds that Number
 * in place and lays out the digits. Rounding has to come before the sign is written, because a
 * value that rounds to zero loses its sign. Text is appended to the caller's string, and invalid
 * formats throw FormatError.
 */
#include "engine/text/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/text/FormatError.h"

namespace Engine::Text {
namespace {

// Invariant-culture symbols.
constexpr std::string_view kNegativeSign = "-";
constexpr std::string_view kPositiveSign = "+";
constexpr std::string_view kDecimalSeparator = ".";
constexpr std::string_view kGroupSeparator = ",";
constexpr std::string_view kPercentSymbol = "%";
constexpr std::string_view kPerMilleSymbol = "\xE2\x80\xB0";  // U+2030
constexpr std::string_view kCurrencySymbol = "\xC2\xA4";      // U+00A4
constexpr std::string_view kNaN = "NaN";
constexpr std::string_view kPositiveInfinity = "Infinity";
constexpr std::string_view kNegativeInfinity = "-Infinity";
constexpr int kGroupSize = 3;

constexpr int kDoublePrecision = 15;
// 17 digits are enough to tell any two doubles apart, and 9 any two floats; 15 and 7 are the
// shorter default forms.
constexpr int kDoubleRoundTripPrecision = 17;
constexpr int kFloatPrecision = 7;
constexpr int kFloatRoundTripPrecision = 9;
constexpr int kMaxPrecision = 99;

// A decimal number 0.d1d2d3... x 10^scale with its significant digits as ASCII, NUL-terminated,
// without trailing zeros once rounded. No digits means zero.
struct Number {
    static constexpr int kMaxDigits = 24;  // 20 for uint64, 17 for doubles
    char digits[kMaxDigits + 1] = {};
    // Position of the decimal point relative to the first digit: 123 is "123" with scale 3, and
    // 0.05 is "5" with scale -1.
    int scale = 0;
    int precision = 0;  // significant digits the value carries (15 for doubles, 10 for int32, ...)
    bool negative = false;
};

// Rounds to `pos` digits, half away from zero; a number that rounds to zero loses its sign.
void RoundNumber(Number& n, int pos) {
    char* dig = n.digits;
    int i = 0;
    while (i < pos && dig[i] != 0) i++;
    // The first dropped digit decides. If the digits ended before `pos` there is nothing to round,
    // and a negative `pos` keeps no digits, which gives zero.
    if (i == pos && dig[i] >= '5') {
        while (i > 0 && dig[i - 1] == '9') i--;
        if (i > 0) {
            // The nines before this digit are dropped, as they became zeros: "1996" cut to 3
            // digits becomes "2", and the unchanged scale of 4 reads it as 2000.
            dig[i - 1]++;
        } else {
            n.scale++;
            // The carry ran past the first digit: "996" with scale 3, cut to 2 digits, becomes "1"
            // with scale 4, which is 1000.
            dig[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && dig[i - 1] == '0') i--;
    }
    if (i == 0) {
        n.scale = 0;
        n.negative = false;
    }
    dig[i] = 0;
}

void UnsignedToNumber(uint64_t magnitude, bool negative, int precision, Number& n) {
    char tmp[24];
    int len = 0;
    // Zero produces no digits and a scale of 0, which is how the rest of the code recognises zero.
    while (magnitude != 0) {
        tmp[len++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    }
    // The digits were collected from the units upwards, so they are reversed here.
    for (int i = 0; i < len; ++i) n.digits[i] = tmp[len - 1 - i];
    n.digits[len] = 0;
    n.scale = len;
    n.precision = precision;
    n.negative = negative;
}

uint64_t Magnitude(int64_t value) {
    // Negating in unsigned arithmetic also covers the smallest int64, whose magnitude 2^63 does
    // not fit in an int64.
    return value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

// The finite, non-zero double `a` (positive) as `precision` significant digits, rounded half away
// from zero on its exact decimal expansion.
bool ShortestDigits(double a, int precision, Number& n) {
    // The shortest text that reads back as `a` lies within half a unit in the last place of a
    // double (relative 2^-53), far inside half a unit of the 15th digit (relative above 5e-16). So
    // when it has at most 15 digits it is also `a` rounded to 15 digits, ties included.
    if (precision > kDoublePrecision || a < std::numeric_limits<double>::min()) return false;  // not for subnormals
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
    const char* e = std::find(buf, res.ptr, 'e');
    int count = 0;
    for (const char* p = buf; p != e; ++p)
        if (*p != '.') n.digits[count++] = *p;
    // Too many digits for this shortcut. What was written to n.digits is overwritten by the
    // caller's slower path.
    if (count > precision) return false;
    while (count > 0 && n.digits[count - 1] == '0') count--;
    n.digits[count] = 0;
    int exponent = 0;
    // std::from_chars does not accept a leading '+', so it is skipped; a '-' is left for it to
    // read.
    std::from_chars(e + (e[1] == '+' ? 2 : 1), res.ptr, exponent);
    // Scientific text has one digit before the point and Number has none, so the scale is one
    // higher: 2.5 prints as "2.5e+00" and becomes "25" with scale 1.
    n.scale = exponent + 1;
    return true;
}

void PositiveDoubleDigits(double a, int precision, Number& n) {
    if (ShortestDigits(a, precision, n)) return;
    // kShown correctly rounded digits decide the rounding unless the digits after `precision`
    // read exactly 5000...: then the exact expansion (at most 767 significant digits) decides.
    constexpr int kShown = 20;
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, kShown - 1);
    char digits[kShown];
    // buf[1] is the decimal point, so the first digit is copied apart from the other 19.
    digits[0] = buf[0];
    std::memcpy(digits + 1, buf + 2, kShown - 1);
    const char* e = std::find(buf, res.ptr, 'e');
    int exponent = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), res.ptr, exponent);

    bool roundUp = false;
    // digits[precision] is the first dropped digit. The precision must stay below kShown; the
    // callers pass at most 17.
    if (digits[precision] > '5') {
        roundUp = true;
    } else if (digits[precision] == '5') {
        // A non-zero digit after the 5 puts the value above the tie. If the shown ones are all
        // zero, they may themselves come from rounding up 4999..., so the exact digits are
        // consulted.
        roundUp = std::any_of(digits + precision + 1, digits + kShown, [](char c) { return c != '0'; });
        if (!roundUp) {
            char exact[800];
            auto r = std::to_chars(exact, exact + sizeof exact, a, std::chars_format::scientific, 766);
            (void)r;
            // exact[precision + 1] is significant digit `precision` (index 1 holds the point).
            roundUp = exact[precision + 1] >= '5';
        }
    }
    int count = precision;
    if (roundUp) {
        while (count > 0 && digits[count - 1] == '9') count--;
        if (count > 0) {
            digits[count - 1]++;
        } else {
            digits[0] = '1';
            count = 1;
            // Every kept digit was a nine, so 9.99... turns into 1 with the next power of ten.
            exponent++;
        }
    }
    while (count > 0 && digits[count - 1] == '0') count--;
    std::memcpy(n.digits, digits, static_cast<size_t>(count));
    n.digits[count] = 0;
    n.scale = exponent + 1;
}

// Finite values only.
void DoubleToNumber(double value, int precision, Number& n) {
    // signbit also sees the sign of -0.0, which a comparison with zero would miss. The sign is
    // dropped later, when rounding finds no digits.
    n.negative = std::signbit(value);
    n.precision = precision;
    n.scale = 0;
    n.digits[0] = 0;
    if (value != 0) PositiveDoubleDigits(std::fabs(value), precision, n);
}

// Reads the digits back as a double (std::from_chars is exact and locale-free).
double NumberToDouble(const Number& n) {
    // Builds text such as "0.25e1" for the digits "25" with scale 1; a sign, 24 digits and the
    // exponent fit easily.
    char buf[64];
    char* p = buf;
    if (n.negative) *p++ = '-';
    *p++ = '0';
    *p++ = '.';
    for (const char* d = n.digits; *d != 0; ++d) *p++ = *d;
    *p++ = 'e';
    p = std::to_chars(p, buf + sizeof buf, n.scale).ptr;
    // Stays 0 if the text is out of range. The largest double rounded to 15 digits is
    // 1.79769313486232E+308, which is too big to read back, so the round-trip test fails and the
    // wider precision is used.
    double result = 0;
    std::from_chars(buf, p, result);
    return result;
}

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}
char ToUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

// A standard format is one ASCII letter and an optional precision; returns the letter (with
// `digits` -1 when there is no precision), or 0 for a custom pattern.
char ParseFormatSpecifier(std::string_view format, int& digits) {
    digits = -1;
    // No format means the general form without a precision.
    if (format.empty()) return 'G';
    if (!IsAsciiLetter(format[0])) return 0;
    size_t p = 1;
    int n = -1;
    while (p < format.size() && IsAsciiDigit(format[p])) {
        // Capping n at 100 before multiplying keeps it at 1009 or less, so a long run of digits
        // cannot overflow the int yet still counts as too large.
        n = (n < 0 ? 0 : std::min(n, kMaxPrecision + 1) * 10) + (format[p] - '0');
        p++;
    }
    // Tested before the precision limit: "F100" throws, but "F100x" is a custom pattern, as is
    // "0.00", which does not start with a letter.
    if (p != format.size()) return 0;
    if (n > kMaxPrecision) throw FormatError(FormatError::kPrecisionTooLarge);
    digits = n;
    return format[0];
}

void AppendDigitsPadded(std::string& out, uint64_t value, int minDigits) {
    char tmp[24];
    auto r = std::to_chars(tmp, tmp + sizeof tmp, value);
    int len = static_cast<int>(r.ptr - tmp);
    // A missing precision arrives as -1 and adds no zeros.
    if (minDigits > len) out.append(static_cast<size_t>(minDigits - len), '0');
    out.append(tmp, r.ptr);
}

void FormatExponent(std::string& out, int value, char expChar, int minDigits, bool positiveSign) {
    out += expChar;
    if (value < 0) {
        out += kNegativeSign;
    } else if (positiveSign) {
        out += kPositiveSign;
    }
    // Widened before negation so that the smallest int does not overflow.
    uint64_t magnitude = value < 0 ? static_cast<uint64_t>(-static_cast<int64_t>(value)) : static_cast<uint64_t>(value);
    AppendDigitsPadded(out, magnitude, minDigits);
}

// Expects a number already rounded to `maxDigits` decimals, since digits beyond them are cut off,
// not rounded. Places without a digit are filled with zeros.
void FormatFixed(std::string& out, const Number& n, int maxDigits, bool grouped) {
    int digPos = n.scale;
    const char* dig = n.digits;
    if (digPos > 0) {
        for (int k = 0; k < digPos; ++k) {
            out += *dig != 0 ? *dig++ : '0';
            // Integer digits still to come. For 1234567 it is 6 after the 1 and 3 after the 4,
            // which gives 1,234,567.
            int remaining = digPos - k - 1;
            if (grouped && remaining > 0 && remaining % kGroupSize == 0) out += kGroupSeparator;
        }
    } else {
        out += '0';
    }
    if (maxDigits > 0) {
        out += kDecimalSeparator;
        if (digPos < 0) {
            // Zeros between the point and the first digit use up decimals: 0.05 has scale -1, so
            // with two decimals one zero is written and one place is left for the 5.
            int zeroes = std::min(-digPos, maxDigits);
            out.append(static_cast<size_t>(zeroes), '0');
            maxDigits -= zeroes;
        }
        for (; maxDigits > 0; --maxDigits) out += *dig != 0 ? *dig++ : '0';
    }
}

// Here `maxDigits` counts the digit before the point too: 1234.5 under "E2" arrives with 3 and the
// digits "123", and becomes 1.23E+003.
void FormatScientific(std::string& out, const Number& n, int maxDigits, char expChar) {
    const char* dig = n.digits;
    out += *dig != 0 ? *dig++ : '0';
    if (maxDigits != 1) out += kDecimalSeparator;  // "E0" shows no point
    while (--maxDigits > 0) out += *dig != 0 ? *dig++ : '0';
    // Zero has scale 0, which would otherwise show an exponent of -1.
    int e = n.digits[0] == 0 ? 0 : n.scale - 1;
    FormatExponent(out, e, expChar, 3, true);
}

void FormatGeneral(std::string& out, const Number& n, int maxDigits, char expChar) {
    int digPos = n.scale;
    bool scientific = false;
    // Chooses the notation after rounding. 0.0001 has scale -3 and stays as it is; 0.00001 has
    // scale -4 and becomes 1E-05.
    if (digPos > maxDigits || digPos < -3) {
        digPos = 1;
        scientific = true;
    }
    const char* dig = n.digits;
    if (digPos > 0) {
        do {
            out += *dig != 0 ? *dig++ : '0';
        } while (--digPos > 0);
    } else {
        out += '0';
    }
    if (*dig != 0 || digPos < 0) {
        out += kDecimalSeparator;
        for (; digPos < 0; ++digPos) out += '0';
        while (*dig != 0) out += *dig++;
    }
    if (scientific) FormatExponent(out, n.scale - 1, expChar, 2, true);
}

void NumberToString(std::string& out, Number& n, char format, int maxDigits) {
    switch (format) {
        case 'C':
        case 'c': {
            if (maxDigits < 0) maxDigits = 2;
            // The scale is the number of integer digits, so adding the decimals gives the
            // significant digits to keep: 1234.567 with two decimals keeps 4 + 2 and becomes
            // 1234.57. For values below 0.1 the scale is negative and fewer digits remain.
            RoundNumber(n, n.scale + maxDigits);
            if (n.negative) out += '(';
            out += kCurrencySymbol;
            FormatFixed(out, n, maxDigits, true);
            if (n.negative) out += ')';
            return;
        }
        case 'F':
        case 'f':
        case 'N':
        case 'n': {
            if (maxDigits < 0) maxDigits = 2;
            RoundNumber(n, n.scale + maxDigits);
            // Read after rounding: -0.001 with two decimals has become zero and shows as 0.00.
            if (n.negative) out += kNegativeSign;
            FormatFixed(out, n, maxDigits, ToUpper(format) == 'N');
            return;
        }
        case 'E':
        case 'e': {
            if (maxDigits < 0) maxDigits = 6;
            // The precision of E counts the digits after the point, so the one before it is added.
            maxDigits++;
            RoundNumber(n, maxDigits);
            if (n.negative) out += kNegativeSign;
            FormatScientific(out, n, maxDigits, format);
            return;
        }
        case 'G':
        case 'g': {
            // "G" and "G0" both mean the precision the number carries.
            if (maxDigits < 1) maxDigits = n.precision;
            RoundNumber(n, maxDigits);
            if (n.negative) out += kNegativeSign;
            FormatGeneral(out, n, maxDigits, format == 'g' ? 'e' : 'E');
            return;
        }
        case 'P':
        case 'p': {
            if (maxDigits < 0) maxDigits = 2;
            // Moving the point two places multiplies by 100 without arithmetic: 0.1234 under "P1"
            // gives 12.3 %. For zero, RoundNumber puts the scale back to 0.
            n.scale += 2;
            RoundNumber(n, n.scale + maxDigits);
            if (n.negative) out += kNegativeSign;
            FormatFixed(out, n, maxDigits, true);
            out += ' ';
            out += kPercentSymbol;
            return;
        }
        default:
            // Floating-point values reach this with D or X; FormatInteger has already handled
            // those letters for integers, but not R.
            throw FormatError(FormatError::kBadFormatSpecifier);
    }
}

// Compares the whole UTF-8 sequence of the sign. `i` must not be beyond the end, or substr throws.
bool IsPerMille(std::string_view f, size_t i) {
    return f.substr(i, kPerMilleSymbol.size()) == kPerMilleSymbol;
}

// Start of section `section` (0 positive, 1 negative, 2 zero) of a custom pattern; the whole pattern
// when that section is missing or empty.
size_t FindSection(std::string_view format, int section) {
    if (section == 0) return 0;
    size_t i = 0;
    while (i < format.size()) {
        char ch = format[i++];
        // Semicolons inside quotes or after a backslash are text and do not separate sections.
        if (ch == '\'' || ch == '"') {
            while (i < format.size() && format[i++] != ch) {
            }
        } else if (ch == '\\') {
            if (i < format.size()) i++;
        } else if (ch == ';') {
            if (--section != 0) continue;
            // In "0;;z" section 1 is empty and falls back to the start, while section 2 begins at
            // the "z".
            if (i < format.size() && format[i] != ';') return i;
            return 0;
        }
    }
    return 0;
}

// Works in two passes over one section of the pattern. The first counts placeholders and finds the
// point, grouping, scaling and exponent, then rounds the number to fit; the second writes the
// text, matching digits to placeholders by their distance from the point.
void NumberToStringFormat(std::string& out, Number& n, std::string_view format) {
    const size_t len = format.size();
    auto at = [&](size_t i) -> char { return i < len ? format[i] : '\0'; };
    // Zero is tested first, so a negative zero takes the zero section and not the negative one.
    size_t section = FindSection(format, n.digits[0] == 0 ? 2 : n.negative ? 1 : 0);

    int digitCount, decimalPos, firstDigit, lastDigit, thousandPos, thousandCount, scaleAdjust;
    bool scientific, thousandSeps;
    while (true) {
        digitCount = 0;
        decimalPos = -1;
        // This value means no '0' placeholder has been seen yet.
        firstDigit = 0x7FFFFFFF;
        lastDigit = 0;
        scientific = false;
        thousandPos = -1;
        thousandCount = 0;
        thousandSeps = false;
        scaleAdjust = 0;
        size_t src = section;
        while (src < len && format[src] != ';') {
            if (IsPerMille(format, src)) {
                scaleAdjust += 3;
                src += kPerMilleSymbol.size();
                continue;
            }
            char ch = format[src++];
            switch (ch) {
                case '#':
                    digitCount++;
                    break;
                case '0':
                    if (firstDigit == 0x7FFFFFFF) firstDigit = digitCount;
                    digitCount++;
                    lastDigit = digitCount;
                    break;
                case '.':
                    if (decimalPos < 0) decimalPos = digitCount;
                    break;
                case ',':
                    // A comma matters just after a digit placeholder and before the point;
                    // elsewhere it has no effect.
                    if (digitCount > 0 && decimalPos < 0) {
                        if (thousandPos >= 0) {
                            // Adjacent commas are counted together. A comma at a new position
                            // shows that the earlier ones stood between digits and ask for
                            // grouping.
                            if (thousandPos == digitCount) {
                                thousandCount++;
                                break;
                            }
                            thousandSeps = true;
                        }
                        thousandPos = digitCount;
                        thousandCount = 1;
                    }
                    break;
                case '%':
                    scaleAdjust += 2;
                    break;
                case '\'':
                case '"':
                    while (src < len && format[src++] != ch) {
                    }
                    break;
                case '\\':
                    if (src < len) src++;
                    break;
                case 'E':
                case 'e':
                    // An E is an exponent only if a zero follows it, directly or after a sign;
                    // otherwise it is plain text. Its zeros are skipped here so that they do not
                    // count as digit placeholders.
                    if (at(src) == '0' || ((at(src) == '+' || at(src) == '-') && at(src + 1) == '0')) {
                        while (at(++src) == '0') {
                        }
                        scientific = true;
                    }
                    break;
                default:
                    break;
            }
        }
        if (decimalPos < 0) decimalPos = digitCount;
        if (thousandPos >= 0) {
            // Commas right before the point divide by 1000 each: 1234567 under "0,," loses 6 from
            // its scale and shows as 1.
            if (thousandPos == decimalPos)
                scaleAdjust -= thousandCount * 3;
            else
                thousandSeps = true;
        }
        if (n.digits[0] != 0) {
            n.scale += scaleAdjust;
            // In scientific form each placeholder is a significant digit. Otherwise the integer
            // digits are kept whatever their number, plus one digit per placeholder after the
            // point.
            int pos = scientific ? digitCount : n.scale + digitCount - decimalPos;
            RoundNumber(n, pos);
            // Under "0.0;-0.0;zero" the value 0.01 rounds to nothing, so the third section is
            // scanned instead and gives "zero". The number has no digits on that second round, so
            // the scale is not adjusted twice.
            if (n.digits[0] == 0) {
                size_t zeroSection = FindSection(format, 2);
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            n.negative = false;  // -0 shows without its sign
            n.scale = 0;
        }
        break;
    }

    // From here both are places relative to the point: firstDigit is how many integer places must
    // show, lastDigit minus the number of decimals that must. "#,##0.00" gives 1 and -2.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos, adjust;
    if (scientific) {
        digPos = decimalPos;
        adjust = 0;
    } else {
        // digPos is the place of the next digit, 1 for units and 0 for the first decimal. A
        // positive adjust counts digits without a placeholder, a negative one leading placeholders
        // without a digit: 7 under "000" gives -2.
        digPos = n.scale > decimalPos ? n.scale : decimalPos;
        adjust = n.scale - decimalPos;
    }

    // With group separators of size 3 the separator follows every integer position that is a
    // multiple of 3 above the units, as far as the digits written reach.
    int groupLimit = 0;
    if (thousandSeps) {
        // Takes off the leading placeholders that have no digit, so "#,##0" writes no separator
        // for 12, while zeros forced by '0' placeholders are still grouped.
        int totalDigits = digPos + (adjust < 0 ? adjust : 0);
        groupLimit = firstDigit > totalDigits ? firstDigit : totalDigits;
    }
    auto groupAfter = [&](int position) {
        // position: the integer place (1 = units) of the digit just written
        if (thousandSeps && position > 1 && (position - 1) % kGroupSize == 0 && position - 1 < groupLimit)
            out += kGroupSeparator;
    };

    // A section of its own for negative numbers has to bring its own sign, as in "0;(0)".
    if (n.negative && section == 0) out += kNegativeSign;
    bool decimalWritten = false;
    const char* cur = n.digits;
    size_t src = section;
    while (src < len && format[src] != ';') {
        if (adjust > 0) {
            char c = format[src];
            // Surplus integer digits come out before the first placeholder: 1234 under "0" writes
            // 123 here and the 4 in its place. The point is included for patterns such as ".00",
            // which have no integer placeholder.
            if (c == '#' || c == '0' || c == '.') {
                while (adjust > 0) {
                    out += *cur != 0 ? *cur++ : '0';
                    groupAfter(digPos);
                    digPos--;
                    adjust--;
                }
            }
        }
        if (IsPerMille(format, src)) {
            out += kPerMilleSymbol;
            src += kPerMilleSymbol.size();
            continue;
        }
        char ch = format[src++];
        switch (ch) {
            case '#':
            case '0': {
                char d;
                if (adjust < 0) {
                    adjust++;
                    // This place lies above the number's first digit: a zero if a '0' placeholder
                    // stands here or further left, otherwise nothing.
                    d = digPos <= firstDigit ? '0' : '\0';
                } else if (*cur != 0) {
                    d = *cur++;
                } else {
                    // The digits have run out, so zeros go on as far as the last '0' placeholder:
                    // 1.5 under "0.0#" stays 1.5.
                    d = digPos > lastDigit ? '0' : '\0';
                }
                if (d != 0) {
                    out += d;
                    groupAfter(digPos);
                }
                digPos--;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten) break;  // a repeated point is not echoed
                // The point needs a decimal after it, either a required one or a remaining digit:
                // 3 under "0.##" is just "3".
                if (lastDigit < 0 || (decimalPos < digitCount && *cur != 0)) {
                    out += kDecimalSeparator;
                    decimalWritten = true;
                }
                break;
            case '%':
                out += kPercentSymbol;
                break;
            case ',':
                break;
            case '\'':
            case '"':
                while (src < len && format[src] != ch) out += format[src++];
                if (src < len) src++;
                break;
            case '\\':
                if (src < len) out += format[src++];
                break;
            case 'E':
            case 'e': {
                bool positiveSign = false;
                int i = 0;
                if (scientific) {
                    if (at(src) == '0') {
                        i++;  // "E0" formats as "E-0"
                    } else if (at(src) == '+' && at(src + 1) == '0') {
                        positiveSign = true;
                    } else if (at(src) == '-' && at(src + 1) == '0') {
                    } else {
                        out += ch;
                        break;
                    }
                    while (at(++src) == '0') i++;
                    // Limits the padding of the exponent to ten digits, however many zeros the
                    // pattern has.
                    if (i > 10) i = 10;
                    // The digits before the point are taken off the exponent: 1234 under "0.0E+0"
                    // is rounded to "12" with scale 4, so it shows as 1.2E+3.
                    int exp = n.digits[0] == 0 ? 0 : n.scale - decimalPos;
                    FormatExponent(out, exp, ch, i, positiveSign);
                    // The exponent is written once; a later one in the same section is copied as
                    // text.
                    scientific = false;
                } else {
                    out += ch;
                    // Copied here because the first pass did not count these zeros as
                    // placeholders.
                    if (at(src) == '+' || at(src) == '-') out += format[src++];
                    while (at(src) == '0') out += format[src++];
                }
                break;
            }
            default:
                out += ch;
                break;
        }
    }
}

void FormatNumberValue(std::string& out, Number& n, char fmt, int digits, std::string_view format) {
    if (fmt != 0)
        NumberToString(out, n, fmt, digits);
    else
        NumberToStringFormat(out, n, format);
}

template <class U>
void FormatInteger(std::string& out, U bits, bool negative, uint64_t magnitude, int precision,
                   std::string_view format) {
    int digits;
    char fmt = ParseFormatSpecifier(format, digits);
    char upper = ToUpper(fmt);
    // Written from the integer itself, without rounding: -42 under "D5" gives -00042.
    if (upper == 'G' ? digits < 1 : upper == 'D') {
        if (negative) out += kNegativeSign;
        AppendDigitsPadded(out, magnitude, digits);
        return;
    }
    if (upper == 'X') {
        char tmp[20];
        // Uses the two's complement bits at the value's own width, so an int32 of -1 is FFFFFFFF
        // and has no minus sign.
        auto r = std::to_chars(tmp, tmp + sizeof tmp, bits, 16);
        int len = static_cast<int>(r.ptr - tmp);
        if (digits > len) out.append(static_cast<size_t>(digits - len), '0');
        for (char* p = tmp; p != r.ptr; ++p) out += fmt == 'X' ? ToUpper(*p) : *p;
        return;
    }
    Number n;
    UnsignedToNumber(magnitude, negative, precision, n);
    FormatNumberValue(out, n, fmt, digits, format);
}

void FormatFloating(std::string& out, double value, bool single, std::string_view format) {
    const int basePrecision = single ? kFloatPrecision : kDoublePrecision;
    const int widePrecision = single ? kFloatRoundTripPrecision : kDoubleRoundTripPrecision;
    int digits;
    // Parsed before the NaN and infinity tests, so a precision that is too large throws for them
    // too, while their text ignores the letter.
    char fmt = ParseFormatSpecifier(format, digits);
    if (std::isnan(value)) {
        out += kNaN;
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? kNegativeInfinity : kPositiveInfinity;
        return;
    }
    Number n;
    if (fmt == 'R' || fmt == 'r') {
        DoubleToNumber(value, basePrecision, n);
        double back = NumberToDouble(n);
        // Shows the short form if it reads back as the same value: 0.1 stays 0.1, but 0.1 + 0.2
        // reads back differently and becomes 0.30000000000000004. A float is compared as a float,
        // since its widened value has more digits than the short form.
        bool same = single ? static_cast<float>(back) == static_cast<float>(value) : back == value;
        if (!same) DoubleToNumber(value, widePrecision, n);
        NumberToString(out, n, 'G', same ? basePrecision : widePrecision);
        return;
    }
    int precision = basePrecision;
    // E has one digit before the point, so "E14" still fits in 15 digits and "E15" needs the wider
    // form. For G the limit is the precision itself.
    if ((fmt == 'E' || fmt == 'e') && digits > basePrecision - 1) precision = widePrecision;
    if ((fmt == 'G' || fmt == 'g') && digits > basePrecision) precision = widePrecision;
    // The value is cut to these digits first and rounded to the format afterwards: the double
    // nearest 1.005 lies slightly below it, but its 15 digits are "1005", so "F2" gives 1.01.
    // Decimals beyond the digits are zeros.
    DoubleToNumber(value, precision, n);
    FormatNumberValue(out, n, fmt, digits, format);
}

}  // namespace

void AppendNumber(std::string& out, int32_t value, std::string_view format) {
    // The cast to 32 bits keeps hexadecimal output at eight digits or fewer, which widening a
    // negative value would not.
    FormatInteger(out, static_cast<uint32_t>(value), value < 0, Magnitude(value), 10, format);
}

void AppendNumber(std::string& out, int64_t value, std::string_view format) {
    FormatInteger(out, static_cast<uint64_t>(value), value < 0, Magnitude(value), 19, format);
}

void AppendNumber(std::string& out, uint32_t value, std::string_view format) {
    FormatInteger(out, value, false, value, 10, format);
}

void AppendNumber(std::string& out, uint64_t value, std::string_view format) {
    FormatInteger(out, value, false, value, 20, format);
}

void AppendNumber(std::string& out, float value, std::string_view format) {
    // Widening is exact, but 0.1f becomes 0.10000000149...; the flag limits it to 7 digits, so it
    // shows as 0.1.
    FormatFloating(out, static_cast<double>(value), true, format);
}

void AppendNumber(std::string& out, double value, std::string_view format) {
    FormatFloating(out, value, false, format);
}

}  // namespace Engine::Text
