/*
 * Keeps one display record for the whole process, which the getters read and the setters change.
 * The safe area and the main display size each pair their values with a flag; while the flag is
 * off, the getters answer from the current resolution instead. A safe area is checked against the
 * resolution when it is set and again when the resolution changes, so a larger resolution has to
 * be set before an area that needs it.
 */
#include "engine/core/Screen.h"

#include "engine/core/Console.h"

#include <cmath>

namespace Engine {
namespace {
struct Display {
    int width = 1080;
    int height = 1920;
    float dpi = 400;
    bool safeAreaSet = false;
    Rect safeArea;
    bool mainDisplaySet = false;
    int mainDisplayWidth = 0;
    int mainDisplayHeight = 0;
    Screen::Orientation orientation = Screen::Orientation::Portrait;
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
    if (g_Display.safeAreaSet) return g_Display.safeArea;
    return Rect(0, 0, static_cast<float>(g_Display.width), static_cast<float>(g_Display.height));
}
void Screen::SetResolution(int width, int height) {
    g_Display.width = width > 0 ? width : 1;
    g_Display.height = height > 0 ? height : 1;
    // The new size is already stored, so the old area is tested against it: an area (0, 0, 1080,
    // 1800) set on 1080x1920 is dropped at 720x1280, because 1080 > 720. An area that still fits
    // is kept unscaled.
    const Rect& a = g_Display.safeArea;
    if (g_Display.safeAreaSet && (a.x + a.width > static_cast<float>(g_Display.width) ||
                                  a.y + a.height > static_cast<float>(g_Display.height))) {
        Console::Warning(
            "Screen: safe area ({}, {}, {}, {}) is outside the new {}x{} screen; the whole screen is safe "
            "until one is set",
            a.x, a.y, a.width, a.height, g_Display.width, g_Display.height);
        g_Display.safeAreaSet = false;
    }
}
void Screen::SetDpi(float dpi) {
    // NaN fails the comparison too and becomes 0.
    g_Display.dpi = dpi >= 0 ? dpi : 0;
}
bool Screen::SetSafeArea(Rect area) {
    // Tested apart because each comparison below is false for NaN, which would let such an area
    // through.
    const bool finite =
        std::isfinite(area.x) && std::isfinite(area.y) && std::isfinite(area.width) && std::isfinite(area.height);
    if (!finite || area.x < 0 || area.y < 0 || area.width <= 0 || area.height <= 0 ||
        area.x + area.width > static_cast<float>(g_Display.width) ||
        area.y + area.height > static_cast<float>(g_Display.height)) {
        Console::Error(
            "Screen: safe area ({}, {}, {}, {}) is not a non-empty area of the {}x{} screen; kept the "
            "previous one",
            area.x, area.y, area.width, area.height, g_Display.width, g_Display.height);
        return false;
    }
    g_Display.safeArea = area;
    g_Display.safeAreaSet = true;
    return true;
}
void Screen::ClearSafeArea() {
    g_Display.safeAreaSet = false;
}
int Screen::mainDisplayWidth() {
    return g_Display.mainDisplaySet ? g_Display.mainDisplayWidth : g_Display.width;
}
int Screen::mainDisplayHeight() {
    return g_Display.mainDisplaySet ? g_Display.mainDisplayHeight : g_Display.height;
}
void Screen::SetMainDisplaySize(int width, int height) {
    g_Display.mainDisplayWidth = width > 0 ? width : 1;
    g_Display.mainDisplayHeight = height > 0 ? height : 1;
    // From here on SetResolution no longer changes the main display size; only Reset clears this
    // flag.
    g_Display.mainDisplaySet = true;
}
Screen::Orientation Screen::orientation() {
    return g_Display.orientation;
}
void Screen::SetOrientation(Orientation orientation) {
    g_Display.orientation = orientation;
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
