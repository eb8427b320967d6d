#pragma once
// ASCII case-insensitive comparison: 'A'..'Z' match 'a'..'z'; every other byte (UTF-8 sequences
// included) matches only itself. For names, keys and file extensions, not for user text.

#include <string_view>

namespace Engine::Text {

constexpr char AsciiToLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AsciiToLower(a[i]) != AsciiToLower(b[i])) return false;
    return true;
}

constexpr bool EndsWithIgnoreAsciiCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && EqualsIgnoreAsciiCase(text.substr(text.size() - suffix.size()), suffix);
}

constexpr bool ContainsIgnoreAsciiCase(std::string_view text, std::string_view word) {
    for (size_t at = 0; at + word.size() <= text.size(); ++at)
        if (EqualsIgnoreAsciiCase(text.substr(at, word.size()), word)) return true;
    return false;
}

}  // namespace Engine::Text
