#pragma once
// Screen: the display's pixel size, dots per inch and safe area. The app sets them from its
// options; tests set what they need (1080x1920 at 400 dpi after a reset).

#include "engine/core/MathTypes.h"

namespace Engine {

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    // The area not covered by notches, in pixels; the whole screen unless set.
    static Rect safeArea();

    static void SetResolution(int width, int height);  // the safe area follows unless set apart
    static void SetDpi(float dpi);
    static void SetSafeArea(Rect area);

    // Seconds of idle time before the display dims and sleeps; kNeverSleep keeps it on,
    // kSystemSetting (the start value) leaves it to the device.
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;
    static int sleepTimeout();
    static void SetSleepTimeout(int timeout);

    static void Reset();  // 1080x1920, 400 dpi, full safe area, the device's sleep setting
};

}  // namespace Engine
