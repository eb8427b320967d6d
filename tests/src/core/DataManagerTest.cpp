/*
 * Checks that the server time is the configured base plus the last frame's length cut to whole
 * seconds, with nothing carried from frame to frame, and that a source URL is built once. The time
 * tests create a TestWorld first and call Step to set the frame length that the getter then reads.
 */
#include "src/core/DataManager.h"
#include "src/core/EditorGlobalConfig.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

TEST(SysDataManager, ServerTimeAddsTheWholeSecondsOfTheLastFrame) {
    TestWorld world;
    Quarn::DataManager data;
    auto& sys = *data.SysDataManager;
    EXPECT_EQ(sys.CurrServerTime(), 0);  // empty record, no frame yet
    sys.CurrChannelConfig->ServerTime = 1700000000;
    world.Step(0.5f);
    EXPECT_EQ(sys.CurrServerTime(), 1700000000);
    world.Step(1.4f);
    EXPECT_EQ(sys.CurrServerTime(), 1700000001);  // for the following frame only
    world.Step(0.1f);
    EXPECT_EQ(sys.CurrServerTime(), 1700000000);
    // Without a channel config the base counts as 0, so a 2.5 second frame gives 0 + 2.
    sys.CurrChannelConfig.reset();
    world.Step(2.5f);
    EXPECT_EQ(sys.CurrServerTime(), 2);
}

TEST(SysDataManager, ServerTimeSaturatesOnAnAbsurdFrameLength) {
    TestWorld world;
    Quarn::DataManager data;
    auto& sys = *data.SysDataManager;
    sys.CurrChannelConfig->ServerTime = 1700000000;
    world.Step(1e30f);
    EXPECT_EQ(sys.CurrServerTime(), std::numeric_limits<int64_t>::max());
    // One below the maximum plus 5 would overflow int64_t, so the addition must saturate too, not
    // just the conversion of a huge float.
    sys.CurrChannelConfig->ServerTime = std::numeric_limits<int64_t>::max() - 1;
    world.Step(5.f);
    EXPECT_EQ(sys.CurrServerTime(), std::numeric_limits<int64_t>::max());
}

TEST(ChannelConfigEntity, RealSourceUrlIsFormedOnceAndCached) {
    Quarn::ChannelConfigEntity config;
    config.SourceUrl = "http://127.0.0.1:8080/cdn";
    config.SourceVersion = "1.0.3";
    EXPECT_EQ(config.RealSourceUrl(), "http://127.0.0.1:8080/cdn/1.0.3/Android/");
    // The first call fixed the URL, so the new version must not show in it.
    config.SourceVersion = "2.0.0";
    EXPECT_EQ(config.RealSourceUrl(), "http://127.0.0.1:8080/cdn/1.0.3/Android/");
    EXPECT_EQ(std::string(Quarn::EditorGlobalConfig::atlas_read_dir), Quarn::EditorGlobalConfig::atlas_read_jpg_dir);
}
