#pragma once
// The wide UTF-8 well-formedness check behind IsWellFormedUtf8 (Utf.h), and the portable one it
// falls back to; both named here so that tests can hold each to the mending decoder.

#include <string_view>

namespace Engine::Text::Detail {

// Whether this machine runs IsWellFormedUtf8Wide (x86-64 with AVX2).
bool HasWideUtf8Check();
// 32 bytes a step; only where HasWideUtf8Check() (elsewhere it answers false).
bool IsWellFormedUtf8Wide(std::string_view utf8);
// A table-driven automaton, 16 bytes a step over plain ASCII; runs everywhere.
bool IsWellFormedUtf8Portable(std::string_view utf8);

}  // namespace Engine::Text::Detail
