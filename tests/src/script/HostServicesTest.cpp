/*
 * Checks the services that LuaManager and LuaComponent offer to scripts, called here directly from
 * C++: schema texts, proto files, data tables and JSON. Results come back through a callback or as
 * a return value, and bad input shows up as an exception or a log line. Schema texts need world
 * frames to arrive, while a cached data table is delivered inside the call.
 */
#include "engine/content/Catalog.h"
#include "engine/core/Application.h"
#include "src/data/tables/DataTableManager.h"
#include "src/entry/GameEntry.h"
#include "src/script/LuaComponent.h"
#include "src/script/LuaManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "tests/support/CatalogTestRoot.h"
#include "tests/support/TestWorld.h"

namespace {

using Quarn::LuaManager;

struct HostServices : ::testing::Test {
    TestWorld world;
    CatalogTestRoot content;
    LuaManager lua;
    ~HostServices() override { Quarn::GameEntry::ResetStaticState(); }
};

TEST_F(HostServices, SchemaTextsArriveOnceAndTheirLoadIsReleased) {
    // The length 19 is given because the text has 18 characters and a zero byte, which a plain C
    // string would lose. The binary content must arrive whole.
    content.Write("Assets/Download/xLuaScript/PB/login.proto.txt", std::string("syntax = \"proto3\";\0", 19));
    std::vector<std::string> got;
    auto record = Quarn::BaseAction<std::vector<uint8_t>>::From(
        [&](std::vector<uint8_t> b) { got.emplace_back(b.begin(), b.end()); });
    lua.GetPBBuffer("login", record);
    lua.GetPBBuffer("missing", record);
    EXPECT_TRUE(got.empty());  // never inside the call
    world.StepFrames(3);
    // Two requests give one callback: the missing text is only logged. This is an assertion
    // because the next line reads the first element.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], std::string("syntax = \"proto3\";\0", 19));
    EXPECT_EQ(Engine::Catalog::LiveAssetCount(), 0);
    EXPECT_TRUE(world.Capture().Contains("Assets/Download/xLuaScript/PB/missing.proto.txt could not be loaded"));
}

TEST_F(HostServices, ProtoFilesAreReadByPlainNameOnly) {
    auto folder = world.PersistentDataPath() / "download" / "xLuaScript" / "PB";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "login.proto") << "message A {}";
    Engine::Application::SetPersistentDataPath(world.PersistentDataPath().string());
    EXPECT_EQ(lua.LoadProtoBufFile("login"), "message A {}");
    // Names with a separator, dot names and the empty name are refused as arguments. A well-formed
    // name with no file behind it gives a runtime error instead.
    for (const char* bad : {"../x", "/etc/x", "a/b", "a\\b", "", "..", "."})
        EXPECT_THROW(lua.LoadProtoBufFile(bad), std::invalid_argument) << bad;
    EXPECT_THROW(lua.LoadProtoBufFile("absent"), std::runtime_error);
}

TEST_F(HostServices, DataTablesComeInTheOneReusedStream) {
    Quarn::GameEntry::DataTable = std::make_shared<DataTableManager>();
    // The first four bytes are a little-endian integer, 1 here and 2 in B. The differing sizes, 5
    // and 4, show whether the stream's length is renewed.
    Quarn::GameEntry::DataTable->DataAllData["A"] = {1, 0, 0, 0, 9};
    Quarn::GameEntry::DataTable->DataAllData["B"] = {2, 0, 0, 0};
    Quarn::LuaComponent component;
    std::vector<std::string> seen;
    auto read = Quarn::BaseAction<std::shared_ptr<MMO_MemoryStream>>::From([&](std::shared_ptr<MMO_MemoryStream> ms) {
        // Position and length are noted before ReadInt, which moves the position on by four.
        std::string where = std::to_string(ms->Position()) + ":" + std::to_string(ms->Length());
        seen.push_back(where + ":" + std::to_string(ms->ReadInt()));
    });
    component.LoadDataTable("A", read);
    EXPECT_EQ(seen, (std::vector<std::string>{"0:5:1"}));  // a cached table calls back at once
    // The first read left the stream at position 4 of 5, so "0:4:2" shows it rewound and cut to
    // B's length.
    component.LoadDataTable("B", read);
    EXPECT_EQ(seen, (std::vector<std::string>{"0:5:1", "0:4:2"}));
}

}  // namespace

namespace {

TEST_F(HostServices, RepliesReadByExactMemberNames) {
    // The trailing lower-case member would turn HasError back to false if names were matched
    // without regard to case.
    auto ret = lua.GetRetValue(R"({"HasError":true,"ErrorMsg":"bad","Value":{"n":[1,2]},"haserror":false})");
    EXPECT_TRUE(ret->HasError);
    EXPECT_EQ(ret->ErrorMsg, "bad");
    ASSERT_NE(ret->Value, nullptr);
    EXPECT_EQ(ret->Value->ToJson(), R"({"n":[1,2]})");
    auto empty = lua.GetRetValue(R"({"hasError":true})");  // names match exactly: defaults kept
    EXPECT_FALSE(empty->HasError);
    EXPECT_EQ(empty->Value, nullptr);
    EXPECT_THROW(lua.GetRetValue(R"({"HasError":"yes"})"), std::invalid_argument);
    EXPECT_THROW(lua.GetRetValue("{"), std::invalid_argument);
    // JSON that is not an object has no members to read: an error, not a reply without one.
    for (const char* notAnObject : {"null", "[]", R"([{"HasError":true}])", R"("failed")", "500"})
        EXPECT_THROW(lua.GetRetValue(notAnObject), std::invalid_argument) << notAnObject;
    // Brackets nested 5000 deep are balanced, valid JSON, yet the parser turns them down for their
    // depth.
    EXPECT_THROW(lua.GetJsonData(std::string(5000, '[') + std::string(5000, ']')), std::invalid_argument);
}

TEST_F(HostServices, JsonMemberTexts) {
    auto doc = lua.GetJsonData(R"({"s":"text","n":12.5,"o":{"a":[true,null]},"z":null})");
    // The optional keeps two cases apart: a member holding JSON null gives the text "null", and an
    // absent member gives no text at all.
    struct Case {
        const char* name;
        std::optional<std::string> text;
    } cases[] = {{"s", "text"}, {"n", "12.5"}, {"o", R"({"a":[true,null]})"}, {"z", "null"}, {"missing", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(lua.GetJsonDataValue(doc, c.name), c.text) << c.name;
    // An array has no named members, so asking for one gives no text and does not throw.
    EXPECT_EQ(lua.GetJsonDataValue(lua.GetJsonData("[1]"), "s"), std::nullopt);
}

}  // namespace
