/*
 * Parse fills the defaults, declares the options, lets the parser write into them and then checks
 * the values that need more than one field or a format of their own. Those arrive as plain strings
 * in locals and reach Options only after their helper accepts them. A refusal prints one line to
 * stderr and returns 2; 0 means the options are ready to use. DecimalList serves both the screen
 * size and the safe area, and UrlPart serves ContentServerOrigin.
 */
#include "app/HostOptions.h"

#include "app/ExitCodes.h"

#include "tools/cli/CommandLine.h"

#include <curl/curl.h>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <system_error>

namespace Host {

namespace {

constexpr const char* kDescription =
    "Runs a content set under the frame clock. By default the host opens the boot scene: version\n"
    "check, catalog update and download, language pack, then the boot hands over to the launch scene.";

// Takes the folder above the one holding the program: for build/bin/quarn_host the result is
// build/content/demo. The link in /proc gives the real path even when the program was found
// through PATH; argv0 is used only if that lookup fails.
std::filesystem::path DefaultContent(const char* argv0) {
    std::error_code ec;
    auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0);
    return exe.parent_path().parent_path() / "content" / "demo";
}

std::filesystem::path DefaultData() {
    const char* tmp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset; otherwise the data folder would become relative to the
    // working directory.
    return std::filesystem::path(tmp && *tmp ? tmp : "/tmp") / "quarn-host" / "persistent";
}

std::string JoinLanguages() {
    std::string list;
    for (const char* name : kKnownLanguages) list += (list.empty() ? "" : ", ") + std::string(name);
    return list;
}

// Lets unique_ptr free the URL handle on each of the early returns in ContentServerOrigin.
struct CurlUrl {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

// The decimal integers of text split at sep, each from min to max; false unless there are count.
bool DecimalList(std::string_view text, char sep, size_t count, int min, int max, int* out) {
    size_t start = 0;
    for (size_t i = 0; i < count; ++i) {
        // For "1080x1920" and a count of 2, the first pass ends at index 4 and reads "1080", and
        // the second runs to the end and reads "1920". The last part takes all that is left, so in
        // "1x2x3" it is "2x3" and fails the digit test below.
        const size_t end = i + 1 < count ? text.find(sep, start) : text.size();
        if (end == std::string_view::npos) return false;
        const std::string_view part = text.substr(start, end - start);
        // Nine digits give at most 999999999, which fits an int, so the cast below can't overflow.
        // An empty part, as after the separator in "10x", is refused here.
        if (part.empty() || part.size() > 9) return false;
        // Only bare digits pass, so signs and spaces are refused whatever the number parser would
        // accept.
        for (char ch : part)
            if (ch < '0' || ch > '9') return false;
        int64_t value = 0;
        if (!Engine::Text::TryParseInt64(std::string(part), value) || value < min || value > max) return false;
        out[i] = static_cast<int>(value);
        // The separator was found inside the text, so start is at most the text's size and the
        // next substr stays in range.
        start = end + 1;
    }
    return true;
}

std::string UrlPart(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    // A part that is absent gives an empty string, just like an empty one, so callers test only
    // for emptiness.
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text) return {};
    std::string value(text);
    // libcurl allocated the text, so it is copied first and then released with libcurl's own
    // function.
    curl_free(text);
    return value;
}

}  // namespace

// The match is exact, including upper and lower case.
bool IsKnownLanguage(std::string_view name) {
    for (const char* known : kKnownLanguages)
        if (name == known) return true;
    return false;
}

