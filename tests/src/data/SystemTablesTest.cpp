#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/Console.h"
#include "src/data/tables/sys/Sys_PrefabDBModel.h"
#include "src/data/tables/sys/Sys_SceneDBModel.h"
#include "src/data/tables/sys/Sys_SceneDetailDBModel.h"
#include "src/data/tables/sys/Sys_UIFormDBModel.h"
#include "tests/support/TableBytes.h"

using namespace Quarn;

TEST(SystemTables, PrefabRowDecodesEveryField) {
    const auto body = TableBytes::Body(1, [](MMO_MemoryStream& ms) {
        ms.WriteInt(11);
        ms.WriteUTF8String("desc");
        ms.WriteUTF8String("pivot");
        ms.WriteUTF8String("Assets/Download/P.prefab");
        ms.WriteByte(200);
        ms.WriteInt(1);
        ms.WriteByte(3);
        ms.WriteInt(-4);
        ms.WriteInt(5);
        ms.WriteInt(6);
    });
    auto model = std::make_shared<Sys_PrefabDBModel>();
    model->LoadBytes(body);
    ASSERT_EQ(model->GetList().size(), 1u);
    const auto r = model->Get(11);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Desc, "desc");
    EXPECT_EQ(r->LevelPivotPre, "pivot");
    EXPECT_EQ(r->AssetPath, "Assets/Download/P.prefab");
    EXPECT_EQ(r->PoolId, 200);
    EXPECT_EQ(r->IsInitLoad, 1);
    EXPECT_EQ(r->CullDespawned, 3);
    EXPECT_EQ(r->CullAbove, -4);
    EXPECT_EQ(r->CullDelay, 5);
    EXPECT_EQ(r->CullMaxPerPass, 6);
    EXPECT_EQ(model->DataTableName(), "Sys_Prefab");
}

TEST(SystemTables, SceneAndDetailRowsDecodeEveryField) {
    auto scenes = std::make_shared<Sys_SceneDBModel>();
    scenes->LoadBytes(TableBytes::Body(1, [](MMO_MemoryStream& ms) {
        ms.WriteInt(3);
        ms.WriteUTF8String("主城");
        ms.WriteInt(101);
        ms.WriteInt(2);
    }));
    const auto s = scenes->Get(3);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->SceneName, "主城");
    EXPECT_EQ(s->BGMId, 101);
    EXPECT_EQ(s->SceneType, 2);

    auto details = std::make_shared<Sys_SceneDetailDBModel>();
    details->LoadBytes(TableBytes::Body(1, [](MMO_MemoryStream& ms) {
        ms.WriteInt(8);
        ms.WriteInt(3);
        ms.WriteUTF8String("Main/Part");
        ms.WriteInt(2);
    }));
    const auto d = details->Get(8);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->SceneId, 3);
    EXPECT_EQ(d->ScenePath, "Main/Part");
    EXPECT_EQ(d->SceneGrade, 2);
    EXPECT_EQ(scenes->DataTableName(), "Sys_Scene");
    EXPECT_EQ(details->DataTableName(), "Sys_SceneDetail");
}

TEST(SystemTables, UIFormRowDecodesEveryFieldAndBoolIsTrueOnlyForOne) {
    auto writeRow = [](MMO_MemoryStream& ms, int32_t id, uint8_t canMulit) {
        ms.WriteInt(id);
        ms.WriteUTF8String("d");
        ms.WriteUTF8String("LoginForm");
        ms.WriteByte(4);
        ms.WriteUTF8String("sys");
        ms.WriteUTF8String("Btn/Path");
        ms.WriteInt(7);
        ms.WriteByte(8);
        ms.WriteInt(9);
        ms.WriteInt(10);
        ms.WriteByte(11);
        ms.WriteByte(canMulit);
        ms.WriteUTF8String("zh");
        ms.WriteUTF8String("en");
        ms.WriteUTF8String("ja");
        ms.WriteUTF8String("ko");
        ms.WriteUTF8String("tw");
    };
    auto model = std::make_shared<Sys_UIFormDBModel>();
    model->LoadBytes(TableBytes::Body(2, [&](MMO_MemoryStream& ms) {
        writeRow(ms, 1, 1);
        writeRow(ms, 2, 2);
    }));
    const auto r = model->Get(1);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Desc, "d");
    EXPECT_EQ(r->Name, "LoginForm");
    EXPECT_EQ(r->UIgroupId, 4);
    EXPECT_EQ(r->SystemId, "sys");
    EXPECT_EQ(r->buttonPath, "Btn/Path");
    EXPECT_EQ(r->IsInitLoad, 7);
    EXPECT_EQ(r->ShowMode, 8);
    EXPECT_EQ(r->DisableUIlayer, 9);
    EXPECT_EQ(r->IsLock, 10);
    EXPECT_EQ(r->FreezeMode, 11);
    EXPECT_TRUE(r->CanMulit);
    EXPECT_EQ(r->AssetPath_Chinese, "zh");
    EXPECT_EQ(r->AssetPath_Enlish, "en");
    EXPECT_EQ(r->AssetPath_Japanese, "ja");
    EXPECT_EQ(r->AssetPath_Korean, "ko");
    EXPECT_EQ(r->AssetPath_ChineseTraditional, "tw");
    EXPECT_FALSE(model->Get(2)->CanMulit);
    EXPECT_EQ(model->DataTableName(), "Sys_UIForm");
}

