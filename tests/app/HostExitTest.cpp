// The host's exit code tells what became of a run: the built host is run in launch mode on copies
// of the demo content, each broken in one way, and must end at once with the start-failure code
// and the reason in its report; the unbroken copy runs its frames and exits 0.
#include "app/ExitCodes.h"
#include "tests/support/FileBytes.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Kept relative so that content / kScripts lands in the copy made for one case; an absolute
// right-hand side of / would replace the left one.
const fs::path kScripts = "Assets/Download/xLuaScript";

// code keeps -1 unless the command exited normally. WEXITSTATUS yields 0 to 255, so -1 cannot
// match a real exit code.
struct HostRun {
    int code = -1;
    std::string output;  // stdout and stderr
};

HostRun RunHost(const fs::path& content, const fs::path& data, const fs::path& log) {
    // The single quotes keep a path with spaces one shell word, so no path may itself hold a
    // single quote. 2>&1 must follow the redirection to the log, or stderr would go to the test's
    // own output instead.
    const std::string command = std::string("'") + QUARN_HOST_PATH + "' --launch --frames 3 --content '" +
                                content.string() + "' --data '" + data.string() + "' >'" + log.string() + "' 2>&1";
    // Blocks until the command has ended, so the log is complete when it is read below.
    const int status = std::system(command.c_str());
    HostRun run;
    // system returns a wait status, not the exit code: on Linux an exit with 2 arrives as 512,
    // which WEXITSTATUS turns back into 2.
    if (status != -1 && WIFEXITED(status)) run.code = WEXITSTATUS(status);
    run.output = FileBytes::Read(log);
    return run;
}

TEST(HostExit, EachWayTheEntryComponentsStartFailsEndsTheRunWithItsCode) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& content, const fs::path& data)> breakIt;
        int code;
        const char* said;  // in the report; of a failed start, in its reason
    };
    // The closure copies text because the parameter is gone once writeMain returns. A std::string
    // also carries the zero byte of the binary chunk, whose length of 6 is given outright for the
    // same reason.
    auto writeMain = [](std::string text) {
        return [text](const fs::path& content, const fs::path&) {
            FileBytes::Write(content / kScripts / "Main.bytes", text);
        };
    };
    // The first row is the control: it shows that the copy itself starts, so later failures come
    // from breakIt. The last row puts a directory where the store's file belongs, which fails to
    // open even for root, where permission bits would not stop it.
    const Case cases[] = {
        {"the demo as built", [](const fs::path&, const fs::path&) {}, Host::kExitOk, "ran 3 frames"},
        {"Main missing",
         [](const fs::path& content, const fs::path&) { fs::remove(content / kScripts / "Main.bytes"); },
         Host::kExitStartFailed, "no script module at Assets/Download/xLuaScript/Main.bytes"},
        {"Main unparsable", writeMain("local x = = 1\n"), Host::kExitStartFailed, "unexpected symbol near '='"},
        {"Main a binary chunk", writeMain(std::string("\x1bLua\x54\x00", 6) + "\x19\x93\r\n"), Host::kExitStartFailed,
         "attempt to load a binary chunk"},
        {"Main raising", writeMain("error('the demo refuses to start')\n"), Host::kExitStartFailed,
         "the demo refuses to start"},
        {"a module failing at load",
         [](const fs::path& content, const fs::path&) {
             // Main.bytes stays intact here, so the error has to travel up from a module to the
             // start's report.
             FileBytes::Write(content / kScripts / "demo.Boot.bytes", "error('demo.Boot is broken')\n");
         },
         Host::kExitStartFailed, "demo.Boot is broken"},
        {"a stack overflow", writeMain("local function deeper(n) return 1 + deeper(n + 1) end\ndeeper(1)\n"),
         Host::kExitStartFailed, "stack overflow"},
        {"the save-game store cannot be written",
         [](const fs::path&, const fs::path& data) { fs::create_directories(data / "SaveFile.db"); },
         Host::kExitStartFailed, "SaveFile.db: cannot open"},
    };
    const fs::path root = fs::temp_directory_path() / ("host-exit-test-" + std::to_string(::getpid()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a whole copy; without this the copy below would meet the files of
        // the case before.
        fs::remove_all(root);
        const fs::path content = root / "content", data = root / "data";
        // Also creates root, which the copy needs, as it makes only the content folder itself.
        fs::create_directories(data);
        fs::copy(fs::path(QUARN_BUILD_CONTENT) / "demo", content, fs::copy_options::recursive);
        c.breakIt(content, data);
        const HostRun run = RunHost(content, data, root / "host.log");
        EXPECT_EQ(run.code, c.code) << run.output;
        if (c.code == Host::kExitStartFailed) {
            const std::string lead = "quarn_host: the entry component's start failed: ";
            const size_t at = run.output.find(lead);
            ASSERT_NE(at, std::string::npos) << run.output;
            // The inner find ends the first line, the outer one the second. With no second newline
            // end is npos, and substr then takes the rest of the output.
            const size_t end = run.output.find("\n", run.output.find("\n", at) + 1);  // reasons may take two lines
            EXPECT_NE(run.output.substr(at, end - at).find(c.said), std::string::npos) << run.output;
            EXPECT_EQ(run.output.find("ran 3 frames"), std::string::npos) << "frames ran after a failed start";
        } else {
            EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
        }
    }
    // A failed ASSERT returns before this, which leaves the broken content and host.log on disk to
    // look at.
    fs::remove_all(root);
}

}  // namespace
