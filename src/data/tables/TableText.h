#pragma once
// A text field of a table row. A row read from a table body reads its texts in place, from the
// arena of texts its table keeps for the load (no allocation per text); a text that is written, or copied
// into another row, owns its own bytes from then on. Either way it reads as the same text.
//
//   row.AssetPath = "Assets/Download/P.prefab";   // now owns its text
//   std::string_view path = row.AssetPath;        // valid while the row is unchanged
//
// Lifetime: a text read in place is valid while the arena it reads is, which its table
// ties to the row's own storage (see DataTableDBModelBase.h): whoever holds the row holds them.
// A view taken from a text lives until that text is next written or the row goes.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include <fmt/core.h>

namespace Quarn {

class TableText {
public:
    TableText() = default;
    explicit TableText(std::string_view text) { Own(text); }
    explicit TableText(const std::string& text) { Own(text); }
    explicit TableText(const char* text) { Own(text); }
    TableText(const TableText& other) { Own(other.View()); }
    TableText(TableText&&) noexcept = default;
    TableText& operator=(const TableText& other) {
        if (this != &other) Own(other.View());
        return *this;
    }
    TableText& operator=(TableText&&) noexcept = default;
    TableText& operator=(std::string_view text) { return Own(text), *this; }
    TableText& operator=(const std::string& text) { return Own(text), *this; }
    TableText& operator=(const char* text) { return Own(text), *this; }

    // Reads the bytes of `kept` in place from now on; they must outlive the text (a table's rows,
    // whose texts are at most 65,535 bytes).
    void ReadInPlace(std::string_view kept) { m_Text = Bytes(kept.data(), Release::Of(kept.size(), false)); }
    void Clear() { m_Text.reset(); }

    std::string_view View() const { return {data(), size()}; }
    operator std::string_view() const { return View(); }
    operator std::string() const { return std::string(View()); }
    const char* data() const { return m_Text.get(); }
    size_t size() const { return m_Text ? m_Text.get_deleter().Size() : 0; }
    bool empty() const { return size() == 0; }

    friend bool operator==(const TableText& a, std::string_view b) { return a.View() == b; }
    friend bool operator==(const TableText& a, const std::string& b) { return a.View() == b; }
    friend bool operator==(const TableText& a, const char* b) { return a.View() == b; }
    friend bool operator==(const TableText& a, const TableText& b) { return a.View() == b.View(); }
    friend std::string operator+(const TableText& a, std::string_view b) { return std::string(a.View()).append(b); }
    friend std::string operator+(std::string_view a, const TableText& b) { return std::string(a).append(b.View()); }
    friend std::ostream& operator<<(std::ostream& os, const TableText& t) { return os << t.View(); }

private:
    // The text's length, and whether its bytes are its own (freed with it) or a table's, in one
    // word: the length in the low 32 bits, owned in bit 32. One word is written and read whole, so
    // a text made and then moved (as a row is made from its fields) reads back what was stored.
    struct Release {
        uint64_t word;  // no member initialisers: the deleter is value-initialised (zero) with the pointer
        static Release Of(size_t size, bool owned) { return {static_cast<uint32_t>(size) | uint64_t{owned} << 32}; }
        size_t Size() const { return static_cast<uint32_t>(word); }
        void operator()(const char* bytes) const noexcept {
            if (word >> 32) delete[] bytes;
        }
    };
    using Bytes = std::unique_ptr<const char[], Release>;

    void Own(std::string_view text) {
        if (text.empty()) return Clear();
        if (text.size() > UINT32_MAX) throw std::length_error("a table text longer than 4 GiB");
        auto own = std::make_unique_for_overwrite<char[]>(text.size());
        std::memcpy(own.get(), text.data(), text.size());
        m_Text = Bytes(own.release(), Release::Of(text.size(), true));
    }

    Bytes m_Text;  // 16 bytes: the pointer, the length and whose bytes they are
};

}  // namespace Quarn

template <>
struct fmt::formatter<Quarn::TableText> : fmt::formatter<std::string_view> {
    template <class Context>
    auto format(const Quarn::TableText& t, Context& ctx) const {
        return fmt::formatter<std::string_view>::format(t.View(), ctx);
    }
};
