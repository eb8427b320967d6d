/*
 * Feeds touches, wheel, keys and gyro, and checks what a frame reads from them. Touch, wheel and
 * key feeds are made first, and Player::Step then turns them into the state of the next frame. The
 * table test repeats feed, step and read, with FrameState reducing finger 0 and the mouse button
 * to a short string. The other tests read Input and Time directly.
 */
#include "engine/core/Console.h"
#include "engine/core/Input.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// What a frame reads of finger `id` and the mouse's button 0: "-" when the finger is not listed.
std::string FrameState(int id) {
    std::string s = "-";
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        if (t.fingerId != id) continue;
        static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
        // The phase value is the index, so the names must stay in the order of the TouchPhase
        // values.
        s = names[static_cast<int>(t.phase)];
    }
    // The mouse mirrors finger 0, so other fingers report their phase alone.
    if (id == 0) {
        s += Input::GetMouseButton(0) ? " held" : "";
        s += Input::GetMouseButtonDown(0) ? " down" : "";
        s += Input::GetMouseButtonUp(0) ? " up" : "";
    }
    return s;
}

struct Case {
    const char* name;
    std::vector<std::function<void()>> feeds;  // one per frame, before it
    // Needs one entry per feed, since the whole lists are compared.
    std::vector<std::string> frames;           // what each frame reads of finger 0 and the mouse
};

}  // namespace

TEST(Input, TouchPhasesAndTheMouseMirrorOfFingerZero) {
    const Vector2 p{100, 200}, q{110, 230};
    const std::vector<Case> cases = {
        {"press, hold, move, lift",
         {[&] { Input::BeginTouch(0, p); }, [] {}, [&] { Input::MoveTouch(0, q); }, [&] { Input::EndTouch(0, q); },
          [] {}},
         {"Began held down", "Stationary held", "Moved held", "Ended up", "-"}},
        {"a tap between two frames is seen in two frames",
         {[&] {
              // Both feeds come before one step. The frame shows Began and the lift waits for the
              // next one, so a quick tap is not lost.
              Input::BeginTouch(0, p);
              Input::EndTouch(0, p);
          },
          [] {}, [] {}},
         {"Began held down", "Ended up", "-"}},
        {"lift and press again between two frames",
         {[&] { Input::BeginTouch(0, p); }, [] {},
          [&] {
              // Here the lift shows first and the new press waits a frame, so Ended and Began are
              // both seen.
              Input::EndTouch(0, p);
              Input::BeginTouch(0, q);
          },
          [] {}},
         {"Began held down", "Stationary held", "Ended up", "Began held down"}},
        {"cancelled",
         {[&] { Input::BeginTouch(0, p); }, [] { Input::CancelTouch(0); }, [] {}},
         {"Began held down", "Canceled up", "-"}},
        {"moves and ends for a finger not down are ignored",
         {[&] {
             Input::MoveTouch(0, p);
             Input::EndTouch(0, p);
         }},
         {"-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own world: the third one ends with finger 0 still down, and the next
        // begins that finger again.
        TestWorld world;
        std::vector<std::string> seen;
        for (const auto& feed : c.feeds) {
            feed();
            Player::Step(0.1f);
            seen.push_back(FrameState(0));
        }
        EXPECT_EQ(seen, c.frames);
    }
}

TEST(Input, SeveralFingersPositionsAndDeltas) {
    TestWorld world;
    // Finger 1 begins first, so that list index and finger id differ.
    Input::BeginTouch(1, {10, 10});
    Input::BeginTouch(0, {50, 60});
    Player::Step(0.1f);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);  // in the order they began
    EXPECT_EQ(Input::mousePosition().x, 50);

    Input::MoveTouch(0, {70, 65});
    // Two moves in one frame merge: the position is the last one, and the delta runs from the
    // previous frame, 80 - 50 and 90 - 60. The raw position stays where the touch began.
    Input::MoveTouch(0, {80, 90});
    Player::Step(0.1f);
    const Touch t = Input::GetTouch(1);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.position, (Vector2{80, 90}));
    EXPECT_EQ(t.deltaPosition, (Vector2{30, 30}));
    EXPECT_EQ(t.rawPosition, (Vector2{50, 60}));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetAxis("Mouse X"), 30);

    ConsoleCapture capture;
    // Two touches are listed, so index 2 is one past the end. It yields a touch with finger id 0
    // and a console line.
    EXPECT_EQ(Input::GetTouch(2).fingerId, 0);
    EXPECT_TRUE(capture.Contains("out of range"));
}

TEST(Input, WheelKeysGyroAndRealTime) {
    TestWorld world;
    Input::AddMouseScroll({0, 1});
    // Scrolls fed before the same step add up: 1 + 2 = 3.
    Input::AddMouseScroll({0, 2});
    Input::SetKey(KeyCode::Space, true);
    Player::Step(0.1f);
    EXPECT_EQ(Input::mouseScrollDelta().y, 3);
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 3);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    // Nothing new is fed, so the wheel falls back to 0 and the key stays held without counting as
    // newly pressed.
    Player::Step(0.1f);
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0);
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));

    EXPECT_FALSE(Input::gyro().enabled());
    // Gravity can be read back without a step, even with the gyro not enabled.
    Input::gyro().SetGravity({0.5f, -0.5f, 0.25f});
    EXPECT_EQ(Input::gyro().gravity().z, 0.25f);

    Time::SetRealtimeSinceStartup(300);
    Player::Step(0.5f);
    // The step adds its 0.5 s to the 300 set above.
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartupAsDouble(), 300.5);
}
