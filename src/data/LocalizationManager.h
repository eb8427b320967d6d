#pragma once
// LocalizationManager (GameEntry::Localization): texts by integer key from the seven text tables
// of the current language, with numbered placeholders filled from the arguments.
//
//   GameEntry::Localization->GetString(5, 3)    // "Lv.{0}" -> "Lv.3"
//
// Each lookup answers, on its own table:
//   ""       no data-table manager yet, or the table is empty (not loaded);
//   nullopt  the key is not in the table (scripts see nil);
//   else     the text, composite-formatted with the arguments ("{0}", "{0,-5:F2}", "{{" for "{").
// A placeholder number not below the argument count, or an unpaired brace, raises
// Engine::Text::FormatError to the caller. No state of its own.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/text/FormatArg.h"
#include "src/core/ManagerBase.h"

namespace Quarn {

class TextTableDBModel;

class LocalizationManager : public ManagerBase {
public:
    using Args = std::span<const Engine::Text::FormatArg>;

    void Init() override {}
    void OnUpdate() {}
    void Dispose() {}

    std::optional<std::string> GetString(int32_t key, Args args = {}) const;
    std::optional<std::string> GetPlotString(int32_t key, Args args = {}) const;
    std::optional<std::string> GetEventString(int32_t key, Args args = {}) const;
    std::optional<std::string> GetGuideString(int32_t key, Args args = {}) const;
    std::optional<std::string> GetBattleString(int32_t key, Args args = {}) const;
    std::optional<std::string> GetRoleString(int32_t key, Args args = {}) const;
    std::optional<std::string> GetAllTypeString(int32_t key, Args args = {}) const;

    // Host convenience: GetString(5, 3, "x") and the same for the other six.
    template <class A0, class... A>
    std::optional<std::string> GetString(int32_t key, const A0& a0, const A&... a) const {
        return WithArgs(&LocalizationManager::GetString, key, a0, a...);
    }
    template <class A0, class... A>
    std::optional<std::string> GetPlotString(int32_t key, const A0& a0, const A&... a) const {
        return WithArgs(&LocalizationManager::GetPlotString, key, a0, a...);
    }
    template <class A0, class... A>
    std::optional<std::string> GetEventString(int32_t key, const A0& a0, const A&... a) const {
        return WithArgs(&LocalizationManager::GetEventString, key, a0, a...);
    }
    template <class A0, class... A>
    std::optional<std::string> GetGuideString(int32_t key, const A0& a0, const A&... a) const {
        return WithArgs(&LocalizationManager::GetGuideString, key, a0, a...);
    }
    template <class A0, class... A>
    std::optional<std::string> GetBattleString(int32_t key, const A0& a0, const A&... a) const {
        return WithArgs(&LocalizationManager::GetBattleString, key, a0, a...);
    }
    template <class A0, class... A>
    std::optional<std::string> GetRoleString(int32_t key, const A0& a0, const A&... a) const {
        return WithArgs(&LocalizationManager::GetRoleString, key, a0, a...);
    }
    template <class A0, class... A>
    std::optional<std::string> GetAllTypeString(int32_t key, const A0& a0, const A&... a) const {
        return WithArgs(&LocalizationManager::GetAllTypeString, key, a0, a...);
    }

private:
    using TableLookup = std::optional<std::string> (LocalizationManager::*)(int32_t, Args) const;
    template <class... A>
    std::optional<std::string> WithArgs(TableLookup lookup, int32_t key, const A&... a) const {
        const Engine::Text::FormatArg list[] = {Engine::Text::FormatArg(a)...};
        return (this->*lookup)(key, Args(list));
    }

    static std::optional<std::string> Lookup(const TextTableDBModel* model, int32_t key, Args args);
};

}  // namespace Quarn
