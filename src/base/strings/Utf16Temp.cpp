/*
 * Converts between UTF-8 and UTF-16 for the string code. The constructor and AppendUtf16 size
 * their target first, by bytes or by UnitCount, and then let Decode write through a raw pointer,
 * so UnitCount and Decode must agree on every input. AppendUtf8 goes the other way.
 */
#include "src/base/strings/Utf16Temp.h"

#include "engine/text/Utf.h"

#include <cstdint>
#include <cstring>

size_t Utf16Temp::UnitCount(std::string_view utf8) {
    size_t n = 0;
    for (size_t pos = 0; pos < utf8.size();) {
        if (static_cast<unsigned char>(utf8[pos]) < 0x80) {
            ++pos;
            ++n;
        } else {
            // DecodeUtf8 moves pos on itself; a code point from 0x10000 up needs a surrogate pair.
            n += Engine::Text::DecodeUtf8(utf8, pos) >= 0x10000 ? 2 : 1;
        }
    }
    return n;
}

char16_t* Utf16Temp::Decode(std::string_view utf8, char16_t* out) {
    for (size_t pos = 0; pos < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[pos]);
        if (b < 0x80) {
            *out++ = b;
            ++pos;
            continue;
        }
        char32_t cp = Engine::Text::DecodeUtf8(utf8, pos);
        if (cp < 0x10000) {
            *out++ = static_cast<char16_t>(cp);
        } else {
            // U+1F600 leaves 0xF600: the high part 0x3D gives 0xD83D, the low part 0x200 gives
            // 0xDE00.
            cp -= 0x10000;
            *out++ = static_cast<char16_t>(0xD800 + (cp >> 10));
            *out++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        }
    }
    return out;
}

Utf16Temp::Utf16Temp(std::string_view utf8) {
    // Every byte gives at most one unit, so a short text surely fits the inline buffer.
    if (utf8.size() <= kInline) {
        m_Size = static_cast<size_t>(Decode(utf8, m_Inline) - m_Inline);
        return;
    }
    // The test above is on bytes, so 300 bytes of three-byte characters come here for only 100
    // units. The result is never empty, which View relies on to choose the heap.
    m_Heap.resize(UnitCount(utf8));
    Decode(utf8, m_Heap.data());
}

void Utf16Temp::AppendUtf16(std::u16string& out, std::string_view utf8) {
    const size_t at = out.size();
    if (IsAscii(utf8)) {  // one unit per byte: one pass
        out.resize(at + utf8.size());
        char16_t* p = out.data() + at;
        for (char c : utf8) *p++ = static_cast<char16_t>(c);
        return;
    }
    out.resize(at + UnitCount(utf8));
    Decode(utf8, out.data() + at);
}

void Utf16Temp::AppendUtf8(std::string& out, std::u16string_view s) {
    // ASCII runs are copied in one go; anything else goes code point by code point.
    size_t i = 0;
    while (i < s.size()) {
        size_t run = i;
        while (run < s.size() && s[run] < 0x80) ++run;
        if (run > i) {
            const size_t at = out.size();
            out.resize(at + (run - i));
            char* p = out.data() + at;
            for (; i < run; ++i) *p++ = static_cast<char>(s[i]);
            continue;
        }
        char32_t cp = s[i];
        // A pair is joined only when its second half is inside the text.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        }
        Engine::Text::AppendUtf8(out, cp);  // a lone surrogate is written as U+FFFD
        ++i;
    }
}
