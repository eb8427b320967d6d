#pragma once
// Common part of the seven text tables: texts by integer key for the current language. The table
// name is a prefix and the current language's name ("Localization/Chinese"), computed on every
// read, so a language switch loads the other language's file.
//
// Row: int32 key, then the text (ushort byte count + UTF-8). A repeated key keeps the later text;
// texts from an earlier load stay unless a key repeats. Clear drops every text, so a language
// switch does not keep the old language's texts.
//
// Storage: each load copies its texts into one arena of its own and checks the UTF-8 of the whole
// arena once (a text that is not well-formed is then replaced by its U+FFFD-mended form, and one
// cut by the end of the body is padded with U+0000, as the stream reads it). Keys sit in one
// vector sorted by key. A text seen through Find lives as long as the table's texts: a later load
// neither moves nor frees it; Clear and the table's end do.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/data/tables/DataTableDBModelBase.h"

namespace Quarn {

class LocalizationDBModel;

class TextTableDBModel : public DataTableDBModelBase<LocalizationDBModel, DataTableEntityBase> {
public:
    explicit TextTableDBModel(std::string prefix) : m_Prefix(std::move(prefix)) {}

    std::string DataTableName() const override;
    void LoadList(MMO_MemoryStream& ms) override;
    void Clear() override;

    // The text under key, or nothing when absent (see above for how long the view lives).
    std::optional<std::string_view> Find(int32_t key) const;
    // How many keys have a text.
    size_t Count() const { return m_Entries.size(); }
    bool Empty() const { return m_Entries.empty(); }

private:
    struct Entry {
        const char* text;
        uint32_t size;
        int32_t key;
    };
    // Puts the rows in key order, keeping the later of two rows with one key.
    void Merge();

    std::string m_Prefix;
    std::vector<Entry> m_Entries;                   // sorted by key, one per key
    std::vector<std::unique_ptr<char[]>> m_Arenas;  // one per load
    std::deque<std::string> m_Mended;               // texts rewritten at load
};

}  // namespace Quarn
