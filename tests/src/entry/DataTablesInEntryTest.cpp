// The data-table manager and the localisation manager under a real entry component.

#include <gtest/gtest.h>

#include "engine/content/Catalog.h"
#include "src/base/platform/RemoteAddress.h"
#include "src/data/LocalizationManager.h"
#include "src/data/tables/DataTableManager.h"
#include "src/entry/GameEntry.h"
#include "tests/support/CatalogTestRoot.h"
#include "tests/support/EntryFixture.h"
#include "tests/support/TableBytes.h"

TEST(DataTablesInEntry, EntryInitLoadsTheTextTablesOfTheChannelLanguage) {
    EntryFixture fx;
    CatalogTestRoot content;
    content.Write("Assets/Download/DataTable/Localization/Japanese.bytes", TableBytes::TextBody({{1, "Lv.{0}です"}}));
    content.Write("Assets/Download/DataTable/AllTypeLocalization/Japanese.bytes",
                  TableBytes::TextBody({{2, "ゴールド"}}));
    // Launch picks the language from this static, so it is set before the call. It goes back to
    // "Chinese" right after, because other tests share it and expect that value.
    GameInfo::RemoteAddress::Language = "Japanese";
    auto* entry = fx.Launch();
    GameInfo::RemoteAddress::Language = "Chinese";
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(Quarn::GameEntry::CurrLanguage, Quarn::QuarnLanguage::Japanese);
    const auto& tables = Quarn::GameEntry::DataTable;
    ASSERT_TRUE(tables);
    EXPECT_EQ(tables->TotalTableCount, 2);
    // Already 2 although no text can be read yet, so this count does not show that the texts are
    // ready; they arrive with the next world step.
    EXPECT_EQ(tables->CurrLoadTableCoint, 2);
    EXPECT_EQ(Quarn::GameEntry::Localization->GetString(1, 5), "");  // not loaded yet
    fx.World().Step();
    // The argument 5 fills {0} of the stored "Lv.{0}です".
    EXPECT_EQ(Quarn::GameEntry::Localization->GetString(1, 5), "Lv.5です");
    EXPECT_EQ(Quarn::GameEntry::Localization->GetAllTypeString(2), "ゴールド");
    EXPECT_EQ(Engine::Catalog::LiveAssetCount(), 0);  // both table assets released
}
