/*
 * Holds the frame clock in one record. Advance moves the scaled, unscaled and real times on by one
 * frame; BeginFixedStep moves the fixed time on and switches deltaTime, unscaledDeltaTime and time
 * to fixed values until EndFixedStep. The sums are kept as doubles and narrowed only in the float
 * getters, so rounding there does not build up.
 */
#include "engine/core/Time.h"

#include "engine/core/Console.h"

#include <cmath>

namespace Engine {
namespace {
struct Clock {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double realtime = 0;
    double fixedTime = 0;
    int frameCount = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    int targetFrameRate = -1;
    bool inFixed = false;
};
Clock g_Clock;
}  // namespace

float Time::deltaTime() {
    return g_Clock.inFixed ? g_Clock.fixedDeltaTime : g_Clock.deltaTime;
}
float Time::unscaledDeltaTime() {
    return g_Clock.inFixed ? g_Clock.fixedDeltaTime : g_Clock.unscaledDeltaTime;
}
float Time::time() {
    return static_cast<float>(timeAsDouble());
}
double Time::timeAsDouble() {
    return g_Clock.inFixed ? g_Clock.fixedTime : g_Clock.time;
}
float Time::unscaledTime() {
    return static_cast<float>(g_Clock.unscaledTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(g_Clock.realtime);
}
double Time::realtimeSinceStartupAsDouble() {
    return g_Clock.realtime;
}
int Time::frameCount() {
    return g_Clock.frameCount;
}

float Time::timeScale() {
    return g_Clock.timeScale;
}
void Time::SetTimeScale(float scale) {
    // Written as a negated test so that NaN is refused as well; 0 passes and stops scaled time.
    if (!(scale >= 0) || std::isinf(scale)) {
        Console::Error("Time.timeScale: {} refused; it stays {}", scale, g_Clock.timeScale);
        return;
    }
    g_Clock.timeScale = scale;
}

float Time::fixedDeltaTime() {
    return g_Clock.fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float dt) {
    if (!(dt > 0) || std::isinf(dt)) {
        Console::Error("Time.fixedDeltaTime: {} refused; it stays {}", dt, g_Clock.fixedDeltaTime);
        return;
    }
    g_Clock.fixedDeltaTime = dt;
}
float Time::fixedTime() {
    return static_cast<float>(g_Clock.fixedTime);
}
bool Time::inFixedTimeStep() {
    return g_Clock.inFixed;
}

int Time::targetFrameRate() {
    return g_Clock.targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    g_Clock.targetFrameRate = fps;
}

void Time::SetRealtimeSinceStartup(double seconds) {
    if (!(seconds >= 0)) {
        Console::Error("Time.SetRealtimeSinceStartup: refused a negative or NaN time");
        return;
    }
    // The next Advance adds to this value; time and unscaledTime are not moved.
    g_Clock.realtime = seconds;
}

void Time::Reset() {
    g_Clock = Clock{};
}

void Time::Advance(float unscaledDt) {
    ++g_Clock.frameCount;
    g_Clock.unscaledDeltaTime = unscaledDt;
    // The scale is applied once here, so a later SetTimeScale shows from the next Advance. A frame
    // of 0.02 at scale 0.5 gives 0.01, while unscaledTime and realtime still gain 0.02.
    g_Clock.deltaTime = unscaledDt * g_Clock.timeScale;
    g_Clock.time += g_Clock.deltaTime;
    g_Clock.unscaledTime += unscaledDt;
    g_Clock.realtime += unscaledDt;
}

void Time::BeginFixedStep() {
    // Added before the step runs, so the first step at the default 0.02 reads a time of 0.02, not
    // 0.
    g_Clock.fixedTime += g_Clock.fixedDeltaTime;
    g_Clock.inFixed = true;
}
void Time::EndFixedStep() {
    g_Clock.inFixed = false;
}

}  // namespace Engine
