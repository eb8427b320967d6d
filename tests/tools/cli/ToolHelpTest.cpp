// Every program of the project answers --help with its usage and exit code 0, and refuses a
// fraction where it wants a whole number with exit code 2 and the option's name.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

struct Tool {
    const char* name;
    const char* path;
};
constexpr Tool kTools[] = {QUARN_TOOL_PATHS};

struct Outcome {
    int rc = -1;
    std::string out;
};

// Runs a command line through the shell, stdout and stderr together.
Outcome RunLine(const std::string& line) {
    Outcome run;
    FILE* pipe = popen((line + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> chunk{};
    while (size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe)) run.out.append(chunk.data(), n);
    const int status = pclose(pipe);
    run.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(ToolCommandLines, HelpPrintsUsageAndExitsZero) {
    for (const auto& tool : kTools) {
        const Outcome run = RunLine(std::string("'") + tool.path + "' --help");
        EXPECT_EQ(run.rc, 0) << tool.name << ": " << run.out;
        EXPECT_NE(run.out.find("Usage: "), std::string::npos) << tool.name << ": " << run.out;
        EXPECT_NE(run.out.find(tool.name), std::string::npos) << tool.name;
    }
}

TEST(ToolCommandLines, FractionsAreRefusedWhereAWholeNumberIsWanted) {
    const struct {
        const char* tool;
        const char* args;
        const char* says;
    } cases[] = {
        {"content_server", "--root . --port 80.5", "--port"},  {"quarn_gameserver", "--port 1.5", "--port"},
        {"quarn_gameserver", "--max-body 1e6", "--max-body"},  {"sheetmaker", "/tmp/never.png 1.5 a", "cell"},
        {"tonemaker", "/tmp/never.wav 1 220 1.5", "channels"}, {"quarn_host", "--frames 2.5", "--frames"},
    };
    for (const auto& c : cases) {
        const Tool* tool = nullptr;
        for (const auto& t : kTools)
            if (std::string(t.name) == c.tool) tool = &t;
        ASSERT_NE(tool, nullptr) << c.tool;
        const Outcome run = RunLine(std::string("'") + tool->path + "' " + c.args);
        EXPECT_EQ(run.rc, 2) << c.tool << " " << c.args << ": " << run.out;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << c.tool << " " << c.args << ": " << run.out;
    }
}

}  // namespace
