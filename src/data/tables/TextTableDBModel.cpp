#include "src/data/tables/TextTableDBModel.h"

#include <algorithm>
#include <cstring>

#include "engine/text/Utf.h"
#include "src/base/stream/ByteCursor.h"
#include "src/base/stream/CountedRecords.h"
#include "src/data/tables/TableRowLayout.h"

namespace Quarn {

namespace DataTableDetail {
std::string CurrentLanguageName();
}

std::string TextTableDBModel::DataTableName() const {
    return m_Prefix + DataTableDetail::CurrentLanguageName();
}

void TextTableDBModel::LoadList(MMO_MemoryStream& ms) {
    constexpr size_t kRowHead = sizeof(int32_t) + sizeof(uint16_t);  // key, text byte count
    ByteCursor in(ms.Bytes(), static_cast<size_t>(ms.Position()));
    const int32_t count = ReadRowCount(in, ms);
    if (count < 0) return;
    const size_t left = in.Left();
    // The texts of this load are at most the bytes left (a false count cannot ask for more), and
    // 15 bytes of room for the last step of a copy.
    char* const arena =
        left > 0 ? m_Arenas.emplace_back(std::make_unique_for_overwrite<char[]>(left + 15)).get() : nullptr;
    char* out = arena;
    const size_t firstNew = m_Entries.size();
    if (count > 0 && left > 0) m_Entries.reserve(firstNew + std::min<size_t>(count, (left + kRowHead - 1) / kRowHead));
    bool ordered = true;
    bool startsOnCharacters = true;  // no text of the arena begins with a continuation byte
    int32_t last = firstNew > 0 ? m_Entries.back().key : 0;
    for (int32_t i = 0; i < count; ++i) {
        if (in.AtEnd()) {
            ReportCountedRecordsEnd("data table " + DataTableName(), count, "rows", i);
            break;
        }
        int32_t key = 0;
        size_t n = 0;
        if (in.Has(kRowHead)) {
            key = in.IntUnchecked();
            n = in.UShortUnchecked();
        } else {
            key = in.Int();
            n = in.UShort();
        }
        if (in.Has(n)) {
            if (n > 0) {
                if (in.Has(n + 15))
                    TableRowDetail::CopyCheckingAscii(out, in.Here(), n);  // 16 bytes a step, inlined
                else
                    std::memcpy(out, in.Here(), n);
                startsOnCharacters &= (*in.Here() & 0xC0) != 0x80;  // the source's byte: no reading back the copy
                in.SkipUnchecked(n);
            }
            m_Entries.push_back({out, static_cast<uint32_t>(n), key});
            out += n;
        } else {
            // Cut by the end: the bytes present, then U+0000 for each missing one.
            std::string text(reinterpret_cast<const char*>(in.Here()), in.Left());
            in.Skip(n);
            text.resize(n, '\0');
            if (!Engine::Text::IsWellFormedUtf8(text)) text = Engine::Text::SanitizeUtf8(text);
            const std::string& kept = m_Mended.emplace_back(std::move(text));
            m_Entries.push_back({kept.data(), static_cast<uint32_t>(kept.size()), key});
        }
        ordered &= (i == 0 && firstNew == 0) || key > last;
        last = key;
    }
    ms.SetPosition(static_cast<int64_t>(in.Position()));

    // Well-formed as a whole, with every text starting on a character, means every text is
    // well-formed; otherwise each text of the arena is checked on its own.
    const std::string_view texts(arena, static_cast<size_t>(out - arena));
    if (!texts.empty() && !(startsOnCharacters && Engine::Text::IsWellFormedUtf8(texts))) {
        for (size_t i = firstNew; i < m_Entries.size(); ++i) {
            Entry& e = m_Entries[i];
            const std::string_view text(e.text, e.size);
            if (Engine::Text::IsWellFormedUtf8(text)) continue;  // also the cut texts, mended above
            const std::string& kept = m_Mended.emplace_back(Engine::Text::SanitizeUtf8(text));
            e = {kept.data(), static_cast<uint32_t>(kept.size()), e.key};
        }
    }
    if (!ordered) Merge();
}

void TextTableDBModel::Merge() {
    // Earlier rows stand before later ones, and a stable sort keeps that order within a key.
    std::stable_sort(m_Entries.begin(), m_Entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    size_t kept = 0;
    for (size_t i = 0; i < m_Entries.size(); ++i) {
        if (i + 1 < m_Entries.size() && m_Entries[i + 1].key == m_Entries[i].key) continue;  // a later row follows
        m_Entries[kept++] = m_Entries[i];
    }
    m_Entries.resize(kept);
}

void TextTableDBModel::Clear() {
    DataTableDBModelBase::Clear();
    m_Entries.clear();
    m_Arenas.clear();
    m_Mended.clear();
}

std::optional<std::string_view> TextTableDBModel::Find(int32_t key) const {
    const auto it =
        std::lower_bound(m_Entries.begin(), m_Entries.end(), key, [](const Entry& e, int32_t k) { return e.key < k; });
    if (it == m_Entries.end() || it->key != key) return std::nullopt;
    return std::string_view(it->text, it->size);
}

}  // namespace Quarn
