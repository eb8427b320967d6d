/*
 * A slice is a window from _start to _end over a shared UTF-16 string or a live StringBuilder, so
 * cutting, trimming and splitting copy the handle and move the two positions instead of copying
 * text. Both positions count from the start of the source, while most methods take and return
 * positions within the slice. Content is read through CheckedSource, directly or by way of View,
 * because a builder may have become shorter since the slice was made. Split results can be put in
 * lists recycled through a main-thread ring.
 */
#include "src/base/strings/StringSlice.h"

#include <fmt/format.h>

#include "engine/core/MainThread.h"

#include "engine/text/NumberParse.h"
#include "src/base/stream/StreamExceptions.h"
#include "src/base/strings/Utf16Temp.h"

// Idle lists fill s_ListPoolCount slots from s_ListPoolHead onward, wrapping at the end; the other
// slots are null.
std::shared_ptr<StringSlice::SliceList> StringSlice::ListSlicePool[StringSlice::kListPoolSize];
int StringSlice::s_ListPoolHead = 0;
int StringSlice::s_ListPoolCount = 0;

namespace {

[[noreturn]] void OutOfRange(const std::string& message) {
    throw Quarn::ArgumentOutOfRangeException(message);
}

void CheckBounds(int32_t start, int32_t end, size_t size) {
    // The first two tests prove end is not negative before it is cast to an unsigned size. An end
    // equal to the size is allowed, so 0..0 fits an empty source.
    if (start < 0 || end < start || static_cast<size_t>(end) > size)
        OutOfRange(fmt::format("StringSlice: range {}..{} lies outside a source of {} units", start, end, size));
}

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

std::shared_ptr<const std::u16string> Share(NullableText str) {
    // Null and empty texts both become a null pointer, which Source reads as an empty view, so
    // neither allocates.
    if (!str || str->empty()) return nullptr;
    auto units = std::make_shared<std::u16string>();
    Utf16Temp::AppendUtf16(*units, *str);
    return units;
}

}  // namespace

// Source() is called while the members are being set up, so _str and _sb must be declared before
// _end.
StringSlice::StringSlice(NullableText str) : _str(Share(str)), _end(static_cast<int32_t>(Source().size())) {}

// The range counts UTF-16 units of the converted text, not bytes of the text passed in.
StringSlice::StringSlice(NullableText str, int32_t start, int32_t end) : _str(Share(str)), _start(start), _end(end) {
    CheckBounds(start, end, Source().size());
}

StringSlice::StringSlice(std::shared_ptr<const std::u16string> str)
    : _str(std::move(str)), _end(static_cast<int32_t>(Source().size())) {}

StringSlice::StringSlice(std::shared_ptr<const std::u16string> str, int32_t start, int32_t end)
    : _str(std::move(str)), _start(start), _end(end) {
    CheckBounds(start, end, Source().size());
}

// The builder is shared, not copied, so later edits show through the slice, but _end stays at the
// length found here.
StringSlice::StringSlice(std::shared_ptr<const StringBuilder> sb)
    : _sb(std::move(sb)), _end(static_cast<int32_t>(Source().size())) {}

StringSlice::StringSlice(std::shared_ptr<const StringBuilder> sb, int32_t start, int32_t end)
    : _sb(std::move(sb)), _start(start), _end(end) {
    CheckBounds(start, end, Source().size());
}

std::u16string_view StringSlice::Source() const {
    if (_sb) return _sb->Chars();
    if (_str) return *_str;
    return {};
}

std::u16string_view StringSlice::CheckedSource() const {
    const std::u16string_view src = Source();
    // Testing _end is enough because _start never exceeds it. A builder that has grown passes and
    // the window stays where it was.
    if (static_cast<size_t>(_end) > src.size())
        OutOfRange(
            fmt::format("StringSlice: range {}..{} lies outside its builder, now {} units", _start, _end, src.size()));
    return src;
}

