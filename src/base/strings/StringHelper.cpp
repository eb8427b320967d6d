/*
 * Makes builders when the pool has none idle, trades a finished builder for its text, and converts
 * numbers. Each conversion clears and refills the shared sfb, then widens its bytes into
 * s_NumberUnits or copies them into a new string, so a view from one conversion is overwritten by
 * the next.
 */
#include "src/base/strings/StringHelper.h"

#include <algorithm>

#include "engine/core/MainThread.h"

int32_t StringHelper::sbnum = 0;
std::array<std::shared_ptr<StringBuilder>, StringHelper::kMaxIdle> StringHelper::s_StringBuilderPool;
int32_t StringHelper::s_PoolHead = 0;
int32_t StringHelper::s_PoolCount = 0;
std::array<StringHelper::ParamSlot, StringHelper::kParamCount> StringHelper::s_StringParamBuffer;
StringFastBuilder StringHelper::sfb(32);
std::array<char16_t, 96> StringHelper::s_NumberUnits;

std::shared_ptr<StringBuilder> StringHelper::NewBuilder() {
    ++sbnum;
    return std::make_shared<StringBuilder>(kNewCapacity);
}

std::shared_ptr<StringBuilder> StringHelper::PoolNew(NullableText InitString) {
    if (s_PoolCount == 0) {
        ++sbnum;
        auto sb = std::make_shared<StringBuilder>(kNewCapacity);
        sb->Append(InitString);  // grows past 256 units only for a longer text
        return sb;
    }
    std::shared_ptr<StringBuilder> sb = PoolNew();
    sb->Append(InitString);
    return sb;
}

std::string StringHelper::PoolRet(std::shared_ptr<StringBuilder>& sb) {
    // Copied out before PoolDel, which nulls the handle. A null handle gives an empty text and
    // leaves sbnum unchanged.
    std::string text = sb ? sb->ToString() : std::string();
    PoolDel(sb);
    return text;
}

namespace {

// A number's text is ASCII: one unit per byte.
std::u16string_view Widen(std::string_view ascii, std::array<char16_t, 96>& out) {
    // The longest number, the negative smallest subnormal float, takes 54 units: sign, "0.", 44
    // zeros, 7 digits.
    const size_t n = std::min(ascii.size(), out.size());
    std::copy_n(ascii.begin(), n, out.begin());
    return {out.data(), n};
}

}  // namespace

std::u16string_view StringHelper::IntUnits(int32_t value) {
    // Utf8 does not mark the text as handed out, so the next Clear refills it without switching
    // texts.
    return Widen(sfb.Clear().Append(value).Utf8(), s_NumberUnits);
}
std::u16string_view StringHelper::UlongUnits(uint64_t value) {
    return Widen(sfb.Clear().Append(value).Utf8(), s_NumberUnits);
}
std::u16string_view StringHelper::FloatUnits(float value) {
    return Widen(sfb.Clear().Append(value).Utf8(), s_NumberUnits);
}
std::u16string_view StringHelper::LongUnits(int64_t value) {
    return Widen(sfb.Clear().Append(value).Utf8(), s_NumberUnits);
}

std::string StringHelper::IntToStr(int32_t value) {
    return std::string(sfb.Clear().Append(value).ToString());
}
std::string StringHelper::UlongToStr(uint64_t value) {
    return std::string(sfb.Clear().Append(value).ToString());
}
std::string StringHelper::FloatToStr(float value) {
    // 0.1f is scaled by 10^7 to 1000000, written as "0.1000000", then trimmed to "0.1".
    return std::string(sfb.Clear().Append(value).ToString());
}
