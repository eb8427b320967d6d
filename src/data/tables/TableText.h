#pragma once
// A text field of a table row. A row read from a table body reads its texts in place, from the
// copy of the body its table keeps (no allocation per text); a text that is written, or copied
// into another row, owns its own bytes from then on. Either way it reads as the same text.
//
//   row.AssetPath = "Assets/Download/P.prefab";   // now owns its text
//   std::string_view path = row.AssetPath;        // valid while the row is unchanged
//
// Lifetime: a text read in place is valid while the bytes it was read from are, which its table
// ties to the row's own storage (see DataTableDBModelBase.h): whoever holds the row holds them.
// A view taken from a text lives until that text is next written or the row goes.

#include <cstddef>
#include <cstring>
#include <memory>
#include <ostream>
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
    TableText(TableText&& other) noexcept
        : m_Own(std::move(other.m_Own)), m_Data(other.m_Data), m_Size(other.m_Size) {
        other.m_Data = nullptr;
        other.m_Size = 0;
    }
    TableText& operator=(const TableText& other) {
        if (this != &other) Own(other.View());
        return *this;
    }
    TableText& operator=(TableText&& other) noexcept {
        if (this == &other) return *this;
        m_Own = std::move(other.m_Own);
        m_Data = other.m_Data;
        m_Size = other.m_Size;
        other.m_Data = nullptr;
        other.m_Size = 0;
        return *this;
    }
    TableText& operator=(std::string_view text) { return Own(text), *this; }
    TableText& operator=(const std::string& text) { return Own(text), *this; }
    TableText& operator=(const char* text) { return Own(text), *this; }

    // Reads the bytes of `kept` in place from now on; they must outlive the text (a table's rows).
    void ReadInPlace(std::string_view kept) {
        m_Own.reset();
        m_Data = kept.data();
        m_Size = kept.size();
    }
    void Clear() { ReadInPlace({}); }

    std::string_view View() const { return {m_Data, m_Size}; }
    operator std::string_view() const { return View(); }
    operator std::string() const { return std::string(View()); }
    const char* data() const { return m_Data; }
    size_t size() const { return m_Size; }
    bool empty() const { return m_Size == 0; }

    friend bool operator==(const TableText& a, std::string_view b) { return a.View() == b; }
    friend bool operator==(const TableText& a, const std::string& b) { return a.View() == b; }
    friend bool operator==(const TableText& a, const char* b) { return a.View() == b; }
    friend bool operator==(const TableText& a, const TableText& b) { return a.View() == b.View(); }
    friend std::string operator+(const TableText& a, std::string_view b) { return std::string(a.View()).append(b); }
    friend std::string operator+(std::string_view a, const TableText& b) { return std::string(a).append(b.View()); }
    friend std::ostream& operator<<(std::ostream& os, const TableText& t) { return os << t.View(); }

private:
    void Own(std::string_view text) {
        if (text.empty()) return Clear();
        auto own = std::make_unique_for_overwrite<char[]>(text.size());
        std::memcpy(own.get(), text.data(), text.size());
        m_Own = std::move(own);
        m_Data = m_Own.get();
        m_Size = text.size();
    }

    std::unique_ptr<char[]> m_Own;  // the text's own bytes once written; null while it reads in place
    const char* m_Data = nullptr;
    size_t m_Size = 0;
};

}  // namespace Quarn

template <>
struct fmt::formatter<Quarn::TableText> : fmt::formatter<std::string_view> {
    template <class Context>
    auto format(const Quarn::TableText& t, Context& ctx) const {
        return fmt::formatter<std::string_view>::format(t.View(), ctx);
    }
};
