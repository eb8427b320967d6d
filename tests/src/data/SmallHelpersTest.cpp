/*
 * Pins down the edge cases of small helpers: bit operations on a byte, a gold counter, a JSON
 * serializer and the device's identifier and model. The tests are independent of one another, but
 * the device ones work on state held outside any object, namely the preferences store and the
 * platform model.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <random>

#include "engine/store/Preferences.h"
#include "src/base/codec/BitUtil.h"
#include "src/base/codec/CustomJsonSerializer.h"
#include "src/base/platform/DeviceUtil.h"
#include "src/data/GameDB.h"

TEST(BitUtil, BitsOfOneByte) {
    // The bit position counts modulo 32: 35 and -29 both act as 3, giving 8. Positions 8 to 31
    // fall outside the byte, so setting bit 8 of 0 leaves 0 and clearing bit 31 of 255 leaves 255.
    struct Case {
        int got, expected;
    } cases[] = {
        {BitUtil::SetBit(0, 3), 8},   {BitUtil::ClearBit(255, 0), 254}, {BitUtil::ReverseBit(1, 0), 0},
        {BitUtil::GetBit(128, 7), 1}, {BitUtil::GetBit(255, 9), 0},     {BitUtil::SetBit(0, 8), 0},
        {BitUtil::SetBit(0, 35), 8},  {BitUtil::GetBit(8, 35), 1},      {BitUtil::ClearBit(255, 31), 255},
        {BitUtil::SetBit(0, -29), 8}, {BitUtil::GetBit(1, 32), 1},      {BitUtil::ReverseBit(0, 7), 128},
    };
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].got, cases[i].expected) << "case " << i;
}

TEST(GameDB, GoldCounter) {
    Quarn::Extension::GameDB db;
    EXPECT_EQ(db.GetGold(), 0);
    db.Init();
    // A cost above the balance is refused and takes nothing; a cost equal to it is allowed.
    EXPECT_FALSE(db.CostGold(20000));
    EXPECT_EQ(db.GetGold(), 10000);
    EXPECT_EQ(db.AddGold(-5), 9995);
    EXPECT_TRUE(db.CostGold(9995));
    EXPECT_EQ(db.GetGold(), 0);
    EXPECT_EQ(db.AddGold(INT_MAX), INT_MAX);
    EXPECT_EQ(db.AddGold(1), INT_MIN) << "wraps as it always has";
}

TEST(CustomJsonSerializer, CompactInOrderAndBack) {
    CustomJsonSerializer json;
    // Members come out in the order given, not sorted: typ stays ahead of alg.
    const CustomJsonSerializer::Members header{{"typ", "JWT"}, {"alg", "HS256"}};
    EXPECT_EQ(json.Serialize(header), R"({"typ":"JWT","alg":"HS256"})");
    const CustomJsonSerializer::Members claims{{"b", "中\"x\\"}, {"a", ""}};
    const std::string text = json.Serialize(claims);
    // Quotes and backslashes are escaped, while non-ASCII text is written as it is.
    EXPECT_EQ(text, "{\"b\":\"中\\\"x\\\\\",\"a\":\"\"}");
    EXPECT_EQ(json.Deserialize<CustomJsonSerializer::Members>(text), claims);

    auto doc = json.Deserialize<rapidjson::Document>(R"( {"n": [1, 2.5, true, null]} )");
    EXPECT_EQ(json.Serialize(doc), R"({"n":[1,2.5,true,null]})");
    EXPECT_THROW(json.Deserialize<rapidjson::Document>("{\"a\":"), JsonException);
    EXPECT_THROW(json.Deserialize<rapidjson::Document>("\"\xFF\""), JsonException) << "ill-formed UTF-8";
    // Reading into Members needs an object whose values are strings, so an array or a number value
    // throws.
    EXPECT_THROW(json.Deserialize<CustomJsonSerializer::Members>("[1]"), JsonException);
    EXPECT_THROW(json.Deserialize<CustomJsonSerializer::Members>(R"({"a":1})"), JsonException);
}

TEST(DeviceUtil, IdentifierIsMadeOncePerInstall) {
    std::random_device rd;
    const auto dir = std::filesystem::temp_directory_path() / ("quarn-device-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    Engine::Preferences::Open(dir / "Preferences.db");
    const std::string id = DeviceUtil::DeviceIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(DeviceUtil::DeviceIdentifier(), id);
    // Closing and reopening the same store stands for a new run, so an identifier kept only in
    // memory could fail here.
    Engine::Preferences::Close();
    Engine::Preferences::Open(dir / "Preferences.db");
    EXPECT_EQ(DeviceUtil::DeviceIdentifier(), id) << "kept in the store across runs";
    Engine::Preferences::DeleteAll();
    EXPECT_NE(DeviceUtil::DeviceIdentifier(), id) << "a wiped install gets a new one";
    Engine::Preferences::Close();
    std::filesystem::remove_all(dir);
}

TEST(DeviceUtil, ModelDropsOnlySpaces) {
    // The tab and the no-break space (C2 A0) must survive; only the plain space is removed.
    DeviceUtil::SetPlatformDeviceModel("Pixel 7 Pro\tX\xC2\xA0Y");
    EXPECT_EQ(DeviceUtil::DeviceModel(), "Pixel7Pro\tX\xC2\xA0Y");
    // With no platform model set, a non-empty fallback is returned, also without spaces.
    DeviceUtil::SetPlatformDeviceModel(std::nullopt);
    EXPECT_FALSE(DeviceUtil::DeviceModel().empty());
    EXPECT_EQ(DeviceUtil::DeviceModel().find(' '), std::string::npos);
}