TEST(SystemTables, RepeatedIdKeepsBothRowsAndTheLaterWins) {
    auto model = std::make_shared<Sys_SceneDBModel>();
    model->LoadBytes(TableBytes::Body(2, [](MMO_MemoryStream& ms) {
        for (const char* name : {"first", "second"}) {
            ms.WriteInt(7);
            ms.WriteUTF8String(name);
            ms.WriteInt(0);
            ms.WriteInt(0);
        }
    }));
    ASSERT_EQ(model->GetList().size(), 2u);
    EXPECT_EQ(model->GetList()[0]->SceneName, "first");
    EXPECT_EQ(model->Get(7)->SceneName, "second");
    EXPECT_EQ(model->Get(8), nullptr);

    // Loading appends; Clear empties both views.
    model->LoadBytes(TableBytes::Body(1, [](MMO_MemoryStream& ms) { ms.WriteInt(9), ms.WriteUTF8String("x"); }));
    EXPECT_EQ(model->GetList().size(), 3u);
    model->Clear();
    EXPECT_TRUE(model->GetList().empty());
    EXPECT_EQ(model->Get(7), nullptr);
}

TEST(SystemTables, BodyEndingInsideARowZeroFillsItAndAddsIt) {
    // Id, Desc and half of the third text count: the rest reads as empty texts, 255 for bytes, 0 for ints.
    const auto body = TableBytes::Body(1, [](MMO_MemoryStream& ms) {
        ms.WriteInt(4);
        ms.WriteUTF8String("d");
        ms.WriteByte(0);
    });
    auto model = std::make_shared<Sys_PrefabDBModel>();
    model->LoadBytes(body);
    ASSERT_EQ(model->GetList().size(), 1u);
    const auto r = model->Get(4);
    EXPECT_EQ(r->Desc, "d");
    EXPECT_EQ(r->LevelPivotPre, "");
    EXPECT_EQ(r->AssetPath, "");
    EXPECT_EQ(r->PoolId, 255);
    EXPECT_EQ(r->IsInitLoad, 0);
    EXPECT_EQ(r->CullDespawned, 255);
    EXPECT_EQ(r->CullMaxPerPass, 0);
}

TEST(SystemTables, RowCountPastTheDataStopsWhereTheDataEnds) {
    Engine::ConsoleCapture capture;
    // A million rows announced, two present: two rows, one console error, no huge allocation.
    const auto body = TableBytes::Body(1'000'000, [](MMO_MemoryStream& ms) {
        for (int id : {1, 2}) {
            ms.WriteInt(id);
            ms.WriteUTF8String("s");
            ms.WriteInt(3);
            ms.WriteInt(4);
        }
    });
    auto model = std::make_shared<Sys_SceneDBModel>();
    model->LoadBytes(body);
    EXPECT_EQ(model->GetList().size(), 2u);
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains("Sys_Scene"));
    EXPECT_LE(model->GetList().capacity(), body.size() / 4) << "room follows the bytes, not the count";

    // A negative count reads no rows.
    auto none = std::make_shared<Sys_SceneDBModel>();
    none->LoadBytes(TableBytes::Body(-3, [](MMO_MemoryStream& ms) { ms.WriteInt(1); }));
    EXPECT_TRUE(none->GetList().empty());
}

// A negative row count is bad content: one console error naming the table, and no rows (the UI
// manager then falls back to its built-in rows).
TEST(SystemTables, NegativeRowCountIsReportedAndReadsNoRows) {
    for (int32_t count : {-1, INT32_MIN}) {
        SCOPED_TRACE(count);
        Engine::ConsoleCapture capture;
        auto model = std::make_shared<Sys_UIFormDBModel>();
        model->LoadBytes(TableBytes::Body(count, [](MMO_MemoryStream& ms) {
            ms.WriteInt(10);
            ms.WriteUTF8String("d");
        }));
        EXPECT_TRUE(model->GetList().empty());
        EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 1u);
        EXPECT_TRUE(capture.Contains("Sys_UIForm"));
    }
}
