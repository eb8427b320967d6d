#pragma once
// UTF-8 <-> UTF-16 conversion. Text is UTF-8 at every interface; where scripts see positions and
// lengths (the string toolkit), they count UTF-16 units. Invalid input never fails: each
// ill-formed UTF-8 sequence or lone surrogate becomes U+FFFD.

#include <string>
#include <string_view>

namespace Engine::Text {

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

// Appends one code point (U+FFFD for surrogates and values above U+10FFFF).
void AppendUtf8(std::string& out, char32_t cp);
void AppendUtf16(std::u16string& out, char32_t cp);

// The same text with every ill-formed sequence replaced by U+FFFD.
std::string SanitizeUtf8(std::string_view utf8);

// Length of the text in UTF-16 units, as scripts count it.
size_t Utf16Length(std::string_view utf8);

// Decodes the code point at utf8[pos], advances pos past it. Ill-formed input yields U+FFFD and
// advances by the maximal ill-formed prefix (at least one byte).
char32_t DecodeUtf8(std::string_view utf8, size_t& pos);

// True when every sequence of the text is well-formed UTF-8 (an encoded U+FFFD counts as
// well-formed).
bool IsWellFormedUtf8(std::string_view utf8);

}  // namespace Engine::Text
