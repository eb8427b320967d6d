#pragma once
// TableSlots: the slots of the data-table and localisation managers. The tables request their
// bytes from Tables.DataTable, and the localisation manager reads its tables there.
// GameEntry::DataTable and GameEntry::Localization are these very slots; tests that stand up the
// managers alone fill them and put them back with `Tables = {};`.

#include <memory>

class DataTableManager;

namespace Quarn {

class LocalizationManager;

struct TableSlots {
    std::shared_ptr<::DataTableManager> DataTable;
    std::shared_ptr<LocalizationManager> Localization;
};

// The one set of table slots of the process.
inline TableSlots Tables;

}  // namespace Quarn
