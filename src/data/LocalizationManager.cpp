/*
 * Turns an integer key into display text. Each getter picks one text model from the manager held
 * in the process-wide table slots and hands it to one shared lookup, which finds the template and
 * fills its placeholders. The slot is read afresh on each call and no text is cached, so a
 * reloaded table or a replaced manager shows at the next call.
 */
#include "src/data/LocalizationManager.h"

#include "engine/text/Format.h"
#include "src/data/TableSlots.h"
#include "src/data/tables/AllTypeLocalizationDBModel.h"
#include "src/data/tables/BattlePlotLocalizationDBModel.h"
#include "src/data/tables/DataTableManager.h"
#include "src/data/tables/EventPlotLocalizationDBModel.h"
#include "src/data/tables/GuidePlotLocalizationDBModel.h"
#include "src/data/tables/LocalizationDBModel.h"
#include "src/data/tables/PlotLocalizationDBModel.h"
#include "src/data/tables/RoleStoryDBModel.h"

namespace Quarn {

namespace {
// Borrows the manager without sharing ownership, so the pointer is meant for use within one call;
// it is null while the slot is empty.
const DataTableManager* TableManager() {
    return Quarn::Tables.DataTable.get();
}
}  // namespace

// A null model and an empty table get the same answer, so key 5 gives an empty string before the
// load but nullopt once a table without 5 is filled.
std::optional<std::string> LocalizationManager::Lookup(const TextTableDBModel* model, int32_t key, Args args) {
    if (!model || model->Empty()) return std::string();
    const auto text = model->Find(key);
    if (!text) return std::nullopt;
    // Formatting runs even with no arguments: a doubled brace still collapses to one, and "Lv.{0}"
    // looked up without arguments throws.
    return Engine::Text::Format(*text, args);
}

std::optional<std::string> LocalizationManager::GetString(int32_t key, Args args) const {
    const auto* t = TableManager();
    return Lookup(t ? t->localizationDBModel().get() : nullptr, key, args);
}
std::optional<std::string> LocalizationManager::GetPlotString(int32_t key, Args args) const {
    const auto* t = TableManager();
    return Lookup(t ? t->plotLocalizationDBModel().get() : nullptr, key, args);
}
std::optional<std::string> LocalizationManager::GetEventString(int32_t key, Args args) const {
    const auto* t = TableManager();
    return Lookup(t ? t->eventPlotLocalizationDBModel().get() : nullptr, key, args);
}
std::optional<std::string> LocalizationManager::GetGuideString(int32_t key, Args args) const {
    const auto* t = TableManager();
    return Lookup(t ? t->guidePlotLocalizationDBModel().get() : nullptr, key, args);
}
std::optional<std::string> LocalizationManager::GetBattleString(int32_t key, Args args) const {
    const auto* t = TableManager();
    return Lookup(t ? t->battlePlotLocalizationDBModel().get() : nullptr, key, args);
}
std::optional<std::string> LocalizationManager::GetRoleString(int32_t key, Args args) const {
    const auto* t = TableManager();
    return Lookup(t ? t->roleStoryDBModel().get() : nullptr, key, args);
}
std::optional<std::string> LocalizationManager::GetAllTypeString(int32_t key, Args args) const {
    const auto* t = TableManager();
    return Lookup(t ? t->allTypeLocalizationDBModel().get() : nullptr, key, args);
}

}  // namespace Quarn
