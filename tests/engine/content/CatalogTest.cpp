/*
 * Exercises asset loading by address against files written to a temporary content root, advancing
 * one world frame at a time. A test writes a file, starts a load, steps the world so that
 * completions are delivered, then reads the handle and the static counters of the catalog. Those
 * counters are compared as absolute numbers, so a test relies on starting with an empty catalog
 * and a clean log.
 */
#include "engine/content/Catalog.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Player.h"
#include "tests/support/CatalogTestRoot.h"
#include "tests/support/TestWorld.h"

using Engine::AsyncOperationStatus;
using Engine::Catalog;
using Engine::TextAsset;

class CatalogTest : public ::testing::Test {
protected:
    // Declared before the content root, so it is built first and destroyed last.
    TestWorld world;
    CatalogTestRoot content;
};

TEST_F(CatalogTest, AsyncLoadCompletesInALaterFrameNeverInsideTheCall) {
    content.Write("Assets/A.txt", "hello");
    // Collects the loaded text and the frame step, so one comparison shows that the callback ran
    // exactly once and in which step.
    std::vector<std::string> trace;
    auto h = Catalog::LoadAssetAsync<TextAsset>("Assets/A.txt");
    h.Completed([&](const auto& done) {
        trace.push_back(std::string(done.Result()->text()));
        trace.push_back(Engine::Player::CurrentStep() == Engine::FrameStep::Completions ? "step 2" : "other step");
    });
    // The callback is already registered here, so an empty trace means that neither the load nor
    // Completed called it on the spot.
    EXPECT_FALSE(h.IsDone());
    EXPECT_EQ(h.Status(), AsyncOperationStatus::None);
    EXPECT_TRUE(trace.empty());
    world.Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"hello", "step 2"}));
    EXPECT_TRUE(h.IsDone());
    EXPECT_EQ(h.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(h.Percent(), 1.0f);
    EXPECT_EQ(h.Result()->name(), "A");

    // A callback added after delivery runs in the next frame's step 2.
    bool late = false;
    h.Completed([&](const auto&) { late = true; });
    EXPECT_FALSE(late);
    world.Step();
    EXPECT_TRUE(late);
}

TEST_F(CatalogTest, OneLiveAssetPerAddressWithAReferenceCount) {
    content.Write("Assets/T.bytes", "x");
    auto a = Catalog::LoadAssetAsync<TextAsset>("Assets/T.bytes");
    auto b = Catalog::LoadAssetAsync<TextAsset>("Assets/T.bytes");
    world.Step();
    ASSERT_TRUE(a.Result());
    EXPECT_EQ(a.Result(), b.Result());
    // Two loads of one address cost one read and hold two references. The releases below take the
    // count from 2 to 1 to 0.
    EXPECT_EQ(Catalog::LoadCount(), 1);
    EXPECT_EQ(Catalog::RefCount("Assets/T.bytes"), 2);

    Catalog::Release(a);
    // Release also empties the handle it is given: a loses its result although b still keeps the
    // asset alive.
    EXPECT_FALSE(a.IsValid());
    EXPECT_EQ(a.Result(), nullptr);
    EXPECT_EQ(Catalog::RefCount("Assets/T.bytes"), 1);
    Catalog::Release(b.Result().get());  // release by object
    EXPECT_EQ(Catalog::LiveAssetCount(), 0);
    EXPECT_EQ(Catalog::ReleaseCount(), 2);

    // A second release of the same handle only warns.
    Catalog::Release(a);
    EXPECT_EQ(Catalog::ReleaseCount(), 2);
    EXPECT_EQ(world.Capture().Count(Engine::LogLevel::Warning), 1u);

    // Once dropped, the next load reads the file again.
    auto c = Catalog::LoadAsset<TextAsset>("Assets/T.bytes");
    EXPECT_TRUE(c.IsDone());
    // This counter only grows: one read served a and b, and c needed a second one after the asset
    // was dropped.
    EXPECT_EQ(Catalog::LoadCount(), 2);
}

