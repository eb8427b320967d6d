/*
 * Drives the sign-in service through scripted outcomes and checks what the callback receives and
 * on which frame. Outcomes are queued first, each SignInAsync call consumes the next one, and
 * stepping the world delivers it in the Completions step. The service keeps its state in statics
 * shared by the whole process, so the fixture resets it around each test.
 */
#include "engine/platform/SignIn.h"

#include "engine/core/Player.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class SignInTest : public ::testing::Test {
protected:
    // The world member is already built when this body runs and still exists when the destructor
    // body runs, so both resets happen with a live world.
    SignInTest() { SignIn::Reset(); }
    ~SignInTest() override { SignIn::Reset(); }

    // Starts a sign-in and returns the frame count at which it finished (-1: never within 10 frames).
    int Run(SignInResult& out) {
        bool done = false;
        SignIn::SignInAsync([&](const SignInResult& r) {
            EXPECT_EQ(Player::CurrentStep(), FrameStep::Completions);
            out = r;
            done = true;
        });
        EXPECT_FALSE(done);  // never inside the call
        for (int frame = 1; frame <= 10; ++frame) {
            world.Step();
            if (done) return frame;
        }
        return -1;
    }

    TestWorld world;
};

TEST_F(SignInTest, ScriptedOutcomesInOrder) {
    SignIn::SetConfiguration({.RequestIdToken = true, .WebClientId = "client"});
    // The queue is read in this order. The last argument is the delay in frames: 3 makes the fault
    // arrive on frame 3, and without it the outcome arrives on frame 1.
    SignIn::ScriptUser("7");
    SignIn::ScriptFault("NetworkError", "no route to host", 3);
    SignIn::ScriptFault("InternalError", std::nullopt);
    SignIn::ScriptCancel();

    SignInResult r;
    EXPECT_EQ(Run(r), 1);
    EXPECT_EQ(r.Status, SignInStatus::Succeeded);
    EXPECT_EQ(r.User.UserId, "7");
    EXPECT_FALSE(r.User.IdToken.empty());
    ASSERT_TRUE(SignIn::CurrentUser());
    EXPECT_EQ(SignIn::CurrentUser()->UserId, "7");

    EXPECT_EQ(Run(r), 3);
    EXPECT_EQ(r.Status, SignInStatus::Faulted);
    EXPECT_EQ(r.FaultStatus, "NetworkError");
    EXPECT_EQ(r.InnerMessage, "no route to host");

    EXPECT_EQ(Run(r), 1);
    EXPECT_EQ(r.FaultStatus, "InternalError");
    EXPECT_FALSE(r.InnerMessage);

    EXPECT_EQ(Run(r), 1);
    EXPECT_EQ(r.Status, SignInStatus::Canceled);
    // Faulted and canceled attempts count as well as the successful one.
    EXPECT_EQ(SignIn::SignInCount(), 4);

    SignIn::SignOut();
    EXPECT_FALSE(SignIn::CurrentUser());
    EXPECT_EQ(SignIn::SignOutCount(), 1);
}

TEST_F(SignInTest, StandingOutcomeAndConfigurationRules) {
    SignInResult r;
    EXPECT_EQ(Run(r), 1);
    EXPECT_EQ(r.Status, SignInStatus::Canceled);  // nothing scripted, no account

    // The standing user answers whenever the script queue is empty.
    SignIn::SetStandingUser("42");
    EXPECT_EQ(Run(r), 1);
    EXPECT_EQ(r.User.UserId, "42");
    EXPECT_TRUE(r.User.IdToken.empty());  // not asked for

    SignIn::SetConfiguration({.RequestIdToken = true, .WebClientId = ""});
    // The configuration is checked ahead of the queue: a user is scripted here, yet the result is
    // a DeveloperError fault.
    SignIn::ScriptUser("7");
    EXPECT_EQ(Run(r), 1);
    EXPECT_EQ(r.Status, SignInStatus::Faulted);
    EXPECT_EQ(r.FaultStatus, "DeveloperError");
}

TEST_F(SignInTest, ResetDropsOutcomesOnTheirWay) {
    // The outcome is due on frame 2 and the reset comes after frame 1. Three more frames pass the
    // due time, so a surviving callback would have fired.
    SignIn::ScriptUser("7", 2);
    bool called = false;
    SignIn::SignInAsync([&](const SignInResult&) { called = true; });
    world.Step();
    SignIn::Reset();
    world.StepFrames(3);
    EXPECT_FALSE(called);
    EXPECT_FALSE(SignIn::CurrentUser());
}

}  // namespace
