// Runs a string of edits on a StringBuilder and on a plain sequence of UTF-16 units side by side:
// appends of (possibly ill-formed) UTF-8, single units (lone surrogates among them), inserts,
// removes, unit writes, replaces and searches. After every edit the two must hold the same units,
// and the builder's text must be the units written as UTF-8 (lone surrogates as U+FFFD).

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/text/Utf.h"
#include "src/base/strings/StringBuilder.h"
#include "src/base/strings/StringBuilderExtension.h"

namespace {

// Reads the fuzz input through one shared cursor, m_pos, so the order of the calls decides what
// each byte means. An added or dropped read changes how the rest of a saved input plays out.
class Input {
public:
    Input(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool Empty() const { return m_pos >= m_size; }
    // Past the end it yields 0 instead of failing, so an edit whose operands are cut short still
    // runs, on zeros.
    uint8_t Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    // The first byte read picks the length wanted, from 0 to max: with max 8, a byte of 20 asks
    // for 20 % 9 = 2 bytes.
    std::string Bytes(size_t max) {
        const size_t n = std::min<size_t>(Byte() % (max + 1), m_size - std::min(m_pos, m_size));
        std::string s(reinterpret_cast<const char*>(m_data + m_pos), n);
        m_pos += n;
        return s;
    }
    // Bytes below 200 pick from the table, so 25 gives entry 5, 0xD83D. From 200 up the byte is
    // the high half of the unit and the next byte the low half, which spans 0xC800 to 0xFFFF and
    // so every surrogate.
    char16_t Unit() {
        static constexpr char16_t kUnits[] = {u'a', u'{', u'-', 0xE9, 0x4E2D, 0xD83D, 0xDE00, 0xDBFF, 0xDC00, 0xFFFD};
        const uint8_t b = Byte();
        if (b < 200) return kUnits[b % std::size(kUnits)];
        return static_cast<char16_t>((b << 8) | Byte());
    }
    // The result runs from 0 to size inclusive, so it can be an insert position at the very end. A
    // size of 0 consumes no byte.
    int32_t Index(int32_t size) { return size == 0 ? 0 : static_cast<int32_t>(Byte() % (size + 1)); }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// Replacing in the model as the toolkit does: search on after each inserted text.
void ModelReplace(std::u16string& m, std::u16string_view oldValue, std::u16string_view newValue) {
    // An empty oldValue would match at copied without moving it on, and the loop below would never
    // end.
    if (m.empty() || oldValue.empty()) return;
    std::u16string out;
    size_t copied = 0;
    // The search stays on the untouched m while out is built, so matches never overlap: replacing
    // "aa" by "a" in "aaa" gives "aa", one replacement plus the last unit.
    for (size_t at = m.find(oldValue); at != std::u16string::npos; at = m.find(oldValue, copied)) {
        out.append(m, copied, at - copied).append(newValue);
        copied = at + oldValue.size();
    }
    m = out.append(m, copied);
}

void Check(const StringBuilder& sb, const std::u16string& m) {
    if (sb.Length() != static_cast<int32_t>(m.size())) abort();
    if (sb.Chars() != m) abort();
    const std::string text = Engine::Text::Utf16ToUtf8(m);
    if (sb.ToString() != text) abort();
    // Only an ASCII unit takes a single byte in UTF-8 and other text needs more bytes than units,
    // so equal sizes mean pure ASCII. An empty text counts as ASCII.
    if (sb.IsAscii() != (sb.Utf8().size() == m.size())) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in(data, size);
    StringBuilder sb(static_cast<int32_t>(in.Byte() % 8));
    std::u16string m;
    using X = StringBuilderExtension;
    while (!in.Empty()) {
        const int32_t n = sb.Length();
        const int op = in.Byte() % 14;
        switch (op) {
            case 0: {
                const std::string utf8 = in.Bytes(8);
                sb.AppendUtf8(utf8);
                m += Engine::Text::Utf8ToUtf16(utf8);
                break;
            }
            case 1: {
                const char16_t u = in.Unit();
                // Two appends can build a pair: 0xD83D and then 0xDE00 must come out of ToString
                // as one four-byte character.
                sb.Append(u);
                m.push_back(u);
                break;
            }
            case 2: {
                const int32_t at = in.Index(n);
                const std::u16string units{in.Unit(), in.Unit()};
                sb.Insert(at, units);
                m.insert(static_cast<size_t>(at), units);
                break;
            }
            case 3: {
                const int32_t at = in.Index(n);
                const int32_t count = in.Index(n - at);
                sb.Remove(at, count);
                m.erase(static_cast<size_t>(at), static_cast<size_t>(count));
                break;
            }
            case 4: {
                // An empty text has no unit to write, and Index(-1) would take a remainder by
                // zero.
                if (n == 0) break;
                const int32_t at = in.Index(n - 1);
                const char16_t u = in.Unit();
                sb.SetChar(at, u);
                m[static_cast<size_t>(at)] = u;
                break;
            }
            case 5: {
                const std::string oldValue = in.Bytes(3), newValue = in.Bytes(3);
                X::ReplaceNoGC(sb, oldValue, newValue);
                ModelReplace(m, Engine::Text::Utf8ToUtf16(oldValue), Engine::Text::Utf8ToUtf16(newValue));
                break;
            }
            case 6: {
                const std::u16string oldValue{in.Unit()}, newValue{in.Unit(), in.Unit()};
                // The model replaces everywhere, so a count of -1 has to reach the end of the
                // text. Matching is by unit, so 0xD83D also matches the first half of a pair.
                X::ReplaceUnits(sb, oldValue, newValue, 0, -1);
                ModelReplace(m, oldValue, newValue);
                break;
            }
            case 7: {
                const char16_t u = in.Unit();
                const int32_t at = in.Index(n);
                X::InsertNoGC(sb, u, at);
                m.insert(m.begin() + at, u);
                break;
            }
            case 8: {
                // The builder is its own source here, so the append must take the text as it was
                // before growing: "ab" becomes "abab".
                X::AppendStringBuilderNoGC(sb, &sb);
                m += std::u16string(m);
                break;
            }
            case 9: {
                const int32_t at = in.Index(n);
                const int32_t count = in.Index(n - at);
                if (sb.ToString(at, count) !=
                    Engine::Text::Utf16ToUtf8(std::u16string_view(m).substr(static_cast<size_t>(at), count)))
                    abort();
                const char16_t u = in.Unit();
                const size_t found = m.find(u, static_cast<size_t>(at));
                if (X::IndexOf(sb, u, at, false) != (found == std::u16string::npos ? -1 : static_cast<int32_t>(found)))
                    abort();
                // Here at may equal n, one past the last unit, so the read steps back to n - 1.
                if (n > 0 && sb[at == n ? n - 1 : at] != m[static_cast<size_t>(at == n ? n - 1 : at)]) abort();
                break;
            }
            case 10: {
                // Formatting: the same as replacing "{j}" by argument j, in argument order.
                const std::string format = in.Bytes(12);
                const std::string texts[2] = {in.Bytes(3), in.Bytes(3)};
                const int32_t number = static_cast<int8_t>(in.Byte());
                const uint8_t shape = in.Byte();
                // An even shape passes a null argument, for which the model leaves "{0}" in place.
                const Engine::Text::FormatArg first =
                    shape & 1 ? Engine::Text::FormatArg(texts[0]) : Engine::Text::FormatArg(nullptr);
                X::AppendFormatNoGC(sb, format, first, number, texts[1]);
                // The model starts again from the format, so the call is held to dropping the
                // builder's earlier text.
                m = Engine::Text::Utf8ToUtf16(format);
                const std::u16string args[3] = {Engine::Text::Utf8ToUtf16(texts[0]),
                                                Engine::Text::Utf8ToUtf16(std::to_string(number)),
                                                Engine::Text::Utf8ToUtf16(texts[1])};
                // Later arguments are also replaced inside earlier ones: format "{0}" with text
                // "{1}" and number 5 becomes "{1}" and then "5".
                for (int j = 0; j < 3; ++j)
                    if (j != 0 || (shape & 1))
                        ModelReplace(m, Engine::Text::Utf8ToUtf16("{" + std::to_string(j) + "}"), args[j]);
                break;
            }
            case 11:
            case 12: {
                // A text, or the builder itself, put in whole or its first units.
                const std::string text = in.Bytes(6);
                const int32_t at = in.Index(n);
                const int32_t count = static_cast<int32_t>(in.Byte() % 5) - 1;
                // Copied before the insert, so op 12 takes the old text: "abc" with at 1 and count
                // 2 becomes "aabbc".
                std::u16string from = op == 11 ? Engine::Text::Utf8ToUtf16(text) : m;
                if (op == 11)
                    X::InsertNoGC(sb, text, at, count);
                else
                    X::InsertNoGC(sb, &sb, at, count);
                // Asking for more units than the source has must leave the builder unchanged. A
                // count of -1 takes the whole source.
                if (count >= 0 && from.size() < static_cast<size_t>(count)) break;
                if (count >= 0) from.resize(static_cast<size_t>(count));
                m.insert(static_cast<size_t>(at), from);
                break;
            }
            case 13: {
                // The window form: replacing stops at the first occurrence ending past the window,
                // whose end stays put while the replacements move the text.
                const std::string oldValue = in.Bytes(2), newValue = in.Bytes(3);
                const int32_t at = in.Index(n);
                const int32_t count = in.Index(n - at);
                X::ReplaceNoGC(sb, oldValue, newValue, at, count);
                const std::u16string o = Engine::Text::Utf8ToUtf16(oldValue), r = Engine::Text::Utf8ToUtf16(newValue);
                if (m.empty() || o.empty() || count == 0) break;
                // Replacing "a" by "bb" in "aaaa" with at 0 and count 2 gives "bbaaa", as the next
                // match now ends at 3, past 2. With an empty newValue the later text slides into
                // the window and all four units go.
                for (size_t pos = static_cast<size_t>(at);;) {
                    const size_t found = m.find(o, pos);
                    if (found == std::u16string::npos || found + o.size() > static_cast<size_t>(at + count)) break;
                    m.replace(found, o.size(), r);
                    pos = found + r.size();
                }
                break;
            }
        }
        Check(sb, m);
        if (m.size() > 1024) return 0;  // replaces and self-appends can double the text
    }
    return 0;
}
