/*
 * Loads localised boot texts from JSON and looks them up in two ways. Parsing fills two row lists,
 * one for tips and one for screen elements, and reports malformed input to the console instead of
 * failing. Tips are searched by name, while element texts are matched by position and then
 * confirmed by name. Both lookups check the language number before using it as a column index.
 */
#include "src/boot/BootTextTable.h"

#include "engine/core/Console.h"

#include <rapidjson/document.h>

namespace Quarn {
namespace {

constexpr const char* kColumns[BootTextTable::kLanguageCount] = {"Chinese", "TraditionalChinese", "Japanese", "English",
                                                                 "Korean"};

std::vector<BootTextTable::Row> ReadRows(const rapidjson::Value& doc, const char* key) {
    std::vector<BootTextTable::Row> rows;
    auto list = doc.FindMember(key);
    if (list == doc.MemberEnd()) return rows;
    if (!list->value.IsArray()) {
        Engine::Console::Error("boot texts: \"{}\" is not an array", key);
        return rows;
    }
    for (const auto& v : list->value.GetArray()) {
        BootTextTable::Row row;
        if (v.IsObject()) {
            if (auto n = v.FindMember("UIName"); n != v.MemberEnd() && n->value.IsString())
                row.UIName.assign(n->value.GetString(), n->value.GetStringLength());
            for (int i = 0; i < BootTextTable::kLanguageCount; ++i)
                if (auto t = v.FindMember(kColumns[i]); t != v.MemberEnd() && t->value.IsString())
                    row.Texts[static_cast<size_t>(i)] = std::string(t->value.GetString(), t->value.GetStringLength());
        }
        // The row is pushed only after this message, so rows.size() is still its own index. It is
        // kept even without a name, because dropping it would shift later rows against their
        // elements.
        if (row.UIName.empty())
            Engine::Console::Error("boot texts: row {} of \"{}\" has no \"UIName\"", rows.size(), key);
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

const char* BootTextTable::ColumnName(int languageType) {
    // Language numbers start at 1 and the array at 0, so 3 gives kColumns[2], "Japanese". The
    // lookups below use a non-null result as their range check before indexing Texts.
    return languageType >= 1 && languageType <= kLanguageCount ? kColumns[languageType - 1] : nullptr;
}

BootTextTable BootTextTable::Parse(std::string_view json) {
    BootTextTable table;
    rapidjson::Document doc;
    // The iterative parser keeps its state off the call stack, so deeply nested JSON does not
    // cause deep recursion.
    doc.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        Engine::Console::Error("boot texts: not a JSON object; no boot text is localised");
        return table;
    }
    table.m_UiList = ReadRows(doc, "UIList");
    table.m_TipList = ReadRows(doc, "TipList");
    return table;
}

std::string BootTextTable::GetTipString(std::string_view tipName, std::string_view defaultTip, int languageType) const {
    if (ColumnName(languageType)) {
        for (const auto& row : m_TipList) {
            if (row.UIName != tipName) continue;
            // A matching row without text in this column does not end the search; a later row of
            // the same name can still supply it.
            if (const auto& text = row.Texts[static_cast<size_t>(languageType - 1)]) return *text;
        }
    }
    Engine::Console::Log("没有找到" + std::string(tipName));
    return std::string(defaultTip);
}

std::vector<std::optional<std::string>> BootTextTable::UiTexts(const std::vector<ElementNames>& elements,
                                                               int languageType) const {
    // Every entry starts empty, so elements without a row, and rows skipped by continue, need no
    // further handling.
    std::vector<std::optional<std::string>> out(elements.size());
    size_t n = std::min(elements.size(), m_UiList.size());
    for (size_t i = 0; i < n; ++i) {
        const Row& row = m_UiList[i];
        size_t slash = row.UIName.find('/');
        if (slash == std::string::npos) {
            Engine::Console::Log("没有找到" + row.UIName);
            continue;
        }
        std::string_view parent = std::string_view(row.UIName).substr(0, slash);
        std::string_view element = std::string_view(row.UIName).substr(slash + 1);
        // Only the second path part counts: "Panel/Title/Icon" gives parent "Panel" and element
        // "Title". Without another slash, find returns npos and substr keeps the whole rest.
        element = element.substr(0, element.find('/'));
        if (elements[i].Name != element || elements[i].ParentName != parent) {
            Engine::Console::Log("没有找到" + std::string(element));
            continue;
        }
        if (ColumnName(languageType)) out[i] = row.Texts[static_cast<size_t>(languageType - 1)];
    }
    return out;
}

}  // namespace Quarn
