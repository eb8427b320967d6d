/*
 * Moves the device described by the options into the engine's static screen state, and later reads
 * that state back as one line of text. The two halves share nothing but the engine: the
 * description shows what the screen and the UI root hold at the time of the call, not what was
 * asked for.
 */
#include "app/HostScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "src/entry/GameEntry.h"

#include <fmt/format.h>

namespace Host {

void ApplyScreen(const Options& options) {
    using Engine::Screen;
    Screen::SetResolution(options.screenWidth, options.screenHeight);
    Screen::SetMainDisplaySize(options.screenWidth, options.screenHeight);
    // A square screen counts as portrait, since only a strictly greater width gives landscape:
    // 1920x1080 is landscape, 1080x1080 is not.
    Screen::SetOrientation(options.screenWidth > options.screenHeight ? Screen::Orientation::LandscapeLeft
                                                                      : Screen::Orientation::Portrait);
    if (options.safeArea) {
        const auto& a = *options.safeArea;
        Screen::SetSafeArea(Engine::Rect(static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(a.width),
                                         static_cast<float>(a.height)));
    } else {
        Screen::ClearSafeArea();
    }
}

std::string DescribeScreen() {
    using Engine::Screen;
    const Engine::Rect safe = Screen::safeArea();
    std::string line = fmt::format("screen {}x{}, safe area {},{},{},{}", Screen::width(), Screen::height(), safe.x,
                                   safe.y, safe.width, safe.height);
    Engine::GameObject* root = Engine::GameObject::Find("UI/UIRoot");
    auto* rect = root ? dynamic_cast<Engine::RectTransform*>(root->transform()) : nullptr;
    // With no such object, or one whose transform is not a rectangle, the line ends here and the
    // scale ratios are left out.
    if (!rect) return line + "; no UI root";
    const Engine::Rect r = rect->rect();
    using GE = Quarn::GameEntry;
    return line + fmt::format("; UI root {}x{}, scale ratios width {} height {} min {} max {}", r.width, r.height,
                              GE::UIWidthScaleRatio, GE::UIHeightScaleRatio, GE::MinScaleRatio, GE::MaxScaleRatio);
}

}  // namespace Host
