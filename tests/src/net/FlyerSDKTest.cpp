/*
 * Checks what the FlyerSDK component asks of the attribution SDK and what it writes to the
 * console. AttributionSdk keeps its record of calls in static state, so the fixture resets it
 * around each test. Make creates the component, sets its flags and steps the world, which brings
 * the start-up calls into the record. The tests then send events or call the SDK's callbacks by
 * hand, and compare the record and the captured console with what they expect.
 */
#include "engine/core/GameObject.h"
#include "engine/net/AttributionSdk.h"
#include "src/base/platform/NetSettings.h"
#include "src/net/FlyerSDK.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using Engine::AttributionSdk;

namespace {

struct FlyerTest : ::testing::Test {
    TestWorld world;
    void SetUp() override { AttributionSdk::ResetForTests(); }
    void TearDown() override { AttributionSdk::ResetForTests(); }

    // The object must carry kObjectName, the name it is looked up by later. The flags are set
    // after AddComponent and before the step, so they take effect only because start-up reads them
    // during the step.
    FlyerSDK* Make(bool isDebug, bool conversion) {
        auto* go = Engine::GameObject::Create(std::string(FlyerSDK::kObjectName));
        auto* sdk = go->AddComponent<FlyerSDK>();
        sdk->isDebug = isDebug;
        sdk->getConversionData = conversion;
        world.Step();
        return sdk;
    }
};

// SetIsDebug keeps its value in the call's name, so it is listed as "SetIsDebug:true"; other calls
// are listed by op alone.
std::vector<std::string> Ops() {
    std::vector<std::string> ops;
    for (const auto& c : AttributionSdk::Calls()) ops.push_back(c.op + (c.op == "SetIsDebug" ? ":" + c.name : ""));
    return ops;
}

}  // namespace

TEST_F(FlyerTest, StartsTheSdkWithOrWithoutTheConversionListener) {
    for (bool conversion : {false, true}) {
        SCOPED_TRACE(conversion);
        AttributionSdk::ResetForTests();
        auto* sdk = Make(conversion, conversion);
        EXPECT_EQ(Ops(),
                  (std::vector<std::string>{conversion ? "SetIsDebug:true" : "SetIsDebug:false", "Init", "Start"}));
        // Index 1 is Init, going by the order checked just above.
        EXPECT_EQ(AttributionSdk::Calls()[1].withListener, conversion);
        EXPECT_EQ(AttributionSdk::Listener(), conversion ? sdk : nullptr);
        EXPECT_TRUE(AttributionSdk::InitializedWithKey(NetSettings::kAttributionDevKey));
        // Removes the object so that the next pass has only one with this name.
        Engine::Object::DestroyImmediate(sdk->gameObject());
    }
    // The console was not cleared between the passes, so this covers the start with debug on as
    // well as off: the key must appear in neither.
    for (const auto& line : world.Capture().Texts())
        EXPECT_EQ(line.find(NetSettings::kAttributionDevKey), std::string::npos) << line;
}

TEST_F(FlyerTest, EventsCarryOnePairAndTheLogLine) {
    Make(false, false);
    EXPECT_TRUE(FlyerSDK::SendEventToScene("ClickGoogleBtn"));
    auto last = AttributionSdk::Calls().back();
    EXPECT_EQ(last.name, "ClickGoogleBtn");
    EXPECT_EQ(last.values, (AttributionSdk::EventValues{{"", ""}}));
    EXPECT_TRUE(world.Capture().Contains("发送埋点事件:ClickGoogleBtn key: value:"));

    auto* sdk = Engine::GameObject::Find(FlyerSDK::kObjectName)->GetComponent<FlyerSDK>();
    sdk->SendEvent3();
    EXPECT_EQ(AttributionSdk::Calls().back().values,
              (AttributionSdk::EventValues{
                  {"currency", "EUR"}, {"revenue", "10"}, {"quantity", "1"}, {"content_type", "category_a"}}));
}

// Make is not called here, so there is no object to find and the SDK must see no call at all.
TEST_F(FlyerTest, WithoutTheSceneObjectTheEventIsSkippedWithAWarning) {
    EXPECT_FALSE(FlyerSDK::SendEventToScene("HotFixComplete"));
    EXPECT_TRUE(world.Capture().Contains("event HotFixComplete skipped"));
    EXPECT_TRUE(AttributionSdk::Calls().empty());
}

TEST_F(FlyerTest, ConversionDataReachesTheDebugLogOnlyInDebug) {
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug);
        world.Capture().Clear();
        AttributionSdk::ResetForTests();
        // The listener is on in both passes, which leaves isDebug as the only difference.
        auto* sdk = Make(debug, true);
        sdk->onConversionDataSuccess("{\"install_id\":\"abc123\"}");
        sdk->onAppOpenAttributionFailure("no network");
        EXPECT_EQ(world.Capture().Contains("abc123"), debug);
        EXPECT_EQ(world.Capture().Contains("[onAppOpenAttributionFailure] no network"), debug);
        Engine::Object::DestroyImmediate(sdk->gameObject());
    }
}

TEST_F(FlyerTest, ConversionDataOfAnyShapeIsReadWithoutHarm) {
    // 200000 nested arrays, far beyond the 256 levels named in the warning below; a reader
    // recursing without a limit could run out of stack.
    const std::string deep = "{\"a\":" + std::string(200000, '[') + std::string(200000, ']') + "}";
    struct Case {
        std::string json;
        std::map<std::string, std::string> map;
    };
    // Values come back as text: the number 1 as "1", a nested object as its own JSON. An array at
    // the top or a truncated object gives an empty map. 100 levels are kept whole, 200000 give
    // nothing.
    const std::vector<Case> cases = {
        {"{\"install_id\":\"abc\",\"n\":1,\"o\":{\"k\":[1,true]}}",
         {{"install_id", "abc"}, {"n", "1"}, {"o", "{\"k\":[1,true]}"}}},
        {"[1,2]", {}},
        {"{\"a\":", {}},
        {"{\"a\":" + std::string(100, '[') + std::string(100, ']') + "}",
         {{"a", std::string(100, '[') + std::string(100, ']')}}},
        {deep, {}},
        {std::string(200000, '['), {}},
    };
    for (const auto& c : cases) {
        // Shortened because the longest input has over 400000 characters.
        SCOPED_TRACE(c.json.substr(0, 40));
        EXPECT_EQ(AttributionSdk::ConversionDataToMap(c.json), c.map);
    }
    EXPECT_TRUE(world.Capture().Contains("conversion data nested deeper than 256 levels is ignored"));
    auto* sdk = Make(false, true);
    sdk->onConversionDataSuccess(deep);
    sdk->onAppOpenAttribution(deep);
}