TEST_F(CatalogTest, FailedLoadsEndFailedWithAReasonAndHoldNothing) {
    content.Write("Assets/Injected.txt", "x");
    Catalog::InjectFailure("Assets/Injected.txt");
    struct Case {
        const char* address;
        const char* reason;
    };
    const Case cases[] = {
        {"Assets/Missing.txt", "no asset"},
        {"Assets/../../etc/passwd", "refused"},
        {"/etc/passwd", "refused"},
        {"Assets/Injected.txt", "injected"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        bool called = false;
        auto h = Catalog::LoadAssetAsync<TextAsset>(c.address);
        // The flag is set only for the Failed status, so it proves that a failed load still
        // reports to its callbacks.
        h.Completed([&](const auto& done) { called = done.Status() == AsyncOperationStatus::Failed; });
        world.Step();
        EXPECT_TRUE(called);
        EXPECT_EQ(h.Result(), nullptr);
        EXPECT_NE(h.ErrorText().find(c.reason), std::string::npos) << h.ErrorText();
        // A failed load holds no reference, which is why the release count is still 0 after the
        // loop.
        Catalog::Release(h);  // harmless
    }
    EXPECT_EQ(Catalog::LiveAssetCount(), 0);
    EXPECT_EQ(Catalog::ReleaseCount(), 0);
}

TEST_F(CatalogTest, LatencyDelaysCompletionAndBlockingLoadsReadAtOnce) {
    content.Write("Assets/L.txt", "slow");
    Catalog::SetLatencyFrames(3);
    int calls = 0;
    auto h = Catalog::LoadAssetAsync<TextAsset>("Assets/L.txt");
    h.Completed([&](const auto&) { ++calls; });
    // With a latency of 3 the load is still pending after three frames and completes in the
    // fourth.
    world.StepFrames(3);
    EXPECT_FALSE(h.IsDone());
    world.Step();
    EXPECT_TRUE(h.IsDone());
    EXPECT_EQ(calls, 1);

    auto w = Catalog::LoadAssetAsync<TextAsset>("Assets/L.txt");
    int waited = 0;
    w.Completed([&](const auto&) { ++waited; });
    // Finishes the load without stepping a frame, although the latency of 3 is still set.
    ASSERT_TRUE(w.WaitForCompletion());
    EXPECT_EQ(w.WaitForCompletion()->text(), "slow");
    EXPECT_EQ(waited, 0);  // the callback still waits for frame step 2
    world.Step();
    EXPECT_EQ(waited, 1);
}

TEST_F(CatalogTest, ReleasedHandleCallsNothingAndAThrowingCallbackIsLogged) {
    content.Write("Assets/R.txt", "r");
    bool called = false;
    auto released = Catalog::LoadAssetAsync<TextAsset>("Assets/R.txt");
    released.Completed([&](const auto&) { called = true; });
    // Released before any frame has run, so the pending callback must be dropped with the handle.
    Catalog::Release(released);

    int after = 0;
    auto throwing = Catalog::LoadAssetAsync<TextAsset>("Assets/R.txt");
    throwing.Completed([](const auto&) { throw std::runtime_error("boom"); });
    // Registered after the throwing callback on the same handle: it still runs, so an exception
    // neither stops the later callbacks nor escapes the frame.
    throwing.Completed([&](const auto&) { ++after; });
    world.Step();
    EXPECT_FALSE(called);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(Catalog::RefCount("Assets/R.txt"), 1);  // only the live handle holds it
    EXPECT_TRUE(world.Capture().Contains("boom"));
}

TEST_F(CatalogTest, ResetDropsLoadsInFlight) {
    content.Write("Assets/F.txt", "f");
    auto h = Catalog::LoadAssetAsync<TextAsset>("Assets/F.txt");
    // The file exists in the same folder, so the failure below comes from the reset and not from a
    // missing asset.
    Catalog::InitializeLocal(content.Path());
    world.Step();
    EXPECT_EQ(h.Status(), AsyncOperationStatus::Failed);
    EXPECT_EQ(Catalog::LiveAssetCount(), 0);
}
