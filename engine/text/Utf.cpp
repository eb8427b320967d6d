/*
 * Converts text between UTF-8 and UTF-16 and tests whether UTF-8 is well-formed. DecodeUtf8 is
 * where bad UTF-8 gets mended: the conversion to UTF-16, the sanitizer and the length count loop
 * over it, and it moves their `pos` forward until the text ends. IsWellFormedUtf8 decodes nothing;
 * it runs either the wide check or the portable automaton, whose table is built from NextState at
 * compile time. The decoder and NextState spell out the same byte ranges separately, so a change
 * to one needs the same change in the other.
 */
#include "engine/text/Utf.h"

#include "engine/text/Utf8Wide.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace Engine::Text {

// `pos` must be below s.size(), since the first byte is read unchecked. For E2 82 41 the third
// byte is no continuation, so `pos` moves by two, U+FFFD is returned and the next call reads "A".
char32_t DecodeUtf8(std::string_view s, size_t& pos) {
    const auto b0 = static_cast<unsigned char>(s[pos]);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    int len = 0;
    char32_t cp = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        cp = b0 & 0x0F;
        // After E0 a smaller second byte would encode a value below U+0800, which has a shorter
        // form; F0 below has the same limit for U+10000, and F4 stops at U+10FFFF.
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;  // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        cp = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        // A stray continuation byte, C0, C1 or F5..FF starts nothing; it is skipped alone so that
        // the loop still advances.
        ++pos;
        return 0xFFFD;
    }
    size_t i = pos + 1;
    for (int k = 1; k < len; ++k, ++i) {
        if (i >= s.size()) {
            pos = i;
            return 0xFFFD;
        }
        const auto b = static_cast<unsigned char>(s[i]);
        const unsigned char min = k == 1 ? lo : 0x80, max = k == 1 ? hi : 0xBF;
        if (b < min || b > max) {
            pos = i;  // the offending byte starts the next sequence
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    pos = i;
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = 0xFFFD;
    if (cp < 0x80) {
        out.push_back(char(cp));
    } else if (cp < 0x800) {
        out.push_back(char(0xC0 | (cp >> 6)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(char(0xE0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (cp >> 18)));
        out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
}

void AppendUtf16(std::u16string& out, char32_t cp) {
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = 0xFFFD;
    if (cp < 0x10000) {
        out.push_back(char16_t(cp));
    } else {
        // U+1F600 leaves 0xF600 here: its upper ten bits, 0x3D, give D83D and its lower ten,
        // 0x200, give DE00.
        cp -= 0x10000;
        out.push_back(char16_t(0xD800 + (cp >> 10)));
        out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
    }
}

std::u16string Utf8ToUtf16(std::string_view s) {
    std::u16string out;
    // Enough for the whole result: a sequence of one to three bytes gives one unit, four bytes
    // give two, and a mended error takes at least one byte.
    out.reserve(s.size());
    for (size_t pos = 0; pos < s.size();) AppendUtf16(out, DecodeUtf8(s, pos));
    return out;
}

std::string Utf16ToUtf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        // Only a high surrogate directly followed by a low one makes a pair; any other surrogate
        // falls to the next branch.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        AppendUtf8(out, c);
    }
    return out;
}

std::string SanitizeUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t pos = 0; pos < s.size();) AppendUtf8(out, DecodeUtf8(s, pos));
    return out;
}

size_t Utf16Length(std::string_view s) {
    size_t n = 0;
    // Counts what Utf8ToUtf16 would produce, mended errors included, without building the string.
    for (size_t pos = 0; pos < s.size();) n += DecodeUtf8(s, pos) >= 0x10000 ? 2 : 1;
    return n;
}

namespace {

// Well-formedness as a table-driven automaton: one table load and one shift a byte. The state is
// kept as its shift (state number times 6); the table entry of a byte holds, at each state's
// shift, the next state's shift.
enum : uint8_t { kAccept, kError, kTail1, kTail2, kTail3, kAfterE0, kAfterED, kAfterF0, kAfterF4, kStates };

// kTail1 to kTail3 mean that one to three plain continuations are still due; the kAfter states
// narrow the second byte first. kError leads only to itself.
constexpr uint8_t NextState(uint8_t state, unsigned b) {
    const bool cont = b >= 0x80 && b <= 0xBF;
    switch (state) {
        case kAccept:
            if (b < 0x80) return kAccept;
            if (b < 0xC2) return kError;  // a continuation byte, or an overlong lead
            if (b < 0xE0) return kTail1;
            if (b == 0xE0) return kAfterE0;
            if (b == 0xED) return kAfterED;
            if (b < 0xF0) return kTail2;
            if (b == 0xF0) return kAfterF0;
            if (b < 0xF4) return kTail3;
            if (b == 0xF4) return kAfterF4;
            return kError;
        case kTail1:
            return cont ? kAccept : kError;
        case kTail2:
            return cont ? kTail1 : kError;
        case kTail3:
            return cont ? kTail2 : kError;
        case kAfterE0:
            return b >= 0xA0 && b <= 0xBF ? kTail1 : kError;  // not overlong
        case kAfterED:
            return b >= 0x80 && b <= 0x9F ? kTail1 : kError;  // no surrogates
        case kAfterF0:
            return b >= 0x90 && b <= 0xBF ? kTail2 : kError;  // not overlong
        case kAfterF4:
            return b >= 0x80 && b <= 0x8F ? kTail2 : kError;  // at most U+10FFFF
        default:
            return kError;
    }
}

// Nine states of 6 bits take 54 of the 64 bits, and the largest shift, 48, fits in 6 bits. For E2
// 82, the entry of E2 holds 18 (kTail2) at shift 0, and the entry of 82 holds 12 (kTail1) at shift
// 18.
constexpr std::array<uint64_t, 256> kUtf8Shifts = [] {
    std::array<uint64_t, 256> table{};
    for (unsigned b = 0; b < 256; ++b)
        for (uint8_t state = 0; state < kStates; ++state)
            table[b] |= static_cast<uint64_t>(NextState(state, b) * 6) << (state * 6);
    return table;
}();

}  // namespace

bool IsWellFormedUtf8(std::string_view s) {
    // Short texts are not worth the wide check's last, padded block.
    if (s.size() >= 64 && Detail::HasWideUtf8Check()) return Detail::IsWellFormedUtf8Wide(s);
    return Detail::IsWellFormedUtf8Portable(s);
}

bool Detail::IsWellFormedUtf8Portable(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const size_t n = s.size();
    uint64_t state = kAccept;
    size_t pos = 0;
    while (pos + 16 <= n) {
        uint64_t a, b;
        std::memcpy(&a, p + pos, 8);
        std::memcpy(&b, p + pos + 8, 8);
        // Skipping is right only between sequences: after an unfinished lead, plain ASCII is an
        // error that the table must see. The mask is needed because the upper bits of `state` hold
        // the rest of the last entry.
        if ((state & 63) == kAccept && ((a | b) & 0x8080808080808080ULL) == 0) {  // plain ASCII
            pos += 16;
            continue;
        }
        for (size_t i = 0; i < 16; ++i) state = kUtf8Shifts[p[pos + i]] >> (state & 63);
        // An error never clears, so one test after 16 bytes misses none.
        if ((state & 63) == kError * 6) return false;
        pos += 16;
    }
    for (; pos < n; ++pos) state = kUtf8Shifts[p[pos]] >> (state & 63);
    // An unfinished sequence fails here just as an error does; empty text passes.
    return (state & 63) == kAccept;
}

}  // namespace Engine::Text
