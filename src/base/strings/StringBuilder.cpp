/*
 * Edits a text addressed in UTF-16 units while storing it as generalized UTF-8, in which a
 * surrogate pair takes one 4-byte sequence and a lone surrogate 3 bytes of its own. Edits turn a
 * unit index into a byte offset, split a pair the index cuts through, change the bytes, and then
 * join halves that have become neighbours. The byte storage, the unit count and a cached UTF-16
 * copy must stay in step, so edits update the count and mark the cache stale. Reading out as UTF-8
 * replaces lone surrogates with U+FFFD.
 */
#include "src/base/strings/StringBuilder.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/text/Utf.h"
#include "src/base/stream/StreamExceptions.h"

namespace {

constexpr int32_t kMinCapacity = 7;
// One unit needs at most 3 bytes, since a 4-byte sequence stands for two units. Splitting a pair
// into 3 + 3 bytes therefore still fits the room reserved for its units.
constexpr size_t kMaxBytesPerUnit = 3;

void CheckRange(int32_t start, int32_t length, int32_t size, const char* what) {
    // Comparing length with size - start avoids the overflow that start + length could hit. An
    // empty range at start == size passes, which lets Insert accept the end of the text.
    if (start < 0 || length < 0 || start > size || length > size - start)
        throw Quarn::ArgumentOutOfRangeException(fmt::format(
            "StringBuilder.{}: range {}+{} lies outside the {} units of the text", what, start, length, size));
}

bool IsHigh(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLow(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

// Expects a lead byte: a continuation byte would be taken for a 2-byte lead, so walks must begin
// on a sequence boundary.
size_t SequenceLength(unsigned char lead) {
    return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

template <class Out>
void Put3(Out& out, char32_t c) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
}

template <class Out>
void Put4(Out& out, char32_t c) {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
}

// Needs a high and a low half in that order: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
// 0x1F600.
char32_t Pair(char16_t high, char16_t low) {
    return 0x10000 + ((char32_t{high} - 0xD800) << 10) + (char32_t{low} - 0xDC00);
}

// Appends units in the generalized form: pairs as one 4-byte sequence, lone surrogates as their own.
template <class Out>
void PutUnits(Out& out, std::u16string_view u) {
    for (size_t i = 0; i < u.size(); ++i) {
        const char16_t c = u[i];
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (IsHigh(c) && i + 1 < u.size() && IsLow(u[i + 1])) {
            Put4(out, Pair(c, u[i + 1]));
            // The low half was consumed with the high one, so it must not be written again.
            ++i;
        } else {
            // Takes the units from 0x800 up that form no pair, lone halves included.
            Put3(out, c);
        }
    }
}

// The code point of the sequence at p (a lone surrogate gives its unit).
char32_t DecodeAt(const unsigned char* p) {
    if (p[0] < 0x80) return p[0];
    if (p[0] < 0xE0) return (char32_t{p[0] & 0x1Fu} << 6) | (p[1] & 0x3Fu);
    if (p[0] < 0xF0) return (char32_t{p[0] & 0x0Fu} << 12) | (char32_t{p[1] & 0x3Fu} << 6) | (p[2] & 0x3Fu);
    return (char32_t{p[0] & 0x07u} << 18) | (char32_t{p[1] & 0x3Fu} << 12) | (char32_t{p[2] & 0x3Fu} << 6) |
           (p[3] & 0x3Fu);
}

bool IsSurrogateSequence(const unsigned char* p) {
    // The second byte tells surrogates from ordinary characters under the same lead: U+D55C is ED
    // 95 9C, U+D800 is ED A0 80.
    return p[0] == 0xED && p[1] >= 0xA0;
}

// Copies generalized UTF-8 as UTF-8: each lone surrogate becomes U+FFFD.
void PutReplacingSurrogates(std::string& out, std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    // Start of the run not copied yet; a run is copied when a surrogate ends it, and the last one
    // after the loop.
    size_t from = 0;
    for (size_t i = 0; i < bytes.size(); i += SequenceLength(p[i])) {
        if (!IsSurrogateSequence(p + i)) continue;
        out.append(bytes.substr(from, i - from));
        out.append("\xEF\xBF\xBD");
        from = i + 3;
    }
    out.append(bytes.substr(from));
}

}  // namespace

StringBuilder::StringBuilder(int32_t capacity) {
    if (capacity < 0)
        throw Quarn::ArgumentOutOfRangeException(fmt::format("StringBuilder: capacity {} is negative", capacity));
    m_Capacity = kMinCapacity;
    m_Bytes.reserve(kMinCapacity * kMaxBytesPerUnit);
    Reserve(capacity);
}

StringBuilder::StringBuilder(NullableText value, int32_t capacity) : StringBuilder(capacity) {
    Append(value);
}

void StringBuilder::Grow(int64_t units) {
    // Doubling in 64 bits cannot overflow before the clamp. With capacity 7, a need for 10 units
    // gives 14 units and 42 bytes.
    const int64_t grown = std::max(units, int64_t{m_Capacity} * 2);
    m_Capacity = static_cast<int32_t>(std::min<int64_t>(grown, INT32_MAX));
    m_Bytes.reserve(static_cast<size_t>(m_Capacity) * kMaxBytesPerUnit);
}

int32_t StringBuilder::EnsureCapacity(int32_t capacity) {
    if (capacity < 0)
        throw Quarn::ArgumentOutOfRangeException(fmt::format("StringBuilder.EnsureCapacity: {} is negative", capacity));
    Reserve(capacity);
    return Capacity();
}

// Walks from the start unless the text is ASCII, where units and bytes coincide. An index between
// the halves of a pair gives the pair's first byte with lowHalf set: in "a", U+1F600, "b", index 2
// gives byte 1 with lowHalf, and index 3 gives byte 5 without it.
StringBuilder::Place StringBuilder::Locate(int32_t index) const {
    if (IsAscii()) return {static_cast<size_t>(index), false};
    const auto* p = reinterpret_cast<const unsigned char*>(m_Bytes.data());
    size_t pos = 0;
    for (int32_t u = 0; u < index;) {
        if (p[pos] < 0xF0) {
            pos += SequenceLength(p[pos]);
            ++u;
        } else {
            if (u + 1 == index) return {pos, true};
            pos += 4;
            u += 2;
        }
    }
    return {pos, false};
}

// Makes the index a real byte boundary. A pair cut by it is rewritten as two 3-byte halves, so the
// text grows by 2 bytes while the unit count stays; the caller must join the seam again
// afterwards.
size_t StringBuilder::SplitAt(int32_t index) {
    const Place at = Locate(index);
    if (!at.lowHalf) return at.byte;
    const char32_t cp = DecodeAt(reinterpret_cast<const unsigned char*>(m_Bytes.data()) + at.byte) - 0x10000;
    std::string halves;
    Put3(halves, 0xD800 + (cp >> 10));
    Put3(halves, 0xDC00 + (cp & 0x3FF));
    m_Bytes.replace(at.byte, 4, halves);
    return at.byte + 3;
}

void StringBuilder::JoinAt(size_t byte) {
    if (byte < 3 || byte + 3 > m_Bytes.size()) return;
    const auto* p = reinterpret_cast<const unsigned char*>(m_Bytes.data());
    // 0xED is never a continuation byte, so a match 3 bytes back is a whole sequence. Second bytes
    // A0 to AF mark a high half, B0 to BF a low one.
    if (!(p[byte - 3] == 0xED && (p[byte - 2] & 0xF0) == 0xA0 && p[byte] == 0xED && (p[byte + 1] & 0xF0) == 0xB0))
        return;
    const char32_t cp = Pair(static_cast<char16_t>(DecodeAt(p + byte - 3)), static_cast<char16_t>(DecodeAt(p + byte)));
    std::string pair;
    Put4(pair, cp);
    m_Bytes.replace(byte - 3, 6, pair);
}

void StringBuilder::Splice(int32_t start, int32_t count, std::string_view bytes, int32_t units) {
    Reserve(int64_t{m_Units} - count + units);
    m_UnitsValid = false;
    const size_t from = SplitAt(start);
    // Located only after the first split, which may have moved the later bytes by 2. This split
    // lies beyond `from`, which stays valid.
    const size_t to = count == 0 ? from : SplitAt(start + count);
    m_Bytes.replace(from, to - from, bytes);
    m_Units += units - count;
    // The rear seam goes first, because joining shortens the text and would shift it if the front
    // were joined before. With nothing inserted both seams coincide, and the second call finds no
    // halves left to join.
    JoinAt(from + bytes.size());
    JoinAt(from);
}

char16_t StringBuilder::operator[](int32_t index) const {
    // A length of 1 rejects index == Length(), which a length of 0 would accept.
    CheckRange(index, 1, Length(), "this[]");
    const Place at = Locate(index);
    const auto* p = reinterpret_cast<const unsigned char*>(m_Bytes.data()) + at.byte;
    const char32_t cp = DecodeAt(p);
    if (cp < 0x10000) return static_cast<char16_t>(cp);
    return static_cast<char16_t>(at.lowHalf ? 0xDC00 + ((cp - 0x10000) & 0x3FF) : 0xD800 + ((cp - 0x10000) >> 10));
}

void StringBuilder::SetChar(int32_t index, char16_t value) {
    CheckRange(index, 1, Length(), "this[]");
    std::string one;  // at most 3 bytes: no allocation
    PutUnits(one, std::u16string_view(&value, 1));
    // Overwriting one half of a pair leaves the other as a lone surrogate, and writing a matching
    // half beside a lone one forms a pair.
    Splice(index, 1, one, 1);
}

void StringBuilder::AppendOtherUtf8(std::string_view utf8) {
    if (Engine::Text::IsWellFormedUtf8(utf8)) {
        AppendWellFormed(utf8, static_cast<int32_t>(Engine::Text::Utf16Length(utf8)));
        return;
    }
    // The cleaned copy is measured again, since the unit count must describe the bytes really
    // stored.
    const std::string clean = Engine::Text::SanitizeUtf8(utf8);
    AppendWellFormed(clean, static_cast<int32_t>(Engine::Text::Utf16Length(clean)));
}

StringBuilder& StringBuilder::Append(std::u16string_view units) {
    if (units.empty()) return *this;
    Reserve(int64_t{m_Units} + static_cast<int64_t>(units.size()));
    // Only the flag changes; the cached buffer keeps its contents, so units taken from Chars() can
    // still be read below.
    m_UnitsValid = false;
    const size_t end = m_Bytes.size();
    PutUnits(m_Bytes, units);
    m_Units += static_cast<int32_t>(units.size());
    // PutUnits pairs halves only within its input; a high half ending the old text and a low half
    // starting the new one meet here.
    JoinAt(end);
    return *this;
}

StringBuilder& StringBuilder::Append(char16_t unit) {
    return Append(std::u16string_view(&unit, 1));
}

StringBuilder& StringBuilder::Append(const StringBuilder& other) {
    const int32_t units = other.m_Units;
    if (units == 0) return *this;
    Reserve(int64_t{m_Units} + units);
    m_UnitsValid = false;
    const size_t end = m_Bytes.size();
    // The view of the other builder's bytes is taken after Reserve, so a builder appended to
    // itself is read from its current storage.
    m_Bytes.append(other.m_Bytes);
    m_Units += units;
    JoinAt(end);
    return *this;
}

StringBuilder& StringBuilder::Insert(int32_t index, std::u16string_view units) {
    CheckRange(index, 0, Length(), "Insert");
    if (index == Length()) return Append(units);
    if (units.empty()) return *this;
    // Written at the end first and moved into place, so the units may be this builder's own.
    Reserve(int64_t{m_Units} + static_cast<int64_t>(units.size()));
    m_UnitsValid = false;
    const size_t at = SplitAt(index);
    // Measured after the split, which may have added 2 bytes.
    const size_t end = m_Bytes.size();
    PutUnits(m_Bytes, units);
    // Swaps the old tail with the new bytes: inserting "bc" at 1 in "ad" first gives "adbc", then
    // "abcd".
    std::rotate(m_Bytes.begin() + static_cast<std::ptrdiff_t>(at), m_Bytes.begin() + static_cast<std::ptrdiff_t>(end),
                m_Bytes.end());
    m_Units += static_cast<int32_t>(units.size());
    JoinAt(at + (m_Bytes.size() - end));
    JoinAt(at);
    return *this;
}

StringBuilder& StringBuilder::Remove(int32_t startIndex, int32_t length) {
    CheckRange(startIndex, length, Length(), "Remove");
    // Removing what stood between a lone high and a lone low half makes them one pair. A zero
    // length leaves the cache valid.
    if (length > 0) Splice(startIndex, length, {}, 0);
    return *this;
}

// Edits join adjacent halves, so a surrogate still stored as 3 bytes is a lone one.
bool StringBuilder::HasLoneSurrogate() const {
    if (IsAscii()) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(m_Bytes.data());
    const size_t n = m_Bytes.size();
    // 0xED only ever leads a sequence; with a second byte of 0xA0 or more it is a surrogate.
    for (const void* hit = std::memchr(p, 0xED, n); hit;) {
        const size_t i = static_cast<size_t>(static_cast<const unsigned char*>(hit) - p);
        if (p[i + 1] >= 0xA0) return true;
        hit = std::memchr(p + i + 1, 0xED, n - i - 1);
    }
    return false;
}

std::u16string_view StringBuilder::Chars() const {
    if (m_UnitsValid) return m_UnitsView;
    // The loops write through a raw pointer, one unit or two per sequence, so m_Units must match
    // the bytes exactly.
    m_UnitsView.resize(static_cast<size_t>(m_Units));
    char16_t* out = m_UnitsView.data();
    const auto* p = reinterpret_cast<const unsigned char*>(m_Bytes.data());
    if (IsAscii()) {
        for (size_t i = 0; i < m_Bytes.size(); ++i) out[i] = p[i];
    } else {
        for (size_t i = 0; i < m_Bytes.size(); i += SequenceLength(p[i])) {
            const char32_t cp = DecodeAt(p + i);
            if (cp < 0x10000) {
                *out++ = static_cast<char16_t>(cp);
            } else {
                *out++ = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
                *out++ = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
            }
        }
    }
    m_UnitsValid = true;
    return m_UnitsView;
}

std::string StringBuilder::ToString() const {
    if (!HasLoneSurrogate()) return std::string(m_Bytes.view());
    std::string out;
    // The size is exact: a surrogate and U+FFFD both take 3 bytes.
    out.reserve(m_Bytes.size());
    PutReplacingSurrogates(out, m_Bytes);
    return out;
}

std::string StringBuilder::ToString(int32_t startIndex, int32_t length) const {
    CheckRange(startIndex, length, Length(), "ToString");
    if (length == 0) return {};
    if (IsAscii()) return m_Bytes.substr(static_cast<size_t>(startIndex), static_cast<size_t>(length));
    // A range that starts on a pair's low half, or ends after its high half, holds a lone half.
    const Place first = Locate(startIndex);
    const Place last = Locate(startIndex + length);
    std::string out;
    size_t from = first.byte;
    if (first.lowHalf) {
        // The range begins with the second half of a pair, so one mark replaces it and the copy
        // resumes after the pair's 4 bytes. For "a", U+1F600, "b", ToString(2, 2) gives U+FFFD and
        // "b".
        out.append("\xEF\xBF\xBD");
        from += 4;
    }
    if (last.byte > from) PutReplacingSurrogates(out, std::string_view(m_Bytes).substr(from, last.byte - from));
    // Here last.byte is the start of the cut pair, so the copy above stopped before it and its
    // high half becomes one mark.
    if (last.lowHalf) out.append("\xEF\xBF\xBD");
    return out;
}
