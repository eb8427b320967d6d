/*
 * Turns nullable text into plain values, with null read as blank or zero before the engine's
 * decoder and parsers are reached.
 */
#include "src/base/strings/StringUtil.h"

#include "engine/text/NumberParse.h"
#include "engine/text/Utf.h"

bool StringUtil::IsNullOrEmpty(NullableText value) {
    if (!value) return true;
    // The loop header has no increment because DecodeUtf8 moves pos past each code point.
    for (size_t pos = 0; pos < value->size();)
        if (!Engine::Text::IsWhiteSpace(Engine::Text::DecodeUtf8(*value, pos))) return false;
    return true;
}

int32_t StringUtil::ToInt(NullableText str) {
    int32_t v = 0;
    if (str) Engine::Text::TryParseInt32(*str, v);
    return v;
}

int64_t StringUtil::ToLong(NullableText str) {
    int64_t v = 0;
    if (str) Engine::Text::TryParseInt64(*str, v);
    return v;
}

float StringUtil::ToFloat(NullableText str) {
    float v = 0;
    if (str) Engine::Text::TryParseSingle(*str, v);
    return v;
}
