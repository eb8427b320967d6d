#pragma once
// How the string toolkit takes a text that may be missing (a null string in scripts):
// `NullableText` is a UTF-8 view or `std::nullopt`. Any std::string, string_view or literal converts
// to it; pass std::nullopt for "no text". A null text appends nothing, and the operations that
// compare or search say what they make of it. A builder or list that may be missing is passed as a
// pointer (const StringBuilder*, nullptr for none) that is not kept past the call.

#include <optional>
#include <string_view>

using NullableText = std::optional<std::string_view>;
