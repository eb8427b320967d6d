/*
 * Keeps one process-wide set of display values that the getters read and the setters overwrite,
 * without locking or change notice.
 */
#include "engine/core/Screen.h"

namespace Engine {
namespace {
struct Display {
    int width = 1080;
    int height = 1920;
    float dpi = 400;
    bool safeAreaSet = false;
    Rect safeArea;
    int sleepTimeout = Screen::kSystemSetting;
};
Display g_Display;
}  // namespace

int Screen::width() {
    return g_Display.width;
}
int Screen::height() {
    return g_Display.height;
}
float Screen::dpi() {
    return g_Display.dpi;
}
Rect Screen::safeArea() {
    // The fallback is built on each call, so SetResolution(720, 1280) alone yields (0, 0, 720,
    // 1280). A set area ignores later resolution changes until Reset.
    if (g_Display.safeAreaSet) return g_Display.safeArea;
    return Rect(0, 0, static_cast<float>(g_Display.width), static_cast<float>(g_Display.height));
}
void Screen::SetResolution(int width, int height) {
    g_Display.width = width > 0 ? width : 1;
    g_Display.height = height > 0 ? height : 1;
}
void Screen::SetDpi(float dpi) {
    // NaN fails the comparison too and is stored as 0.
    g_Display.dpi = dpi >= 0 ? dpi : 0;
}
void Screen::SetSafeArea(Rect area) {
    g_Display.safeArea = area;
    g_Display.safeAreaSet = true;
}
int Screen::sleepTimeout() {
    return g_Display.sleepTimeout;
}
void Screen::SetSleepTimeout(int timeout) {
    g_Display.sleepTimeout = timeout;
}
void Screen::Reset() {
    g_Display = Display{};
}

}  // namespace Engine
