// UTF-8 well-formedness 32 bytes a step with AVX2 (x86-64 only, chosen at run time).
//
// Each byte is classified by three table look-ups, on the high nibble of the byte before it, the
// low nibble of the byte before it, and its own high nibble; the three results are ANDed, and a
// bit left set names an error that the byte pair shows (a lead without its continuation, a
// continuation without a lead, an overlong form, a surrogate, a value past U+10FFFF). The third
// and fourth bytes of longer sequences are checked apart: a byte two after a three- or four-byte
// lead, or three after a four-byte lead, must be a continuation. A block of plain ASCII only needs
// the block before it to end on a whole sequence. The end is checked by one more block, zero
// padded, after the last whole one.

#include "engine/text/Utf8Wide.h"

#include <cstdint>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define ENGINE_TEXT_WIDE_UTF8 1
#endif

namespace Engine::Text::Detail {

#ifdef ENGINE_TEXT_WIDE_UTF8

namespace {

// Error bits of a byte pair (byte 1 is the earlier byte).
constexpr uint8_t kTooShort = 1 << 0;      // a lead or ASCII, then a lead or ASCII where a continuation is due
constexpr uint8_t kTooLong = 1 << 1;       // ASCII, then a continuation
constexpr uint8_t kOverlong3 = 1 << 2;     // E0 then 80..9F
constexpr uint8_t kTooLarge = 1 << 3;      // F4 then 90..BF, or F5..FF
constexpr uint8_t kSurrogate = 1 << 4;     // ED then A0..BF
constexpr uint8_t kOverlong2 = 1 << 5;     // C0 or C1
constexpr uint8_t kTooLarge1000 = 1 << 6;  // F5..FF then 80..8F
constexpr uint8_t kOverlong4 = 1 << 6;     // F0 then 80..8F
constexpr uint8_t kTwoConts = 1 << 7;      // two continuations (an error unless the second is a third or fourth byte)
constexpr uint8_t kCarry = kTooShort | kTooLong | kTwoConts;

#define ENGINE_TEXT_TABLE16(a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p)                                    \
    _mm256_setr_epi8(char(a), char(b), char(c), char(d), char(e), char(f), char(g), char(h), char(i), char(j), \
                     char(k), char(l), char(m), char(n), char(o), char(p), char(a), char(b), char(c), char(d), \
                     char(e), char(f), char(g), char(h), char(i), char(j), char(k), char(l), char(m), char(n), \
                     char(o), char(p))

template <int N>
__attribute__((target("avx2"))) inline __m256i Before(__m256i input, __m256i previous) {
    // The block's bytes moved up by N, the last N bytes of the previous block in front.
    return _mm256_alignr_epi8(input, _mm256_permute2x128_si256(previous, input, 0x21), 16 - N);
}

__attribute__((target("avx2"))) inline __m256i HighNibbles(__m256i v) {
    return _mm256_and_si256(_mm256_srli_epi16(v, 4), _mm256_set1_epi8(0x0F));
}

__attribute__((target("avx2"))) inline __m256i BlockErrors(__m256i input, __m256i previous) {
    const __m256i prev1 = Before<1>(input, previous);
    const __m256i byte1High = _mm256_shuffle_epi8(
        ENGINE_TEXT_TABLE16(kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTwoConts,
                            kTwoConts, kTwoConts, kTwoConts, kTooShort | kOverlong2, kTooShort,
                            kTooShort | kOverlong3 | kSurrogate, kTooShort | kTooLarge | kTooLarge1000 | kOverlong4),
        HighNibbles(prev1));
    constexpr uint8_t kLarge = kCarry | kTooLarge | kTooLarge1000;
    const __m256i byte1Low =
        _mm256_shuffle_epi8(ENGINE_TEXT_TABLE16(kCarry | kOverlong3 | kOverlong2 | kOverlong4, kCarry | kOverlong2,
                                                kCarry, kCarry, kCarry | kTooLarge, kLarge, kLarge, kLarge, kLarge,
                                                kLarge, kLarge, kLarge, kLarge, kLarge | kSurrogate, kLarge, kLarge),
                            _mm256_and_si256(prev1, _mm256_set1_epi8(0x0F)));
    constexpr uint8_t kCont = kTooLong | kOverlong2 | kTwoConts;
    const __m256i byte2High = _mm256_shuffle_epi8(
        ENGINE_TEXT_TABLE16(kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort,
                            kCont | kOverlong3 | kTooLarge1000 | kOverlong4, kCont | kOverlong3 | kTooLarge,
                            kCont | kSurrogate | kTooLarge, kCont | kSurrogate | kTooLarge, kTooShort, kTooShort,
                            kTooShort, kTooShort),
        HighNibbles(input));
    const __m256i special = _mm256_and_si256(_mm256_and_si256(byte1High, byte1Low), byte2High);

    // Third and fourth bytes: two after an E0..FF lead, three after an F0..FF lead.
    const __m256i third = _mm256_subs_epu8(Before<2>(input, previous), _mm256_set1_epi8(char(0xE0 - 0x80)));
    const __m256i fourth = _mm256_subs_epu8(Before<3>(input, previous), _mm256_set1_epi8(char(0xF0 - 0x80)));
    const __m256i mustContinue = _mm256_and_si256(_mm256_or_si256(third, fourth), _mm256_set1_epi8(char(0x80)));
    return _mm256_xor_si256(mustContinue, special);
}

// Non-zero where the block ends inside a sequence (a lead in its last one, two or three bytes).
__attribute__((target("avx2"))) inline __m256i EndsInside(__m256i input) {
    const __m256i limits = _mm256_setr_epi8(
        char(0xFF), char(0xFF), char(0xFF), char(0xFF), char(0xFF), char(0xFF), char(0xFF), char(0xFF), char(0xFF),
        char(0xFF), char(0xFF), char(0xFF), char(0xFF), char(0xFF), char(0xFF), char(0xFF), char(0xFF), char(0xFF),
        char(0xFF), char(0xFF), char(0xFF), char(0xFF), char(0xFF), char(0xFF), char(0xFF), char(0xFF), char(0xFF),
        char(0xFF), char(0xFF), char(0xF0 - 1), char(0xE0 - 1), char(0xC0 - 1));
    return _mm256_subs_epu8(input, limits);
}

#undef ENGINE_TEXT_TABLE16

}  // namespace

bool HasWideUtf8Check() {
    return __builtin_cpu_supports("avx2");
}

__attribute__((target("avx2"))) bool IsWellFormedUtf8Wide(std::string_view s) {
    const auto* p = reinterpret_cast<const uint8_t*>(s.data());
    const size_t n = s.size();
    __m256i errors = _mm256_setzero_si256();
    __m256i previous = _mm256_setzero_si256();
    __m256i previousEndsInside = _mm256_setzero_si256();
    size_t pos = 0;
    for (; pos + 32 <= n; pos += 32) {
        const __m256i input = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + pos));
        if (_mm256_movemask_epi8(input) == 0) {
            errors = _mm256_or_si256(errors, previousEndsInside);
            previousEndsInside = _mm256_setzero_si256();
        } else {
            errors = _mm256_or_si256(errors, BlockErrors(input, previous));
            previousEndsInside = EndsInside(input);
        }
        previous = input;
        if ((pos & 0x7FF) == 0x7E0 && !_mm256_testz_si256(errors, errors)) return false;  // every 2 KiB
    }
    alignas(32) uint8_t tail[32] = {};
    if (pos < n) std::memcpy(tail, p + pos, n - pos);
    errors = _mm256_or_si256(errors, BlockErrors(_mm256_load_si256(reinterpret_cast<const __m256i*>(tail)), previous));
    return _mm256_testz_si256(errors, errors) != 0;
}

#else

bool HasWideUtf8Check() {
    return false;
}
bool IsWellFormedUtf8Wide(std::string_view) {
    return false;
}

#endif

}  // namespace Engine::Text::Detail
