#pragma once
// The host's command line: what quarn_host --help lists.

#include "app/ExitCodes.h"
#include "engine/core/Console.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Host {

struct Options {
    // Boot: the boot scene first (version check, catalog update and download, language pack),
    // whose hand-over loads the launch scene. Launch: the launch scene at once, from the local
    // catalog of the content root.
    enum class Mode { Boot, Launch };
    Mode mode = Mode::Boot;
    std::string bootScene = "Assets/Boot/Scene_Boot.scene";
    // "http://host[:port]" of a local content server: the channel table's API bases, content
    // addresses and language-pack base are moved onto it. Empty: the build's addresses.
    std::string contentServer;
    bool debugLog = false;                              // the channel table's console-logging flag
    Engine::LogLevel logLevel = Engine::LogLevel::Log;  // the lowest console level printed
    std::filesystem::path content;
    std::string scene = "Assets/Download/Scenes/Scene_Launch.scene";
    int frames = -1;      // < 0: no limit
    double seconds = -1;  // < 0: no limit
    std::filesystem::path data;
    std::string language;
    std::vector<int> textKeys;
    int gameServerPort = -1;  // the demo game server on loopback; < 0: none
    bool strict = false;      // a run that logged a script error exits with kExitScriptErrors
    // The device tried: its screen (and main display) in pixels, and the safe area within it in
    // pixels from the bottom-left (none: the whole screen).
    int screenWidth = 1080;
    int screenHeight = 1920;
    struct Area {
        int x = 0, y = 0, width = 0, height = 0;
    };
    std::optional<Area> safeArea;
};

// The largest screen side --screen takes.
inline constexpr int kMaxScreenSide = 16384;

// The channel language names the data tables map to a language of their own.
inline constexpr const char* kKnownLanguages[] = {"Chinese", "ChineseJapanese", "TraditionalChinese",
                                                  "TraditionalJapanese", "Japanese"};
bool IsKnownLanguage(std::string_view name);

// Reads the options into o (the content and data folders start at their defaults). Returns 0 to
// run, -1 after printing the help, or the exit code of a refused command line (its message went
// to stderr).
int Parse(int argc, char** argv, Options& o);

// The origin ("http://host[:port]", no trailing "/") of a --content-server value, read by libcurl's
// URL parser; empty when the value is not an http or https address of a host (port 1 to 65535)
// with nothing after it but "/".
std::string ContentServerOrigin(std::string_view url);

// "WxH" (decimal, 1 to kMaxScreenSide each) of --screen; false leaves w and h alone.
bool ParseScreenSize(std::string_view text, int& width, int& height);
// "x,y,w,h" (decimal, x and y 0 or more, w and h 1 or more) of --safe-area; false leaves area alone.
bool ParseSafeArea(std::string_view text, Options::Area& area);

}  // namespace Host