int Parse(int argc, char** argv, Options& o) {
    // Set before parsing, so an option given on the command line replaces the default and one left
    // out keeps it.
    o.content = DefaultContent(argv[0]);
    o.data = DefaultData();

    CLI::App app(kDescription, "quarn_host");
    app.get_formatter()->column_width(30);
    app.footer(kExitCodesHelp);
    bool launch = false;
    std::string contentServer, language;
    app.add_option("--content", o.content, "content root (default: the demo content built beside this program)");
    app.add_option("--boot-scene", o.bootScene, "boot scene address")->capture_default_str();
    app.add_option("--content-server", contentServer,
                   "http://HOST:PORT of the local content server: the channel table's API bases, content addresses "
                   "and language-pack base move onto it (channels 0 and 1 keep their development host)");
    app.add_flag("--debug-log", o.debugLog, "switch the channel table's console logging on (the boot's own lines)");
    app.add_option("--log-level", o.logLevel, "the lowest console level printed: log, warning or error")
        ->transform(
            CLI::CheckedTransformer(std::map<std::string, Engine::LogLevel>{{"log", Engine::LogLevel::Log},
                                                                            {"warning", Engine::LogLevel::Warning},
                                                                            {"error", Engine::LogLevel::Error}},
                                    CLI::ignore_case));
    app.add_flag("--launch", launch, "skip the boot: open the launch scene at once from the content root");
    app.add_option("--scene", o.scene, "launch scene address of --launch")->capture_default_str();
    app.add_option("--frames", o.frames, "stop after N frames, 0 runs none (default: no limit)")
        ->transform(Cli::Integer(0, std::numeric_limits<int>::max()));
    app.add_option("--seconds", o.seconds, "stop after S seconds of wall-clock time, 0 runs none (default: no limit)")
        ->check(Cli::NonNegativeNumber());
    app.add_option("--data", o.data, "persistent-data folder (default: $TMPDIR/quarn-host/persistent)");
    app.add_option("--language", language,
                   "the channel's content language in --launch mode (" + JoinLanguages() +
                       "); in boot mode the release channel sets its own");
    app.add_option("--show-texts", o.textKeys, "after the run, print these keys of the text table (e.g. 1,2,3)")
        ->delimiter(',')
        ->transform(Cli::Integer(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    app.add_option("--game-server", o.gameServerPort, "connect to the demo game server on 127.0.0.1:PORT")
        ->transform(Cli::Integer(1, 65535));
    std::string screen, safeArea;
    app.add_option("--screen", screen, "the screen and main display in pixels, WxH (default: 1080x1920)");
    app.add_option("--safe-area", safeArea,
                   "the safe area in pixels from the bottom-left, x,y,w,h, inside the screen (default: all of it)");
    app.add_flag("--strict", o.strict,
                 "exit with " + std::to_string(kExitScriptErrors) + " when any script error was logged during the run");

    // The options write into the locals above, so the checks below can only start after this call.
    // A non-zero result is handed straight back to the caller.
    if (int rc = Cli::Parse(app, argc, argv)) return rc;
    if (launch) o.mode = Options::Mode::Launch;
    // The screen comes before the safe area, because the fit test below needs the final width and
    // height.
    if (!screen.empty() && !ParseScreenSize(screen, o.screenWidth, o.screenHeight)) {
        std::fprintf(stderr, "quarn_host: --screen wants WxH, each from 1 to %d pixels, got \"%s\"\n", kMaxScreenSide,
                     screen.c_str());
        return 2;
    }
    if (!safeArea.empty()) {
        Options::Area area;
        if (!ParseSafeArea(safeArea, area)) {
            std::fprintf(stderr,
                         "quarn_host: --safe-area wants x,y,w,h in whole pixels, w and h 1 or more, got \"%s\"\n",
                         safeArea.c_str());
            return 2;
        }
        // The area may touch the far edges: on a 1080x1920 screen, 0,100,1080,1820 fits because
        // 100 + 1820 is 1920, while a height of 1821 is refused. Widening to 64 bits keeps the
        // sums from overflowing.
        if (static_cast<int64_t>(area.x) + area.width > o.screenWidth ||
            static_cast<int64_t>(area.y) + area.height > o.screenHeight) {
            std::fprintf(stderr, "quarn_host: --safe-area %s does not fit the %dx%d screen\n", safeArea.c_str(),
                         o.screenWidth, o.screenHeight);
            return 2;
        }
        o.safeArea = area;
    }
    if (!contentServer.empty()) {
        // The normalised origin is stored in place of the typed text, and an empty result stands
        // for a refusal.
        o.contentServer = ContentServerOrigin(contentServer);
        if (o.contentServer.empty()) {
            std::fprintf(stderr,
                         "quarn_host: --content-server wants http://HOST:PORT (a host, a port from 1 to 65535, no "
                         "path), got \"%s\"\n",
                         contentServer.c_str());
            return 2;
        }
    }
    if (!language.empty()) {
        if (!IsKnownLanguage(language)) {
            std::fprintf(stderr, "quarn_host: --language: unknown language \"%s\"; known: %s\n", language.c_str(),
                         JoinLanguages().c_str());
            return 2;
        }
        // In boot mode this is only a notice: the run goes on and the language is stored all the
        // same.
        if (o.mode == Options::Mode::Boot)
            std::fprintf(stderr,
                         "quarn_host: --language %s: in boot mode the release channel sets the language when the "
                         "boot scene applies it\n",
                         language.c_str());
        o.language = language;
    }
    return 0;
}

std::string ContentServerOrigin(std::string_view text) {
    std::unique_ptr<CURLU, CurlUrl> url(curl_url());
    if (!url) return {};
    const std::string value(text);
    // With no flags libcurl does not guess a scheme, so a bare host and port is refused rather
    // than completed.
    if (curl_url_set(url.get(), CURLUPART_URL, value.c_str(), 0) != CURLUE_OK) return {};
    const std::string scheme = UrlPart(url.get(), CURLUPART_SCHEME);
    const std::string host = UrlPart(url.get(), CURLUPART_HOST);
    const std::string port = UrlPart(url.get(), CURLUPART_PORT);
    const std::string path = UrlPart(url.get(), CURLUPART_PATH);
    if ((scheme != "http" && scheme != "https") || host.empty()) return {};
    // libcurl reports the path of a URL without one as "/", so that value has to pass along with
    // an empty one.
    if (!UrlPart(url.get(), CURLUPART_USER).empty() || !UrlPart(url.get(), CURLUPART_QUERY).empty() ||
        !UrlPart(url.get(), CURLUPART_FRAGMENT).empty() || (!path.empty() && path != "/"))
        return {};
    int64_t number = 0;
    if (!port.empty() && (!Engine::Text::TryParseInt64(port, number) || number < 1 || number > 65535)) return {};
    // Built without a trailing slash, because RebaseOrigin appends the rest of a URL starting at
    // its own "/", "?" or "#".
    return scheme + "://" + host + (port.empty() ? "" : ":" + port);
}

bool ParseScreenSize(std::string_view text, int& width, int& height) {
    // Parsed into a temporary, so width and height keep their values when the text is refused.
    int size[2];
    if (!DecimalList(text, 'x', 2, 1, kMaxScreenSide, size)) return false;
    width = size[0];
    height = size[1];
    return true;
}

bool ParseSafeArea(std::string_view text, Options::Area& area) {
    int v[4];
    // All four numbers may be 0 as far as DecimalList is concerned, which suits x and y; width and
    // height need at least 1 and are tested separately. "0,0,0,5" is therefore refused.
    if (!DecimalList(text, ',', 4, 0, kMaxScreenSide, v) || v[2] < 1 || v[3] < 1) return false;
    area = {v[0], v[1], v[2], v[3]};
    return true;
}

}  // namespace Host
