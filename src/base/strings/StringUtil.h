#pragma once
// Forgiving conversions from text to numbers for the host and the scripts: a text that is not a
// number reads 0. The parsing rules are the invariant-culture ones of engine/text/NumberParse.h
// (white space around, one leading sign; the float form also takes a fraction, an exponent and ","
// group separators; a value out of the type's range is not a number).

#include <cstdint>

#include "src/base/strings/NullableText.h"

class StringUtil {
public:
    // True for null, the empty text and a text of white space only.
    static bool IsNullOrEmpty(NullableText value);
    static int32_t ToInt(NullableText str);
    static int64_t ToLong(NullableText str);
    static float ToFloat(NullableText str);
};
