#pragma once
// Common part of the seven text tables: texts by integer key for the current language. The table
// name is a prefix and the current language's name ("Localization/Chinese"), computed on every
// read, so a language switch loads the other language's file.
//
// Row: int32 key, then the text (ushort byte count + UTF-8). A repeated key keeps the later text;
// texts from an earlier load stay unless a key repeats. The rows live only in LocalizationDic.
// Clear empties LocalizationDic too, so a language switch does not keep the old language's texts.

#include <string>
#include <unordered_map>

#include "src/data/tables/DataTableDBModelBase.h"

namespace Quarn {

class LocalizationDBModel;

class TextTableDBModel : public DataTableDBModelBase<LocalizationDBModel, DataTableEntityBase> {
public:
    explicit TextTableDBModel(std::string prefix) : m_Prefix(std::move(prefix)) {}

    std::string DataTableName() const override;
    void LoadList(MMO_MemoryStream& ms) override;
    void Clear() override;

    // The text under key, or null when absent.
    const std::string* Find(int32_t key) const;

    std::unordered_map<int32_t, std::string> LocalizationDic;

private:
    std::string m_Prefix;
};

}  // namespace Quarn
