#pragma once
// Time: the frame clock. Advanced by the Player in frame step 1; tests drive it with
// Player::Step(dt), the app from the wall clock. Every value is in seconds.
//  - deltaTime = unscaledDeltaTime * timeScale; inside FixedUpdate it reads fixedDeltaTime and
//    time reads the fixed clock, as component code expects.
//  - realtimeSinceStartup advances by the unscaled frame time (it is the frame clock, not the
//    wall clock, so tests stay deterministic).
//  - targetFrameRate <= 0 means no throttle (the default, -1).

namespace Engine {

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static double timeAsDouble();
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static int frameCount();
    // Moves real time since start-up apart from the frame clock (tests of long presses and idle
    // times); it goes on advancing with the frames from there. Negative or NaN is refused.
    static void SetRealtimeSinceStartup(double seconds);

    static float timeScale();
    static void SetTimeScale(float scale);  // negative or NaN is refused (stays) with a console error

    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float dt);  // <= 0 refused
    static float fixedTime();
    static bool inFixedTimeStep();

    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

private:
    friend class Player;
    static void Reset();
    static void Advance(float unscaledDt);
    static void BeginFixedStep();
    static void EndFixedStep();
};

}  // namespace Engine
