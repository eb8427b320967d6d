/*
 * Loads hand-written row bodies into the system table models and checks the decoded fields, the
 * handling of bad or short data, and how long rows stay valid. The bytes carry no field names, so
 * a test has to write the values in exactly the order the model reads them. A loaded row is
 * reachable in two ways, through the list in load order and through the lookup by id, and the
 * tests compare both. The last tests hold or copy rows and then clear or destroy the table.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "src/data/tables/sys/Sys_PrefabDBModel.h"
#include "src/data/tables/sys/Sys_SceneDBModel.h"
#include "src/data/tables/sys/Sys_SceneDetailDBModel.h"
#include "src/data/tables/sys/Sys_UIFormDBModel.h"
#include "tests/support/TableBytes.h"

using namespace Quarn;

// The numbers all differ, so two fields read in the wrong order would show up. 200 fits an
// unsigned byte but not a signed one, and -4 checks that the ints keep their sign.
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

// The two rows differ in id and in the flag byte. The flag counts as true for 1 alone, so the 2 in
// the second row reads as false although it is not zero.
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
    // The row just added stops after its text and lacks both ints, but still counts: 2 + 1 = 3.
    EXPECT_EQ(model->GetList().size(), 3u);
    model->Clear();
    EXPECT_TRUE(model->GetList().empty());
    EXPECT_EQ(model->Get(7), nullptr);
}

// The body stops after one byte of the two-byte length of LevelPivotPre. The row is kept, and Get
// finds it because the id was read whole. A missing byte field reads as 255, not 0, so code that
// tests such a field for zero will take it as set.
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
    // Two rows of 15 bytes (id 4, length 2, text 1, two ints 8) and the two leading ints make 38
    // bytes, so there may be room for at most 9 rows.
    EXPECT_LE(model->GetList().capacity(), body.size() / 4) << "room follows the bytes, not the count";

    // A negative count reads no rows.
    auto none = std::make_shared<Sys_SceneDBModel>();
    none->LoadBytes(TableBytes::Body(-3, [](MMO_MemoryStream& ms) { ms.WriteInt(1); }));
    EXPECT_TRUE(none->GetList().empty());
}

// A negative row count is bad content: one console error naming the table, and no rows (the UI
// manager then falls back to its built-in rows).
TEST(SystemTables, NegativeRowCountIsReportedAndReadsNoRows) {
    // The two ends of the negative range; INT32_MIN also has no positive counterpart in 32 bits.
    // The body holds the start of a row, so the empty list is due to the count and not to missing
    // data.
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

namespace {

struct SceneRow {
    int32_t id;
    std::string name;
    int32_t bgm, type;
};

// The scene rows as the stream reads them, field by field: what the table must agree with.
std::vector<SceneRow> ReadWithTheStream(const TableBytes::Bytes& body) {
    // The second leading int is read and dropped, since the rows start after it. The loop tests
    // for the end before a row and not inside it, so a row that is cut short is still added.
    auto ms = MMO_MemoryStream::ReadOnly(body);
    const int32_t count = ms.ReadInt();
    ms.ReadInt();
    std::vector<SceneRow> rows;
    for (int32_t i = 0; i < count && ms.Position() < ms.Length(); ++i) {
        SceneRow r;
        r.id = ms.ReadInt();
        r.name = ms.ReadUTF8String();
        r.bgm = ms.ReadInt();
        r.type = ms.ReadInt();
        rows.push_back(std::move(r));
    }
    return rows;
}

}  // namespace

// A body long enough that most rows are read with one bounds check a row and the last ones near the
// end with a check a field: both read what the stream reads, texts mended the same way, and the
// last row cut inside its text.
TEST(SystemTables, LongBodyReadsAsTheStreamDoes) {
    // Besides plain, empty and multi-byte texts, the list holds three kinds of invalid UTF-8: an
    // overlong form, a character missing its last byte, and a continuation byte without a lead.
    const char* texts[] = {"Main/Town", "", "主城 北门", "bad \xC0\xAF tail", "cut \xE4\xBD", "\xBF lead", "ok"};
    constexpr int kRows = 4000;
    auto body = TableBytes::Body(kRows, [&](MMO_MemoryStream& ms) {
        for (int i = 0; i < kRows; ++i) {
            // 7919 shares no factor with 1000, so each id from 0 to 999 comes up once per 1000
            // rows and four times in all. The ids start 0, 919, 838. Id 1000 never occurs, which
            // the lookup near the end relies on.
            ms.WriteInt((i * 7919) % 1000);  // unordered, with repeats
            ms.WriteUTF8String(texts[i % std::size(texts)]);
            ms.WriteInt(i);
            ms.WriteInt(-i);
        }
    });
    // Row 3999 carries text 3999 % 7 = 2, which is 13 bytes long. The 9 bytes removed are its two
    // ints (8) and the final text byte, so the text ends inside its last three-byte character.
    body.resize(body.size() - 9);  // the last row ends two bytes into its text
    const auto expected = ReadWithTheStream(body);
    ASSERT_EQ(expected.size(), size_t{kRows});

    Engine::ConsoleCapture capture;
    auto model = std::make_shared<Sys_SceneDBModel>();
    model->LoadBytes(body);
    const auto& rows = model->GetList();
    ASSERT_EQ(rows.size(), expected.size());
    std::map<int32_t, const SceneRow*> byId;
    for (size_t i = 0; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i]->Id, expected[i].id) << i;
        ASSERT_EQ(rows[i]->SceneName, expected[i].name) << i;
        ASSERT_EQ(rows[i]->BGMId, expected[i].bgm) << i;
        ASSERT_EQ(rows[i]->SceneType, expected[i].type) << i;
        // Later rows overwrite earlier ones, so the map ends with the last row of each id. For id
        // 0 these are rows 0, 1000, 2000 and 3000, and BGMId 3000 tells which one the table
        // returned.
        byId[expected[i].id] = &expected[i];
    }
    for (const auto& [id, row] : byId) {
        const auto got = model->Get(id);
        ASSERT_TRUE(got) << id;
        EXPECT_EQ(got->BGMId, row->bgm) << "the later row wins, id " << id;
    }
    EXPECT_EQ(model->Get(1000), nullptr);
    // A last row cut inside its text is not reported, unlike a count that promises rows beyond the
    // end.
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 0u);
}

// Rows handed out are the table's own and never move: a later load leaves them where they are,
// and a row held past Clear, or past the table itself, still reads its texts.
TEST(SystemTables, HeldRowsOutliveLaterLoadsAndClear) {
    const auto scenes = [](int32_t id, const char* name) {
        return TableBytes::Body(1, [&](MMO_MemoryStream& ms) {
            ms.WriteInt(id);
            ms.WriteUTF8String(name);
            ms.WriteInt(1);
            ms.WriteInt(2);
        });
    };
    auto model = std::make_shared<Sys_SceneDBModel>();
    model->LoadBytes(scenes(3, "town of the first load"));
    const auto first = model->Get(3);
    const Sys_SceneEntity* address = first.get();
    // 196 further loads make the list grow many times over. It may move its pointers, but the row
    // itself has to stay at the same address.
    for (int32_t id = 4; id < 200; ++id) model->LoadBytes(scenes(id, "later"));
    EXPECT_EQ(model->Get(3).get(), address);
    EXPECT_EQ(model->GetList().front().get(), address);
    // Index 0 holds id 3, so index 150 holds id 153.
    const auto later = model->GetList()[150];

    model->Clear();
    EXPECT_EQ(model->Get(3), nullptr);
    // Reuses id 3 after the clear: a table that wrote new rows over the old storage would change
    // the text that the held row reads.
    model->LoadBytes(scenes(3, "after the clear"));
    EXPECT_EQ(model->Get(3)->SceneName, "after the clear");
    model.reset();
    EXPECT_EQ(first->SceneName, "town of the first load");
    EXPECT_EQ(later->SceneName, "later");
    EXPECT_EQ(later->Id, 153);
}

// A text written from the host owns its bytes, and so does a copied row: neither reads the table.
TEST(SystemTables, WrittenTextsAndCopiedRowsKeepTheirOwnTexts) {
    auto model = std::make_shared<Sys_UIFormDBModel>();
    model->LoadBytes(TableBytes::Body(1, [](MMO_MemoryStream& ms) {
        ms.WriteInt(10);
        for (int i = 0; i < 2; ++i) ms.WriteUTF8String("text " + std::to_string(i));
        ms.WriteByte(1);
        ms.WriteUTF8String("sys");
    }));
    auto row = model->Get(10);
    ASSERT_TRUE(row);
    // The temporary string is gone after this statement, so both fields need bytes of their own.
    // The next line assigns a text that came from the table, the other source a field can be
    // given.
    row->AssetPath_Chinese = row->AssetPath_Korean = std::string("Assets/Download/UI/Login.prefab");
    row->Desc = row->Name;
    // The copy is taken while the table is alive and read after row and table are gone. SystemId
    // was never reassigned, so it shows that copying also detaches untouched texts.
    Sys_UIFormEntity copy = *row;
    row.reset();
    model.reset();
    EXPECT_EQ(copy.Desc, "text 1");
    EXPECT_EQ(copy.Name, "text 1");
    EXPECT_EQ(copy.SystemId, "sys");
    EXPECT_EQ(copy.AssetPath_Korean, "Assets/Download/UI/Login.prefab");
    EXPECT_EQ(copy.AssetPath_Enlish, "");
}
