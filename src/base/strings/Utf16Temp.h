#pragma once
// A UTF-8 text seen as UTF-16 units for the length of one call, converted on the stack (the heap is
// used only past 256 units), so searching and replacing with a UTF-8 argument allocates nothing.
// Ill-formed UTF-8 becomes U+FFFD.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "src/base/strings/NullableText.h"

class Utf16Temp {
public:
    explicit Utf16Temp(std::string_view utf8);
    Utf16Temp(const Utf16Temp&) = delete;
    Utf16Temp& operator=(const Utf16Temp&) = delete;

    std::u16string_view View() const { return m_Heap.empty() ? std::u16string_view(m_Inline, m_Size) : m_Heap; }

    // A null text reads as empty.
    static std::string_view OrEmpty(NullableText utf8) { return utf8.value_or(std::string_view{}); }

    // True when every byte is ASCII: then a unit per byte. Inline: the builders test every append.
    static bool IsAscii(std::string_view utf8) {
        size_t i = 0;
        for (; i + 8 <= utf8.size(); i += 8) {
            uint64_t word;
            std::memcpy(&word, utf8.data() + i, 8);
            if (word & 0x8080808080808080ULL) return false;
        }
        for (; i < utf8.size(); ++i)
            if (static_cast<unsigned char>(utf8[i]) >= 0x80) return false;
        return true;
    }
    // UTF-16 units the text converts to.
    static size_t UnitCount(std::string_view utf8);
    // Writes the text's UTF-16 units (UnitCount of them) from `out` on; returns the end.
    static char16_t* Decode(std::string_view utf8, char16_t* out);
    // Appends UTF-8 text to UTF-16 units, and UTF-16 units to UTF-8 text (lone surrogates become
    // U+FFFD), in place, without temporaries.
    static void AppendUtf16(std::u16string& out, std::string_view utf8);
    static void AppendUtf8(std::string& out, std::u16string_view utf16);

private:
    static constexpr size_t kInline = 256;
    char16_t m_Inline[kInline];
    size_t m_Size = 0;
    std::u16string m_Heap;
};
