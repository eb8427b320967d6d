#pragma once
// The host's command line: what quarn_host --help lists.

#include <filesystem>
#include <string>
#include <vector>

namespace Host {

struct Options {
    std::filesystem::path content;
    std::string scene = "Assets/Download/Scenes/Scene_Launch.scene";
    int frames = -1;      // < 0: no limit
    double seconds = -1;  // < 0: no limit
    std::filesystem::path data;
    std::string language;
    std::vector<int> textKeys;
    int gameServerPort = -1;  // the demo game server on loopback; < 0: none
};

// Reads the options into o (the content and data folders start at their defaults). Returns 0 to
// run, -1 after printing the help, or the exit code of a refused command line (its message went
// to stderr).
int Parse(int argc, char** argv, Options& o);

}  // namespace Host
