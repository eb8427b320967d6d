// quarn_host: runs a content set's launch scene under the frame clock.
//
//   quarn_host [--content DIR] [--scene ADDRESS] [--frames N] [--seconds S] [--data DIR]
//
// The content root defaults to the demo content built beside the executable. The host loads the
// launch scene (its entry component builds the managers and runs the procedures), runs frames
// from the wall clock until the scripts quit, the frame count or the duration is reached, then
// destroys the scene so every manager is disposed, and exits.

#include "engine/content/Catalog.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/SceneFile.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/Player.h"
#include "engine/text/NumberParse.h"
#include "src/core/GameEntry.h"
#include "src/data/LocalizationManager.h"
#include "src/net/RemoteAddress.h"
#include "src/ui/QuarnUIManager.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>
#include <algorithm>

namespace {

constexpr const char* kUsage =
    "usage: quarn_host [options]\n"
    "  --content DIR     content root (default: the demo content built beside this program)\n"
    "  --scene ADDRESS   launch scene address (default: Assets/Download/Scenes/Scene_Launch.scene)\n"
    "  --frames N        stop after N frames (default: no limit)\n"
    "  --seconds S       stop after S seconds of wall-clock time (default: no limit)\n"
    "  --data DIR        persistent-data folder (default: $TMPDIR/quarn-host/persistent)\n"
    "  --language NAME   the channel's content language (Chinese, TraditionalChinese, Japanese, ...)\n"
    "  --show-texts LIST after the run, print these keys of the text table (e.g. 1,2,3)\n"
    "  --help            this text\n";

struct Options {
    std::filesystem::path content;
    std::string scene = "Assets/Download/Scenes/Scene_Launch.scene";
    int frames = -1;
    double seconds = -1;
    std::filesystem::path data;
    std::string language;
    std::vector<int> textKeys;
};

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

// Returns 0 to run, or the exit code.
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
                if (!ParseNumber(v.substr(start, end - start), n)) {
                    std::fprintf(stderr, "quarn_host: --show-texts wants keys like 1,2,3\n");
                    return 2;
                }
                o.textKeys.push_back(int(n));
                start = end + 1;
            }
        } else if (a == "--frames" || a == "--seconds") {
            if (!value(v)) return 2;
            if (!ParseNumber(v, n) || n < 0) {
                std::fprintf(stderr, "quarn_host: %s wants a non-negative number, got \"%.*s\"\n", argv[i - 1],
                             int(v.size()), v.data());
                return 2;
            }
            if (a == "--frames")
                o.frames = int(n);
            else
                o.seconds = n;
        } else {
            std::fprintf(stderr, "quarn_host: unknown option %s\n%s", argv[i], kUsage);
            return 2;
        }
    }
    return 0;
}

// The texts of the current language under the given keys, as the data-table manager loaded them.
void ShowTexts(const std::vector<int>& keys) {
    const auto& localization = Quarn::GameEntry::Localization;
    for (int key : keys) {
        if (!localization) break;
        try {
            auto text = localization->GetString(key, 7);  // 7 fills a "{0}" in the text
            Engine::Console::Log("text {}: {}", key, text ? *text : std::string("(none)"));
        } catch (const std::exception& e) {
            Engine::Console::Error("text {}: {}", key, e.what());
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (int rc = Parse(argc, argv, options)) return rc < 0 ? 0 : rc;

    std::error_code ec;
    if (!std::filesystem::is_directory(options.content, ec)) {
        std::fprintf(stderr, "quarn_host: content root %s is not a folder\n", options.content.c_str());
        return 1;
    }
    std::filesystem::create_directories(options.data, ec);
    if (ec) {
        std::fprintf(stderr, "quarn_host: cannot create %s: %s\n", options.data.c_str(), ec.message().c_str());
        return 1;
    }
    Engine::Application::SetDataPath(std::filesystem::absolute(options.content).string());
    Engine::Application::SetPersistentDataPath(std::filesystem::absolute(options.data).string());

    if (!options.language.empty()) GameInfo::RemoteAddress::Language = options.language;

    // Without the boot scene in front, the launch scene reads its content from the local root.
    Engine::Catalog::InitializeLocal(std::filesystem::absolute(options.content));
    const Engine::ContentRoot root(options.content);
    if (!Engine::SceneFile::Load(root, options.scene, Engine::LoadSceneMode::Single)) {
        Engine::Console::Error("quarn_host: cannot load the launch scene {}", options.scene);
        Engine::Player::Shutdown();
        return 1;
    }
    const int frames = Engine::Player::RunRealtime(options.frames, options.seconds);
    Engine::Console::Log("quarn_host: ran {} frames", frames);
    ShowTexts(options.textKeys);
    if (const auto& ui = Quarn::GameEntry::UI)
        for (const auto& line : ui->DescribeOpenForms()) Engine::Console::Log("open form {}", line);
    Engine::Player::Shutdown();
    Engine::Catalog::Shutdown();
    return 0;
}
