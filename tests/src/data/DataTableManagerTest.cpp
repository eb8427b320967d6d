/*
 * Feeds the data table manager blobs and content files built by the tests, and checks what it
 * stores, hands to callbacks, counts and reports. A request is answered at once from a blob
 * already cut into DataAllData, or later from content, when a frame step runs the callback and
 * then sends an event with the table name. Content requests raise TotalTableCount, while the
 * finished count is left to whoever listens for the events, apart from two loads that Init counts
 * ahead. The counting tests play that listener and check that both counts meet once.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "src/data/tables/AllTypeLocalizationDBModel.h"
#include "src/data/tables/LocalizationDBModel.h"
#include "src/data/tables/RoleStoryDBModel.h"
#include "src/data/tables/sys/Sys_SceneDBModel.h"
#include "src/data/tables/sys/Sys_SceneDetailDBModel.h"
#include "src/data/tables/sys/Sys_UIFormDBModel.h"
#include "tests/src/data/DataTablesFixture.h"

using Quarn::QuarnLanguage;
using Strings = std::vector<std::string>;

namespace {

TableBytes::Bytes SceneBody(std::initializer_list<int> ids) {
    return TableBytes::Body(static_cast<int32_t>(ids.size()), [&](MMO_MemoryStream& ms) {
        for (int id : ids) {
            ms.WriteInt(id);
            ms.WriteUTF8String("scene" + std::to_string(id));
            ms.WriteInt(0);
            ms.WriteInt(0);
        }
    });
}

// The bytes do not follow the order of the array: the text, "p" plus the row id, goes between
// scene and grade. {4, 5, 2} is written as 4, 5, "p4", 2.
TableBytes::Bytes DetailBody(std::vector<std::array<int, 3>> rows) {  // id, scene, grade
    return TableBytes::Body(static_cast<int32_t>(rows.size()), [&](MMO_MemoryStream& ms) {
        for (const auto& r : rows) {
            ms.WriteInt(r[0]);
            ms.WriteInt(r[1]);
            ms.WriteUTF8String("p" + std::to_string(r[0]));
            ms.WriteInt(r[2]);
        }
    });
}

// The four system tables, empty, so resolving a blob loads nothing else.
std::vector<TableBytes::Record> EmptySystemTables() {
    const auto empty = TableBytes::Body(0, [](MMO_MemoryStream&) {});
    // Sys_SceneDetail has to stay first, because a test below replaces records[0] with real detail
    // rows. A name left out would be requested from content, which adds a count and an event.
    return {{"Sys_SceneDetail", empty}, {"Sys_Scene", empty}, {"Sys_UIForm", empty}, {"Sys_Prefab", empty}};
}

void Resolve(DataTableManager& tables, const TableBytes::Bytes& blob) {
    auto ms = MMO_MemoryStream::ReadOnly(blob);
    tables.DatableResolver(ms);
}

}  // namespace

using DataTableManagerTest = DataTablesFixture;

TEST_F(DataTableManagerTest, BlobCutsRecordsByNameAndStopsAtTheEnd) {
    auto records = EmptySystemTables();
    records.push_back({"A", {1, 2, 3}});
    records.push_back({"B", {}});
    const auto blob = TableBytes::Blob(records);
    Resolve(*tables, blob);
    EXPECT_EQ(tables->DataAllData.size(), 6u);
    EXPECT_EQ(tables->DataAllData.at("A"), (TableBytes::Bytes{1, 2, 3}));
    EXPECT_TRUE(tables->DataAllData.at("B").empty());
    EXPECT_EQ(tables->StaraPivot, static_cast<int32_t>(blob.size()));
    EXPECT_EQ(tables->TotalTableCount, 0);  // the system tables came from the blob

    // The same name twice keeps the later bytes; an empty blob adds "" with no bytes.
    Resolve(*tables, TableBytes::Blob({{"A", {9}}, {"A", {8, 7}}}));
    EXPECT_EQ(tables->DataAllData.at("A"), (TableBytes::Bytes{8, 7}));
    Resolve(*tables, {});
    ASSERT_TRUE(tables->DataAllData.count(""));
    EXPECT_TRUE(tables->DataAllData.at("").empty());
}

// The declared lengths are written apart from the real bytes, so each case can misstate one of
// them. In the last case the record claims 5 data bytes and 4 follow, the smallest overrun. The
// broken record must leave no entry, while the five before it stay usable.
TEST_F(DataTableManagerTest, CorruptBlobLengthsEndTheReadAndKeepEarlierRecords) {
    struct Case {
        const char* what;
        int32_t nameLen;
        int32_t dataLen;
        size_t dataBytes;
    };
    const Case cases[] = {
        {"negative name length", -1, 0, 0}, {"name past the end", 1000, 0, 0},   {"negative data length", 1, -5, 4},
        {"data past the end", 1, 100, 4},   {"data just past the end", 1, 5, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto fresh = std::make_shared<DataTableManager>();
        Quarn::Tables.DataTable = fresh;
        MMO_MemoryStream ms;
        auto good = EmptySystemTables();
        good.push_back({"Good", {5, 6}});
        const auto prefix = TableBytes::Blob(good);
        ms.Write(prefix, 0, static_cast<int32_t>(prefix.size()));
        TableBytes::AppendRecord(ms, c.nameLen, "X", c.dataLen, TableBytes::Bytes(c.dataBytes, 0xAB));
        // Writing leaves the position behind the last byte; without the rewind the resolver would
        // start at the end and find no records.
        ms.SetPosition(0);
        world.Capture().Clear();
        fresh->DatableResolver(ms);
        EXPECT_EQ(fresh->DataAllData.size(), 5u);
        EXPECT_EQ(fresh->DataAllData.at("Good"), (TableBytes::Bytes{5, 6}));
        EXPECT_FALSE(fresh->DataAllData.count("X"));
        EXPECT_EQ(world.Capture().Count(Engine::LogLevel::Error), 1u);
        EXPECT_TRUE(world.Capture().Contains("table blob"));
    }
}

TEST_F(DataTableManagerTest, BufferFromTheBlobIsGivenAtOnceWithoutCountsOrEvents) {
    auto records = EmptySystemTables();
    records.push_back({"Lua/Items", {1, 2}});
    Resolve(*tables, TableBytes::Blob(records));
    tables->GetDataTableBuffer("Lua/Items", Recorder("items"));
    EXPECT_EQ(trace, Strings{"got items 2"});
    // The extra frames would let a pending load or event show itself, so an unchanged trace means
    // the answer was complete when the call returned.
    world.StepFrames(3);
    EXPECT_EQ(trace, Strings{"got items 2"});
    EXPECT_EQ(tables->TotalTableCount, 0);
    EXPECT_EQ(tables->CurrLoadTableCoint, 0);
}

TEST_F(DataTableManagerTest, BufferFromContentArrivesLaterThenReleasesThenReports) {
    WriteTable("Lua/Shop", {1, 2, 3, 4});
    tables->GetDataTableBuffer("Lua/Shop", Recorder("shop"));
    EXPECT_TRUE(trace.empty());  // never inside the call
    EXPECT_EQ(tables->TotalTableCount, 1);
    world.Step();
    EXPECT_EQ(trace, (Strings{"got shop 4", "event Lua/Shop"}));
    // The asset is already given back after this step, so a callback that needs the bytes later
    // has to copy them.
    EXPECT_EQ(Engine::Catalog::RefCount(Address("Lua/Shop")), 0);
    EXPECT_EQ(Engine::Catalog::ReleaseCount(), 1);
    EXPECT_EQ(tables->CurrLoadTableCoint, 0);  // the preload procedure counts the events

    // The bytes are not kept: a second request loads the file again.
    tables->GetDataTableBuffer("Lua/Shop", nullptr);
    world.Step();
    EXPECT_EQ(Engine::Catalog::LoadCount(), 2);
    EXPECT_EQ(tables->TotalTableCount, 2);
    EXPECT_EQ(trace.back(), "event Lua/Shop");
}

// The exception must stop inside the manager. If it escaped, the asset would keep its reference
// and the event would be missing, leaving a listener that counts events waiting for good.
TEST_F(DataTableManagerTest, ThrowingCallbackStillReleasesAndReports) {
    WriteTable("T", {1});
    tables->AsyncLoadData("T", DataTableManager::OnCompelete::From(
                                   [](std::span<const uint8_t>) { throw std::runtime_error("bad table"); }));
    world.Step();
    EXPECT_EQ(trace, Strings{"event T"});
    EXPECT_EQ(Engine::Catalog::RefCount(Address("T")), 0);
    EXPECT_EQ(Engine::Catalog::ReleaseCount(), 1);
    EXPECT_TRUE(world.Capture().Contains("bad table"));
}

// No file exists for this name, yet the event is sent: the request was already counted, and the
// finished count could not catch up without it. An event therefore does not prove that the table
// has data.
TEST_F(DataTableManagerTest, FailedLoadLogsTheAddressSkipsTheCallbackAndStillReports) {
    tables->GetDataTableBuffer("Missing", Recorder("missing"));
    world.Step();
    EXPECT_EQ(trace, Strings{"event Missing"});
    EXPECT_EQ(tables->TotalTableCount, 1);
    EXPECT_TRUE(world.Capture().Contains(Address("Missing")));
    EXPECT_EQ(world.Capture().Count(Engine::LogLevel::Error), 1u);
}

// The cases fix the order in which the channel text is examined: "TraditionalJapanese" gives
// ChineseTraditional and "ChineseJapanese" gives Chinese, so Japanese is considered last. Case
// matters, as "chinese" changes nothing. A text without a match, "English" included, leaves the
// language that was set before.
TEST_F(DataTableManagerTest, InitMapsTheChannelLanguage) {
    struct Case {
        const char* channel;
        QuarnLanguage before;
        QuarnLanguage after;
    };
    const Case cases[] = {
        {"Chinese", QuarnLanguage::English, QuarnLanguage::Chinese},
        {"TraditionalChinese", QuarnLanguage::English, QuarnLanguage::ChineseTraditional},
        {"ChineseJapanese", QuarnLanguage::English, QuarnLanguage::Chinese},
        {"TraditionalJapanese", QuarnLanguage::English, QuarnLanguage::ChineseTraditional},
        {"Japanese", QuarnLanguage::English, QuarnLanguage::Japanese},
        {"Korean", QuarnLanguage::English, QuarnLanguage::English},
        {"English", QuarnLanguage::Korean, QuarnLanguage::Korean},
        {"chinese", QuarnLanguage::Japanese, QuarnLanguage::Japanese},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channel);
        GameInfo::RemoteAddress::Language = c.channel;
        Quarn::Framework.CurrLanguage = c.before;
        auto fresh = std::make_shared<DataTableManager>();
        Quarn::Tables.DataTable = fresh;
        fresh->Init();
        EXPECT_EQ(Quarn::Framework.CurrLanguage, c.after);
        EXPECT_EQ(fresh->TotalTableCount, 2);
        // No frame has been stepped, yet the finished count is already 2: Init counts its loads as
        // done in advance, which covers them ending before anybody listens.
        EXPECT_EQ(fresh->CurrLoadTableCoint, 2);
    }
}

TEST_F(DataTableManagerTest, InitLoadsTheTwoTextTablesOfTheLanguage) {
    GameInfo::RemoteAddress::Language = "Japanese";
    WriteTable("Localization/Japanese", TableBytes::TextBody({{1, "こんにちは"}}));
    WriteTable("AllTypeLocalization/Japanese", TableBytes::TextBody({{2, "ゴールド"}}));
    tables->Init();
    world.Step();
    EXPECT_EQ(trace, (Strings{"event Localization/Japanese", "event AllTypeLocalization/Japanese"}));
    EXPECT_EQ(tables->localizationDBModel()->Find(1), "こんにちは");
    EXPECT_EQ(tables->allTypeLocalizationDBModel()->Find(2), "ゴールド");
}

// "Early" has neither a blob record nor a file. The event shows that the request went to content,
// since an answer from the blob sends none.
TEST_F(DataTableManagerTest, BufferBeforeInitGoesToContent) {
    EXPECT_TRUE(tables->DataAllData.empty());
    tables->GetDataTableBuffer("Early", nullptr);
    world.Step();
    EXPECT_EQ(trace, Strings{"event Early"});
}

namespace {

// Stands for the preload procedure: counts one per 1002 after the phase began and records each
// time the two counts meet.
struct PreloadCounter {
    int meetings = 0;
    int eventsAtMeeting = -1;
    int events = 0;
};

}  // namespace

class DataTableCountingTest : public DataTablesFixture, public ::testing::WithParamInterface<bool> {
protected:
    // Each text table stores its own name under id 1, so a model filled from another table's file
    // would return the wrong name.
    void WriteAllTables() {
        for (const char* t : {"Localization", "AllTypeLocalization", "PlotLocalization", "EventPlotLocalization",
                              "GuidePlotLocalization", "BattlePlotLocalization", "RoleStory"})
            WriteTable(std::string(t) + "/Chinese", TableBytes::TextBody({{1, t}}));
        WriteTable("TableMangaers", TableBytes::Blob(EmptySystemTables()));
    }
    // Listening starts before loading, so no event of this phase is missed. The handler keeps a
    // reference to the counter, which therefore has to outlive the last event.
    void BeginPreload(PreloadCounter& counter) {
        Quarn::Framework.Event->CommonEvent.AddEventListener(
            Quarn::SysEventId::LoadOneDataTableComplete,
            Quarn::CommonEvent::OnActionHandler::From([this, &counter](const std::any&) {
                ++tables->CurrLoadTableCoint;
                ++counter.events;
                if (tables->CurrLoadTableCoint == tables->TotalTableCount) {
                    ++counter.meetings;
                    counter.eventsAtMeeting = counter.events;
                }
            }));
        tables->LoadDataTableAsync();
    }
};

// The preload adds six requests to Init's two: four plot texts, the role story and the blob, 8 in
// total. If Init's loads end first, their events go unheard and the finished count runs from 2 to
// 8 in six events. If they are still pending, eight events are heard and the count still ends at
// 8, so the two counted ahead have been taken back.
TEST_P(DataTableCountingTest, CountsMeetOnceAfterTheLastLoad) {
    const bool initLoadsFinishFirst = GetParam();
    WriteAllTables();
    tables->Init();
    if (initLoadsFinishFirst) world.Step();
    PreloadCounter counter;
    BeginPreload(counter);
    world.StepFrames(5);
    const int expectedEvents = initLoadsFinishFirst ? 6 : 8;
    EXPECT_EQ(counter.events, expectedEvents);
    EXPECT_EQ(counter.meetings, 1);
    EXPECT_EQ(counter.eventsAtMeeting, expectedEvents);
    EXPECT_EQ(tables->TotalTableCount, 8);
    EXPECT_EQ(tables->CurrLoadTableCoint, 8);
    EXPECT_EQ(tables->roleStoryDBModel()->Find(1), "RoleStory");
    EXPECT_EQ(tables->localizationDBModel()->Find(1), "Localization");
}

INSTANTIATE_TEST_SUITE_P(BothOrders, DataTableCountingTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "InitLoadsFirst" : "PreloadFirst"; });

TEST_F(DataTableManagerTest, SystemTablesComeFromTheBlobOrLoadOnTheirOwn) {
    const auto empty = TableBytes::Body(0, [](MMO_MemoryStream&) {});
    // Sys_UIForm is not in the blob: it is loaded on its own, counted and reported.
    WriteTable("TableMangaers", TableBytes::Blob({{"Sys_Scene", SceneBody({7, 7})},
                                                  {"Sys_SceneDetail", DetailBody({{1, 7, 1}})},
                                                  {"Sys_Prefab", empty}}));
    WriteTable("Sys_UIForm", empty);
    tables->AsyncLoadData("TableMangaers", DataTableManager::OnCompelete::From([this](std::span<const uint8_t> b) {
                              tables->GetDataTableBufferOnCompelete(b);
                          }));
    // The first frame delivers the blob, whose callback requests Sys_UIForm; that load needs the
    // second frame to finish.
    world.StepFrames(2);
    EXPECT_EQ(trace, (Strings{"event TableMangaers", "event Sys_UIForm"}));
    EXPECT_EQ(tables->TotalTableCount, 2);
    EXPECT_EQ(tables->Sys_SceneDBModel()->GetList().size(), 2u);
    EXPECT_EQ(tables->Sys_SceneDetailDBModel()->Get(1)->SceneId, 7);

    tables->Clear();
    EXPECT_TRUE(tables->Sys_SceneDBModel()->GetList().empty());
    EXPECT_TRUE(tables->Sys_SceneDetailDBModel()->GetList().empty());
}

// A row is listed when its scene matches and its grade is not above the one asked for. Scene 5
// with grade 2 keeps rows 1 (grade 1) and 4 (grade 2) and drops row 2 (grade 3). The next call
// refills the same list, so a caller that needs the rows longer must copy them.
TEST_F(DataTableManagerTest, ListBySceneIdIsOneSharedList) {
    auto records = EmptySystemTables();
    records[0] = {"Sys_SceneDetail", DetailBody({{1, 5, 1}, {2, 5, 3}, {3, 6, 0}, {4, 5, 2}})};
    Resolve(*tables, TableBytes::Blob(records));
    const auto& first = tables->GetListBySceneId(5, 2);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0]->Id, 1);
    EXPECT_EQ(first[1]->Id, 4);
    const auto& second = tables->GetListBySceneId(6, 0);
    EXPECT_EQ(&first, &second);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]->Id, 3);
    EXPECT_TRUE(tables->GetListBySceneId(9, 9).empty());
}
