// Feeds arbitrary bytes to the number parsers: the invariant-culture TryParse family, the
// forgiving StringUtil conversions and the in-place slice readers (over the whole text and over
// each piece of a split). Besides not crashing, the parsers must agree with each other.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/text/NumberParse.h"
#include "src/base/strings/StringSlice.h"
#include "src/base/strings/StringUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    using namespace Engine::Text;

    int32_t i32;
    int64_t i64;
    uint32_t u32;
    uint64_t u64;
    const bool ok32 = TryParseInt32(text, i32);
    const bool ok64 = TryParseInt64(text, i64);
    const bool okU32 = TryParseUInt32(text, u32);
    const bool okU64 = TryParseUInt64(text, u64);
    // A narrower type parses only what the wider one does, to the same value.
    if (ok32 && (!ok64 || i64 != i32)) abort();
    if (okU32 && (!okU64 || u64 != u32)) abort();
    if (!ok32 && i32 != 0) abort();

    double d;
    float f;
    const bool okD = TryParseDouble(text, d);
    const bool okF = TryParseSingle(text, f);
    // Every integer is also a float, and a float that parses is also a double.
    if (ok64 && (!okD || d != static_cast<double>(i64))) abort();
    if (okF && !okD) abort();
    if (okF && !std::isnan(f) && f != static_cast<float>(d)) abort();
    if (okD && std::isinf(d) && text.find("Infinity") == std::string_view::npos) abort();

    if (StringUtil::ToInt(text) != (ok32 ? i32 : 0)) abort();
    (void)StringUtil::ToLong(text);
    (void)StringUtil::IsNullOrEmpty(text);

    const StringSlice whole(text);
    (void)whole.ToInt32();
    (void)whole.ToInt64();
    (void)whole.ToUInt64();
    (void)whole.ToDouble();
    (void)whole.TrimStart().ToInt32();
    auto pieces = whole.SplitPoolList(u',', 0);
    for (const StringSlice& p : *pieces) {
        (void)p.ToInt32();
        (void)p.ToDouble();
        (void)p.GetHashCode();
    }
    StringSlice::DelSliceList(pieces);
    return 0;
}
