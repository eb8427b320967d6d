/*
 * Checks that IsMainThread tells a second thread from the main one and that, without NDEBUG,
 * creating an object on that thread ends the process.
 */
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <thread>

TEST(MainThreadDeathTest, EngineCallsOffTheMainThreadAbortInDebugBuilds) {
    TestWorld world;
    bool onMain = true;
    std::thread([&] { onMain = Engine::IsMainThread(); }).join();
    EXPECT_FALSE(onMain);
    EXPECT_TRUE(Engine::IsMainThread());
#ifndef NDEBUG
    // This style runs the test binary afresh for the death check instead of only forking.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(std::thread([] { Engine::GameObject::Create("Off"); }).join(), "");
#endif
}
