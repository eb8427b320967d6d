/*
 * Serves texts by key for whichever language is current: the table name is put together on
 * request, LoadList fills LocalizationDic from the stream, and Find looks texts up there.
 */
#include "src/data/tables/TextTableDBModel.h"

namespace Quarn {

namespace DataTableDetail {
std::string CurrentLanguageName();
}

std::string TextTableDBModel::DataTableName() const {
    return m_Prefix + DataTableDetail::CurrentLanguageName();
}

void TextTableDBModel::LoadList(MMO_MemoryStream& ms) {
    // A row takes at least 4 + 2 = 6 bytes, so 600 bytes hold at most 100 rows.
    constexpr size_t kMinTextRowBytes = sizeof(int32_t) + sizeof(uint16_t);  // key, empty text
    ReadRowsReserving(
        ms, kMinTextRowBytes, [this](size_t rows) { LocalizationDic.reserve(LocalizationDic.size() + rows); },
        [this](MMO_MemoryStream& in) {
            const int32_t key = in.ReadInt();
            LocalizationDic.insert_or_assign(key, in.ReadUTF8String());
        });
}

void TextTableDBModel::Clear() {
    DataTableDBModelBase::Clear();
    LocalizationDic.clear();
}

// The pointer leads into the map: later inserts leave it valid, Clear ends it, and a reloaded key
// changes the text behind it.
const std::string* TextTableDBModel::Find(int32_t key) const {
    const auto it = LocalizationDic.find(key);
    return it == LocalizationDic.end() ? nullptr : &it->second;
}

}  // namespace Quarn
