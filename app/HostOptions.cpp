#include "app/HostOptions.h"

#include "engine/text/NumberParse.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <system_error>

namespace Host {

namespace {

constexpr const char* kUsage =
    "usage: quarn_host [options]\n"
    "By default the host opens the boot scene: version check, catalog update and download, language\n"
    "pack, then the boot hands over to the launch scene.\n"
    "  --content DIR     content root (default: the demo content built beside this program)\n"
    "  --boot-scene ADDRESS  boot scene address (default: Assets/Boot/Scene_Boot.scene)\n"
    "  --content-server URL  http://HOST:PORT of the local content server: the channel table's API\n"
    "                    bases, content addresses and language-pack base move onto it (channels 0\n"
    "                    and 1 keep their development host, a build setting)\n"
    "  --debug-log       switch the channel table's console logging on (the boot's own lines)\n"
    "  --launch          skip the boot: open the launch scene at once from the content root\n"
    "  --scene ADDRESS   launch scene address of --launch (default: Assets/Download/Scenes/Scene_Launch.scene)\n"
    "  --frames N        stop after N frames, 0 runs none (default: no limit)\n"
    "  --seconds S       stop after S seconds of wall-clock time, 0 runs none (default: no limit)\n"
    "  --data DIR        persistent-data folder (default: $TMPDIR/quarn-host/persistent)\n"
    "  --language NAME   the channel's content language (Chinese, TraditionalChinese, Japanese, ...)\n"
    "  --show-texts LIST after the run, print these keys of the text table (e.g. 1,2,3)\n"
    "  --game-server PORT  connect to the demo game server on 127.0.0.1:PORT\n"
    "  --help            this text\n";

bool ParseNumber(std::string_view text, double& out) {
    return Engine::Text::TryParseDouble(text, out) && std::isfinite(out);
}

std::filesystem::path DefaultContent(const char* argv0) {
    std::error_code ec;
    auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0);
    return exe.parent_path().parent_path() / "content" / "demo";
}

std::filesystem::path DefaultData() {
    const char* tmp = std::getenv("TMPDIR");
    return std::filesystem::path(tmp && *tmp ? tmp : "/tmp") / "quarn-host" / "persistent";
}

}  // namespace

int Parse(int argc, char** argv, Options& o) {
    o.content = DefaultContent(argv[0]);
    o.data = DefaultData();
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "quarn_host: %s needs a value\n%s", argv[i], kUsage);
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        double n = 0;
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return -1;
        } else if (a == "--launch") {
            o.mode = Options::Mode::Launch;
        } else if (a == "--debug-log") {
            o.debugLog = true;
        } else if (a == "--boot-scene") {
            if (!value(v)) return 2;
            o.bootScene = v;
        } else if (a == "--content-server") {
            if (!value(v)) return 2;
            o.contentServer = ContentServerOrigin(v);
            if (o.contentServer.empty()) {
                std::fprintf(stderr, "quarn_host: --content-server wants http://HOST:PORT, got \"%.*s\"\n",
                             int(v.size()), v.data());
                return 2;
            }
        } else if (a == "--content") {
            if (!value(v)) return 2;
            o.content = v;
        } else if (a == "--scene") {
            if (!value(v)) return 2;
            o.scene = v;
        } else if (a == "--data") {
            if (!value(v)) return 2;
            o.data = v;
        } else if (a == "--language") {
            if (!value(v)) return 2;
            o.language = v;
        } else if (a == "--show-texts") {
            if (!value(v)) return 2;
            for (size_t start = 0; start <= v.size();) {
                size_t end = std::min(v.find(',', start), v.size());
                if (!ParseNumber(v.substr(start, end - start), n) || n < std::numeric_limits<int>::min() ||
                    n > std::numeric_limits<int>::max()) {
                    std::fprintf(stderr, "quarn_host: --show-texts wants keys like 1,2,3\n");
                    return 2;
                }
                o.textKeys.push_back(static_cast<int>(n));
                start = end + 1;
            }
        } else if (a == "--game-server") {
            if (!value(v)) return 2;
            if (!ParseNumber(v, n) || n < 1 || n > 65535 || n != std::floor(n)) {
                std::fprintf(stderr, "quarn_host: --game-server wants a port from 1 to 65535\n");
                return 2;
            }
            o.gameServerPort = static_cast<int>(n);
        } else if (a == "--frames" || a == "--seconds") {
            if (!value(v)) return 2;
            const bool frames = a == "--frames";
            if (!ParseNumber(v, n) || n < 0 || (frames && n > std::numeric_limits<int>::max())) {
                std::fprintf(stderr, "quarn_host: %s wants %s, got \"%.*s\"\n", argv[i - 1],
                             frames ? "a number of frames from 0 to 2147483647" : "a non-negative number of seconds",
                             int(v.size()), v.data());
                return 2;
            }
            if (frames)
                o.frames = static_cast<int>(n);
            else
                o.seconds = n;
        } else {
            std::fprintf(stderr, "quarn_host: unknown option %s\n%s", argv[i], kUsage);
            return 2;
        }
    }
    return 0;
}

std::string ContentServerOrigin(std::string_view url) {
    size_t schemeEnd = 0;
    if (url.starts_with("http://"))
        schemeEnd = 7;
    else if (url.starts_with("https://"))
        schemeEnd = 8;
    else
        return {};
    std::string_view authority = url.substr(schemeEnd);
    if (authority.ends_with('/')) authority.remove_suffix(1);
    if (authority.empty()) return {};
    for (char c : authority) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '-' || c == ':' || c == '[' || c == ']';
        if (!ok) return {};
    }
    if (authority.front() == ':') return {};
    return std::string(url.substr(0, schemeEnd)) + std::string(authority);
}

}  // namespace Host
