// Format strings come from content (localised texts): any bytes must format or raise FormatError,
// never crash, read out of bounds or grow without bound. The whole input is used twice: as a
// composite format over a fixed argument list, and as a number format for each kind of number.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <span>
#include <string>
#include <string_view>

#include "engine/text/Format.h"
#include "engine/text/FormatError.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Utf.h"

namespace {

using namespace Engine::Text;

// Each placeholder pads below 1,000,000 units and a number's own text is bounded by its digits
// (at most 309 + 99) plus what its pattern copies or scales (a few characters per pattern byte).
constexpr size_t kPerFormatByte = 1000000 + 512;

template <class F>
void Check(std::string_view format, F&& call) {
    std::string out;
    try {
        out = call();
    } catch (const FormatError&) {
        return;
    }
    if (out.size() > kPerFormatByte * (format.size() + 1)) std::abort();
    // Valid UTF-8 in gives valid UTF-8 out: no multi-byte character is split.
    if (SanitizeUtf8(format) == format && SanitizeUtf8(out) != out) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view format(reinterpret_cast<const char*>(data), size);
    const FormatArg args[] = {3,
                              -2.5,
                              "ab",
                              nullptr,
                              true,
                              0.1f,
                              std::numeric_limits<int64_t>::min(),
                              std::nan(""),
                              1e300,
                              std::numeric_limits<uint64_t>::max(),
                              5e-324,
                              "\xC3\xA9\xF0\x9F\x98\x80"};
    Check(format, [&] { return Format(format, args); });
    // Format writes the common form on a quick path of its own: it must agree with the general
    // form, text and error alike.
    for (const size_t n : {size_t{1}, size_t{3}, std::size(args)}) {
        const std::span<const FormatArg> some(args, n);
        std::string quick, general;
        bool quickFailed = false, generalFailed = false;
        try {
            quick = Format(format, some);
        } catch (const FormatError&) {
            quickFailed = true;
        }
        try {
            AppendFormat(general, format, some);
        } catch (const FormatError&) {
            generalFailed = true;
        }
        if (quickFailed != generalFailed || (!quickFailed && quick != general)) std::abort();
    }
    Check(format, [&] { return FormatNumber(-1234.5678, format); });
    Check(format, [&] { return FormatNumber(1.7976931348623157e308, format); });
    Check(format, [&] { return FormatNumber(0.0f, format); });
    Check(format, [&] { return FormatNumber(std::numeric_limits<int32_t>::min(), format); });
    Check(format, [&] { return FormatNumber(uint64_t{1000}, format); });
    return 0;
}
