#pragma once
// Writes bytes straight at the end of a StringBuilder's text, for the formatter: no staging
// buffer and no second copy. The writer opens room in the builder's storage, keeps its place and
// the unit count in registers while it writes, and Close() makes what it wrote the text's tail.
// Between construction and Close() the builder's text is not to be read or changed; a writer
// ended without Close() leaves the text as it found it.
//
// The writer is made with a budget: room it keeps open for the fixed-size writes (PutRun,
// PutSmall, PutDecimal), which then write without a check. The caller keeps to the budget (what
// those writes put in all); Put, for texts of any length, opens room for its text and the whole
// budget again. Runs go in fixed 16-byte steps and the room has 16 bytes of slack past its end,
// so a run must be readable for 15 bytes past its end.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/text/Decimal.h"
#include "src/base/strings/StringBuilder.h"

class StringBuilderWriter {
public:
    static constexpr size_t kMaxDecimalBytes = Engine::Text::kMaxDecimal64;

    // Opens room for `budget` bytes after the builder's text.
    StringBuilderWriter(StringBuilder& sb, size_t budget)
        : m_sb(sb), m_start(sb.m_Bytes.size()), m_units(sb.m_Units), m_budget(budget) {
        ByteStorage& storage = sb.m_Bytes;
        if (storage.capacity() - m_start < budget + kSlack) [[unlikely]] {
            Open(budget);
            return;
        }
        m_base = storage.data();
        m_p = m_base + m_start;
        m_end = m_base + storage.capacity() - kSlack;
    }
    // Without Close() (a format that goes another way, an error) the text is left as it was.
    ~StringBuilderWriter() {
        if (m_base) m_sb.m_Bytes.SetSize(m_start);
    }
    StringBuilderWriter(const StringBuilderWriter&) = delete;
    StringBuilderWriter& operator=(const StringBuilderWriter&) = delete;

    // Well-formed UTF-8 that makes `units` units, within the budget, readable for 15 bytes past
    // its end.
    void PutRun(const char* bytes, size_t n, int32_t units) {
        for (size_t i = 0; i < n; i += 16) std::memcpy(m_p + i, bytes + i, 16);
        Advance(n, units);
    }
    // ASCII within the budget.
    void PutSmall(std::string_view ascii) {
        std::memcpy(m_p, ascii.data(), ascii.size());
        m_p += ascii.size();
    }
    // The decimal digits of an integer (as std::to_chars writes them), within the budget.
    template <class T>
    void PutDecimal(T value) {
        m_p = Engine::Text::WriteInteger(m_p, value);  // ASCII: a unit per byte
    }
    // Well-formed UTF-8 that makes `units` units, of any length.
    void Put(const char* bytes, size_t n, int32_t units) {
        if (n + m_budget > Room()) Open(n + m_budget);
        std::memcpy(m_p, bytes, n);
        Advance(n, units);
    }
    // The text becomes what it was and all that was put since; its capacity grows as one append
    // of that many units would make it grow.
    void Close() {
        const auto written = static_cast<size_t>(m_p - m_base);
        const int32_t units = m_units + static_cast<int32_t>(written - m_start) + m_delta;
        m_sb.m_Bytes.SetSize(written);
        m_base = nullptr;
        m_sb.m_Units = units;
        m_sb.m_UnitsValid = false;
        m_sb.Reserve(units);
    }

private:
    size_t Room() const { return static_cast<size_t>(m_end - m_p); }
    void Advance(size_t n, int32_t units) {
        m_p += n;
        m_delta += units - static_cast<int32_t>(n);
    }
    // Room for `bytes` more bytes at the place, with the slack past it.
    [[gnu::noinline]] void Open(size_t bytes) {
        ByteStorage& storage = m_sb.m_Bytes;
        if (m_base) storage.SetSize(static_cast<size_t>(m_p - m_base));  // kept if the storage grows
        const size_t written = storage.size();
        storage.reserve(written + bytes + kSlack);
        m_base = storage.data();
        m_p = m_base + written;
        m_end = m_base + storage.capacity() - kSlack;
    }

    static constexpr size_t kSlack = 16;

    StringBuilder& m_sb;
    const size_t m_start;  // the text's bytes before the writer's
    const int32_t m_units;
    const size_t m_budget;
    char* m_base = nullptr;  // the storage's start
    char* m_p = nullptr;
    char* m_end = nullptr;  // the room's end; kSlack bytes follow
    int32_t m_delta = 0;    // units less bytes, of what was put
};
