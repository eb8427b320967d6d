/*
 * Converts between UTF-8 and UTF-16, one code point at a time. The constructor collects the units
 * in a fixed inline buffer and moves to a heap string once they no longer fit, while the two
 * append functions write to a string of the caller's.
 */
#include "src/data/Utf16Temp.h"

#include "engine/text/Utf.h"

Utf16Temp::Utf16Temp(std::string_view utf8) {
    for (size_t pos = 0; pos < utf8.size();) {
        char32_t cp = Engine::Text::DecodeUtf8(utf8, pos);
        char16_t units[2];
        size_t n = 1;
        if (cp < 0x10000) {
            units[0] = static_cast<char16_t>(cp);
        } else {
            // U+1F600 leaves 0xF600 here, which gives the pair 0xD83D, 0xDE00.
            cp -= 0x10000;
            units[0] = static_cast<char16_t>(0xD800 + (cp >> 10));
            units[1] = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
            n = 2;
        }
        if (m_Heap.empty() && m_Size + n <= kInline) {
            for (size_t k = 0; k < n; ++k) m_Inline[m_Size++] = units[k];
        } else {
            // The first overflow copies the inline units over, so the heap string holds the whole
            // text. From then on it is not empty, and all later units go there.
            if (m_Heap.empty()) m_Heap.assign(m_Inline, m_Size);
            m_Heap.append(units, n);
        }
    }
}

void Utf16Temp::AppendUtf16(std::u16string& out, std::string_view utf8) {
    for (size_t pos = 0; pos < utf8.size();) Engine::Text::AppendUtf16(out, Engine::Text::DecodeUtf8(utf8, pos));
}

void Utf16Temp::AppendUtf8(std::string& out, std::u16string_view s) {
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        }
        Engine::Text::AppendUtf8(out, cp);  // a lone surrogate is written as U+FFFD
    }
}
