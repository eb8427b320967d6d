#pragma once
// Trimming of ASCII white space (space, tab, line feed, carriage return, vertical tab, form feed)
// at both ends; every other byte, UTF-8 sequences included, is kept. For protocol text (header
// values, hash files), not for user text, which trims by the runtime's white space instead.

#include <string_view>

namespace Engine::Text {

constexpr bool IsAsciiWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

constexpr std::string_view TrimAsciiWhiteSpace(std::string_view s) {
    while (!s.empty() && IsAsciiWhiteSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsAsciiWhiteSpace(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace Engine::Text