std::u16string_view StringSlice::View() const {
    return CheckedSource().substr(static_cast<size_t>(_start), static_cast<size_t>(Length()));
}

char16_t StringSlice::operator[](int32_t i) const {
    if (i < 0 || i >= Length()) OutOfRange(fmt::format("StringSlice[{}]: the slice has {} units", i, Length()));
    return CheckedSource()[static_cast<size_t>(_start + i)];
}

StringSlice StringSlice::Substring(int32_t start, int32_t length) const {
    // Comparing length with what remains avoids start + length, which could overflow for a huge
    // length. The test of start before it keeps that remainder from being negative.
    if (start < 0 || length < 0 || start > Length() || length > Length() - start)
        OutOfRange(
            fmt::format("StringSlice.Substring: {}+{} lies outside a slice of {} units", start, length, Length()));
    StringSlice s = *this;
    // Slice positions turn into source positions here: on a slice 5..15, Substring(2, 3) covers
    // 7..10.
    s._start = _start + start;
    s._end = s._start + length;
    return s;
}

StringSlice StringSlice::Substring(int32_t start) const {
    if (start < 0 || start > Length())
        OutOfRange(fmt::format("StringSlice.Substring: {} lies outside a slice of {} units", start, Length()));
    return Substring(start, Length() - start);
}

int32_t StringSlice::IndexOf(char16_t c) const {
    const int32_t at = IndexOf2(c);
    return at < 0 ? -1 : at - _start;
}

// The result is a position in the source, which the number readers need; IndexOf turns it into a
// slice position. On a slice 5..15 with a hit at 7, this gives 7 and IndexOf gives 2.
int32_t StringSlice::IndexOf2(char16_t c) const {
    const std::u16string_view src = CheckedSource();
    for (int32_t i = _start; i < _end; ++i)
        if (src[static_cast<size_t>(i)] == c) return i;
    return -1;
}

int32_t StringSlice::IndexOfAny(std::u16string_view options) const {
    const std::u16string_view v = View();
    const size_t at = v.find_first_of(options);
    return at == std::u16string_view::npos ? -1 : static_cast<int32_t>(at);
}

// Null is never found, but an empty text is found at 0.
int32_t StringSlice::IndexOf(NullableText str) const {
    if (!str) return -1;
    Utf16Temp units(*str);
    const size_t at = View().find(units.View());
    return at == std::u16string_view::npos ? -1 : static_cast<int32_t>(at);
}

int32_t StringSlice::IndexOf(const StringSlice& str) const {
    const size_t at = View().find(str.View());
    return at == std::u16string_view::npos ? -1 : static_cast<int32_t>(at);
}

// Here loc counts from the start of the source, not of the slice, and the match may run past the
// slice's end. A null or empty text matches at each valid loc, including the source's very end.
bool StringSlice::OccursAt(NullableText expected, int32_t loc) const {
    Utf16Temp units(Utf16Temp::OrEmpty(expected));
    const std::u16string_view src = CheckedSource();
    if (loc < 0 || static_cast<size_t>(loc) > src.size())
        OutOfRange(fmt::format("StringSlice.OccursAt: {} lies outside a source of {} units", loc, src.size()));
    return src.substr(static_cast<size_t>(loc)).starts_with(units.View());
}

bool StringSlice::OccursAt(const StringSlice& expected, int32_t loc) const {
    const std::u16string_view src = CheckedSource();
    if (loc < 0 || static_cast<size_t>(loc) > src.size())
        OutOfRange(fmt::format("StringSlice.OccursAt: {} lies outside a source of {} units", loc, src.size()));
    return src.substr(static_cast<size_t>(loc)).starts_with(expected.View());
}

bool StringSlice::StartsWith(NullableText expected) const {
    Utf16Temp units(Utf16Temp::OrEmpty(expected));
    return View().starts_with(units.View());
}

bool StringSlice::StartsWith(const StringSlice& expected) const {
    return View().starts_with(expected.View());
}

