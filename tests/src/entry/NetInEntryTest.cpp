/*
 * Launches the entry component and checks that its network managers carry the scene's settings,
 * that a channel set on RemoteAddress is read back through the entry, and that tearing the scene
 * down disposes the socket manager.
 */
#include "src/base/platform/RemoteAddress.h"
#include "src/entry/GameEntry.h"
#include "src/net/HttpManager.h"
#include "src/net/SocketManager.h"
#include "tests/support/EntryFixture.h"

#include <gtest/gtest.h>

TEST(NetInEntry, TheEntryComponentBuildsAndWiresTheNetworkManagers) {
    EntryFixture fx;
    ASSERT_NE(fx.Launch(), nullptr);
    auto& http = *Quarn::GameEntry::Http;  // the launch scene's settings: 3 retries, 2 s apart
    EXPECT_EQ(http.Retry, 3);
    EXPECT_EQ(http.RetryInterval, 2);
    ASSERT_TRUE(Quarn::GameEntry::Socket->MainSocket());
    GameInfo::RemoteAddress::GameChannel = "ZOD";
    EXPECT_EQ(Quarn::GameEntry::GetGameChannel(), "ZOD");
    // The channel is static and would otherwise carry over into later tests.
    GameInfo::RemoteAddress::ResetToBuildDefaults();
    fx.World().StepFrames(3);
    fx.TearDownScene();
    EXPECT_TRUE(Quarn::GameEntry::Socket->isDispose);
}
