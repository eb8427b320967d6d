#pragma once
// The boot screen's text table (the scene's "HotFixUIInfo" text asset), one column per language:
//   {"UIList":  [{"UIName": "Parent/Element", "Chinese": "..", "TraditionalChinese": "..",
//                 "Japanese": "..", "English": "..", "Korean": ".."}, ...],
//    "TipList": [{"UIName": "Tip1", "Chinese": "..", ...}, ...]}
// languageType picks the column: 1 Chinese, 2 TraditionalChinese, 3 Japanese, 4 English, 5 Korean.
// A malformed table is read as far as it goes: rows that are not objects or have no text
// "UIName" are kept as rows that match nothing, so row i still goes with text element i.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quarn {

class BootTextTable {
public:
    static constexpr int kLanguageCount = 5;
    struct Row {
        std::string UIName;  // empty: the row was malformed
        std::array<std::optional<std::string>, kLanguageCount> Texts;
    };
    struct ElementNames {
        std::string Name;
        std::string ParentName;
    };

    // Never fails: a text that is not a JSON object gives an empty table and a console error.
    static BootTextTable Parse(std::string_view json);
    // "Chinese" ... "Korean" for 1 to 5; null otherwise.
    static const char* ColumnName(int languageType);

    // The first "TipList" row named tipName that has a text in the column; else logs
    // "没有找到" + tipName and returns defaultTip.
    std::string GetTipString(std::string_view tipName, std::string_view defaultTip, int languageType) const;

    // For text element i, row i's text when the row names the element and its parent
    // ("Parent/Element"); empty when it does not (logged "没有找到" + the element name), when the
    // column is missing or languageType is outside 1 to 5. Rows beyond the elements are ignored.
    std::vector<std::optional<std::string>> UiTexts(const std::vector<ElementNames>& elements, int languageType) const;

    const std::vector<Row>& uiRows() const { return m_UiList; }
    const std::vector<Row>& tipRows() const { return m_TipList; }

private:
    std::vector<Row> m_UiList;
    std::vector<Row> m_TipList;
};

}  // namespace Quarn