StringSlice StringSlice::TrimStart() const {
    const std::u16string_view v = View();
    size_t i = 0;
    while (i < v.size() && Engine::Text::IsWhiteSpace(v[i])) ++i;
    // When only white space is left, the result is a fresh empty slice that holds no source.
    if (i == v.size()) return StringSlice();
    StringSlice s = *this;
    s._start += static_cast<int32_t>(i);
    return s;
}

// Empty pieces between separators are kept but an empty one at the end is not: "a,,b," gives "a",
// "" and "b".
std::vector<StringSlice> StringSlice::Split(char16_t separator, int32_t max) const {
    std::vector<StringSlice> pieces;
    const std::u16string_view src = CheckedSource();
    int32_t pieceStart = _start;
    for (int32_t i = _start; i < _end; ++i) {
        if (src[static_cast<size_t>(i)] != separator) continue;
        StringSlice s = *this;
        s._start = pieceStart;
        s._end = i;
        pieces.push_back(s);
        pieceStart = i + 1;
        // Stopping one piece early leaves the uncut rest for the last piece: with max 3, "a,b,c,d"
        // gives "a", "b" and "c,d".
        if (static_cast<int64_t>(pieces.size()) >= int64_t{max} - 1) break;
    }
    if (pieceStart < _end) {
        StringSlice s = *this;
        s._start = pieceStart;
        pieces.push_back(s);
    }
    return pieces;
}

// This cuts as Split does but into a pooled list, which the caller hands back with DelSliceList.
// It must run on the main thread because of that pool.
std::shared_ptr<StringSlice::SliceList> StringSlice::SplitPoolList(char16_t separator, int32_t max) const {
    std::shared_ptr<SliceList> pieces = PoolSliceList();
    const std::u16string_view src = CheckedSource();
    int32_t pieceStart = _start;
    for (int32_t i = _start; i < _end; ++i) {
        if (src[static_cast<size_t>(i)] != separator) continue;
        StringSlice s = *this;
        s._start = pieceStart;
        s._end = i;
        pieces->push_back(s);
        pieceStart = i + 1;
        // A max of 0 or less sets no limit here, whereas in Split it ends the cutting at the first
        // separator.
        if (max > 0 && static_cast<int64_t>(pieces->size()) >= int64_t{max} - 1) break;
    }
    if (pieceStart < _end) {
        StringSlice s = *this;
        s._start = pieceStart;
        pieces->push_back(s);
    }
    return pieces;
}

std::shared_ptr<StringSlice::SliceList> StringSlice::PoolSliceList() {
    Engine::AssertMainThread();
    if (s_ListPoolCount == 0) return std::make_shared<SliceList>();
    std::shared_ptr<SliceList> list = std::move(ListSlicePool[s_ListPoolHead]);
    s_ListPoolHead = (s_ListPoolHead + 1) % kListPoolSize;
    --s_ListPoolCount;
    // The list needs no clearing, since DelSliceList empties each one before storing it.
    return list;
}

void StringSlice::DelSliceList(std::shared_ptr<SliceList>& listslice) {
    if (!listslice) return;
    Engine::AssertMainThread();
    if (s_ListPoolCount < kListPoolSize) {
        listslice->clear();  // drops the pieces' hold on their sources, keeps the storage
        ListSlicePool[(s_ListPoolHead + s_ListPoolCount) % kListPoolSize] = std::move(listslice);
        ++s_ListPoolCount;
    }
    // When the ring is full, this releases the caller's hold on the list instead of pooling it.
    listslice = nullptr;
}

bool StringSlice::Equals(const StringSlice& other) const {
    return View() == other.View();
}

bool StringSlice::Equals(NullableText other) const {
    Utf16Temp units(Utf16Temp::OrEmpty(other));
    return View() == units.View();
}

