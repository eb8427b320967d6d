#pragma once
// Screen: the display's pixel size, dots per inch, safe area, the main display's system size and
// the orientation. The app sets them from its options; tests set what they need (1080x1920
// portrait at 400 dpi after a reset). Layout reads them when it computes a rectangle, so a change
// shows on the next layout pass.

#include "engine/core/MathTypes.h"

namespace Engine {

class Screen {
public:
    enum class Orientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4 };

    static int width();
    static int height();
    static float dpi();
    // The area not covered by notches, in pixels from the bottom-left; the whole screen unless set.
    static Rect safeArea();

    // The safe area follows unless set apart; one set apart that the new size cuts off is dropped
    // (logged) for the whole screen.
    static void SetResolution(int width, int height);
    static void SetDpi(float dpi);
    // An area not inside the screen, or empty, is refused (logged) and the previous one kept.
    static bool SetSafeArea(Rect area);
    static void ClearSafeArea();  // back to the whole screen

    // The main display's own size in pixels, apart from the screen the app renders to; the
    // screen size unless set apart. Never 0: sizes below 1 are taken as 1.
    static int mainDisplayWidth();
    static int mainDisplayHeight();
    static void SetMainDisplaySize(int width, int height);

    static Orientation orientation();
    static void SetOrientation(Orientation orientation);

    // Seconds of idle time before the display dims and sleeps; kNeverSleep keeps it on,
    // kSystemSetting (the start value) leaves it to the device.
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;
    static int sleepTimeout();
    static void SetSleepTimeout(int timeout);

    static void Reset();  // 1080x1920 portrait, 400 dpi, full safe area, the device's sleep setting
};

}  // namespace Engine