int32_t StringSlice::GetHashCode() const {
    uint32_t h = 0;
    // Only the units enter the hash, so equal slices of different sources agree: "ab" gives (97 *
    // 31 + 98) * 31 = 96255. Unsigned arithmetic makes the wrap on long texts well defined.
    for (char16_t c : View()) h = (h + c) * 31u;
    return static_cast<int32_t>(h);
}

std::string StringSlice::ToString() const {
    std::string out;
    Utf16Temp::AppendUtf8(out, View());
    return out;
}

int32_t StringSlice::Compare(const StringSlice& a, const StringSlice& b) {
    const std::u16string_view x = a.View(), y = b.View();
    const size_t n = std::min(x.size(), y.size());
    // The first differing units decide by their numeric value, so "a" against "z" gives -25 and
    // callers should rely only on the sign. A slice that is a prefix of the other sorts first.
    for (size_t i = 0; i < n; ++i)
        if (x[i] != y[i]) return int32_t{x[i]} - int32_t{y[i]};
    return x.size() < y.size() ? -1 : (x.size() == y.size() ? 0 : 1);
}

// The last run of digits before the first ".", summed from the right in wrapping arithmetic.
template <class U>
U StringSlice::ReadInteger(bool& negative) const {
    // Reading from the right means the first non-digit ends the number, and only a "-" there sets
    // the sign. So "-12.7" gives 12 and negative, "ab34" gives 34, and a slice without digits
    // before the point gives 0.
    const std::u16string_view src = CheckedSource();
    int32_t stop = IndexOf2(u'.');
    if (stop < 0) stop = _end;
    U sum = 0, power = 1;
    negative = false;
    for (int32_t i = stop - 1; i >= _start; --i) {
        const char16_t c = src[static_cast<size_t>(i)];
        if (!IsDigit(c)) {
            negative = c == u'-';
            break;
        }
        sum += static_cast<U>(c - u'0') * power;
        power *= 10;
    }
    return sum;
}

int32_t StringSlice::ToInt32() const {
    bool negative;
    const uint32_t sum = ReadInteger<uint32_t>(negative);
    // Negating before the cast stays in unsigned arithmetic, so "-2147483648" comes out as the
    // smallest int32_t without signed overflow.
    return static_cast<int32_t>(negative ? 0u - sum : sum);
}

int64_t StringSlice::ToInt64() const {
    bool negative;
    const uint64_t sum = ReadInteger<uint64_t>(negative);
    return static_cast<int64_t>(negative ? uint64_t{0} - sum : sum);
}

uint64_t StringSlice::ToUInt64() const {
    bool negative;
    const uint64_t sum = ReadInteger<uint64_t>(negative);
    // A negative number has no unsigned form and reads as 0.
    return negative ? 0 : sum;
}

double StringSlice::ToDouble() const {
    const std::u16string_view src = CheckedSource();
    int32_t stop = IndexOf2(u'.');
    double sum = 0;
    if (stop >= 0) {
        // The fraction first, digit by digit after the point, up to the slice's end.
        double scale = 1;
        for (int32_t i = stop + 1; i < _end && IsDigit(src[static_cast<size_t>(i)]); ++i) {
            scale *= 10;
            // Each digit is divided by its own power of ten, so "3.25" adds 2/10 and then 5/100;
            // the first non-digit ends the fraction.
            sum += (src[static_cast<size_t>(i)] - u'0') / scale;
        }
    } else {
        stop = _end;
    }
    // Then the integer part, from the right, into the same sum.
    double power = 1;
    for (int32_t i = stop - 1; i >= _start; --i) {
        const char16_t c = src[static_cast<size_t>(i)];
        if (!IsDigit(c)) {
            // The sign is met last, when sum already holds both parts, so "-12.5" collects 0.5,
            // 2.5 and 12.5 before it turns negative.
            if (c == u'-') sum = -sum;
            break;
        }
        sum += (c - u'0') * power;
        power *= 10;
    }
    return sum;
}
