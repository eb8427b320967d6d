// The host's command line: limits as --help states them, and numbers the types cannot hold refused.
#include "app/HostOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs Parse as main would, with the program name as argv[0]. The results seen in these tests are
// 0 for an accepted line, 2 for a refused one and -1 for --help.
int ParseLine(std::vector<std::string> args, Host::Options& o) {
    // Must come before the pointers are gathered, since an insert may move the strings.
    args.insert(args.begin(), "quarn_host");
    std::vector<char*> argv;
    // By reference, as pointers into copies would dangle. No null pointer closes argv as it does
    // in main, so argc alone marks its end.
    for (auto& a : args) argv.push_back(a.data());
    return Host::Parse(static_cast<int>(argv.size()), argv.data(), o);
}

// -1 stands for a limit not given, which keeps it apart from 0, a limit that is accepted as such.
TEST(HostOptions, LimitsAndTheirRanges) {
    // 2147483647 is the largest int and passes; 3000000000 does not fit. 1e400 lies beyond the
    // largest double, about 1.8e308. "010" is read as decimal 10, not octal 8, and "2.5" or "1e3"
    // must not pass as the 2 or 1 they begin with.
    const struct {
        std::vector<std::string> args;
        int rc, frames;
        double seconds;
    } cases[] = {
        {{}, 0, -1, -1},
        {{"--frames", "0"}, 0, 0, -1},
        {{"--seconds", "0"}, 0, -1, 0},
        {{"--frames", "300", "--seconds", "2.5"}, 0, 300, 2.5},
        {{"--frames", "2147483647"}, 0, 2147483647, -1},
        {{"--frames", "3000000000"}, 2, -1, -1},
        {{"--frames", "-1"}, 2, -1, -1},
        {{"--frames", "ten"}, 2, -1, -1},
        {{"--seconds", "1e400"}, 2, -1, -1},
        {{"--frames"}, 2, -1, -1},
        {{"--frames", "2.5"}, 2, -1, -1},
        {{"--frames", "1e3"}, 2, -1, -1},
        {{"--frames", "0x10"}, 2, -1, -1},
        {{"--frames", "010"}, 0, 10, -1},
        {{"--seconds", "nan"}, 2, -1, -1},
        {{"--seconds", "-0.5"}, 2, -1, -1},
    };
    for (const auto& c : cases) {
        Host::Options o;
        testing::internal::CaptureStderr();
        const int rc = ParseLine(c.args, o);
        const std::string err = testing::internal::GetCapturedStderr();
        const std::string line = c.args.empty() ? "(none)" : c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : "");
        EXPECT_EQ(rc, c.rc) << line;
        // Comparing two bools checks both directions: a refused line must say something, and an
        // accepted one must stay silent.
        EXPECT_EQ(err.empty(), rc == 0) << line << ": " << err;
        // Options are compared just for accepted lines, so the -1 values in the refused rows are
        // filler.
        if (rc != 0) continue;
        EXPECT_EQ(o.frames, c.frames) << line;
        EXPECT_EQ(o.seconds, c.seconds) << line;
    }
}

TEST(HostOptions, TextKeysOutsideTheIntegerRangeAreRefused) {
    Host::Options o;
    testing::internal::CaptureStderr();
    EXPECT_EQ(ParseLine({"--show-texts", "1,2,3"}, o), 0);
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(o.textKeys, (std::vector<int>{1, 2, 3}));
    // 4294967297 is 2^32 + 1. Cut to 32 bits it would become 1 and pass for a valid key, so the
    // range has to be checked before narrowing.
    EXPECT_EQ(ParseLine({"--show-texts", "1,4294967297"}, o), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("--show-texts"), std::string::npos);
}

TEST(HostOptions, RefusedLinesSayWhy) {
    // "8080.5" begins with a valid port and must still be refused as a whole; 70000 is above
    // 65535, the highest port. The language row expects the accepted names in the message, the
    // others at least the option at fault.
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--language", "Klingon"}, "known: Chinese, ChineseJapanese, TraditionalChinese"},
        {{"--game-server", "8080.5"}, "--game-server"},
        {{"--game-server", "0"}, "--game-server"},
        {{"--content-server", "http://127.0.0.1:70000"}, "--content-server"},
        {{"--content-server", "file:///etc"}, "--content-server"},
        {{"--no-such-option"}, "--no-such-option"},
        {{"--log-level", "loud"}, "--log-level"},
    };
    for (const auto& c : cases) {
        Host::Options o;
        testing::internal::CaptureStderr();
        EXPECT_EQ(ParseLine(c.args, o), 2) << c.args[0];
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.says), std::string::npos) << c.args[0] << ": " << err;
    }
}

// In boot mode the option is not an error: the line still gives 0, and a note goes to stderr. So
// output on stderr does not by itself mean a refusal.
TEST(HostOptions, ALanguageIsTakenInLaunchModeAndBootModeSaysTheChannelSetsIt) {
    Host::Options launch;
    testing::internal::CaptureStderr();
    EXPECT_EQ(ParseLine({"--launch", "--language", "Japanese"}, launch), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(launch.language, "Japanese");

    // A fresh Options, because launch mode set by the first line would otherwise carry over.
    Host::Options boot;
    testing::internal::CaptureStderr();
    EXPECT_EQ(ParseLine({"--language", "Japanese"}, boot), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("release channel"), std::string::npos);
}

// "Warning" and "error" are both taken, so the case of the first letter does not matter.
TEST(HostOptions, LogLevelNamesTheLowestLevelPrinted) {
    Host::Options o;
    EXPECT_EQ(o.logLevel, Engine::LogLevel::Log);
    EXPECT_EQ(ParseLine({"--log-level", "Warning"}, o), 0);
    EXPECT_EQ(o.logLevel, Engine::LogLevel::Warning);
    EXPECT_EQ(ParseLine({"--log-level", "error"}, o), 0);
    EXPECT_EQ(o.logLevel, Engine::LogLevel::Error);
}

// -1 lets the caller tell help from a line to run (0) and from a refused one (2). The usage is
// expected on stdout, not on stderr where refusals go.
TEST(HostOptions, HelpPrintsUsageAndAsksToExitCleanly) {
    Host::Options o;
    testing::internal::CaptureStdout();
    EXPECT_EQ(ParseLine({"--help"}, o), -1);
    const std::string out = testing::internal::GetCapturedStdout();
    for (const char* option : {"--content", "--launch", "--frames", "--seconds", "--language", "--game-server"})
        EXPECT_NE(out.find(option), std::string::npos) << option;
}

TEST(HostOptions, StrictIsAFlagWhoseExitCodeHelpStates) {
    Host::Options o;
    EXPECT_FALSE(o.strict);
    EXPECT_EQ(ParseLine({"--strict"}, o), 0);
    EXPECT_TRUE(o.strict);
    // A flag takes no value, so one attached with = is refused rather than ignored.
    EXPECT_EQ(ParseLine({"--strict=yes-please"}, o), 2);
    testing::internal::CaptureStdout();
    ParseLine({"--help"}, o);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("--strict"), std::string::npos);
    // The expected text is built from the constant, so a new value for the code fails here until
    // the help text states it too.
    EXPECT_NE(out.find("exit with " + std::to_string(Host::kExitScriptErrors) + " when any script error"),
              std::string::npos)
        << out;
}

}  // namespace

TEST(HostOptions, ScreenAndSafeAreaTakeWholePixelsThatFit) {
    // A safe area is x,y,width,height and must lie within the screen: 102 + 2148 = 2250 fits into
    // 2340, while 1 + 1920 = 1921 passes the default height of 1920. 16385 fits an int and is
    // still refused, so sizes have a ceiling of their own. An empty field, as in "0,,10,10" or
    // after a closing comma, is refused as well.
    const struct {
        std::vector<std::string> args;
        int rc, w, h;
        bool area;
    } cases[] = {
        {{}, 0, 1080, 1920, false},
        {{"--screen", "1080x2340"}, 0, 1080, 2340, false},
        {{"--screen", "1080x2340", "--safe-area", "0,102,1080,2148"}, 0, 1080, 2340, true},
        {{"--safe-area", "0,0,1080,1920"}, 0, 1080, 1920, true},
        {{"--safe-area", "0,1,1080,1920"}, 2, 0, 0, false},  // past the default screen's top
        {{"--screen", "2340x1080", "--safe-area", "90,0,2160,1080"}, 0, 2340, 1080, true},
        {{"--screen", "1080"}, 2, 0, 0, false},
        {{"--screen", "0x1920"}, 2, 0, 0, false},
        {{"--screen", "1080x1920x1"}, 2, 0, 0, false},
        {{"--screen", "-1080x1920"}, 2, 0, 0, false},
        {{"--screen", "16385x100"}, 2, 0, 0, false},
        {{"--screen", "99999999999x100"}, 2, 0, 0, false},
        {{"--safe-area", "0,0,1080"}, 2, 0, 0, false},
        {{"--safe-area", "0,0,0,100"}, 2, 0, 0, false},
        {{"--safe-area", "0,0,1.5,100"}, 2, 0, 0, false},
        {{"--safe-area", "0,,10,10"}, 2, 0, 0, false},
        {{"--safe-area", "0,0,10,10,"}, 2, 0, 0, false},
    };
    for (const auto& c : cases) {
        Host::Options o;
        testing::internal::CaptureStderr();
        const int rc = ParseLine(c.args, o);
        const std::string err = testing::internal::GetCapturedStderr();
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        EXPECT_EQ(rc, c.rc) << line;
        EXPECT_EQ(err.empty(), rc == 0) << line << ": " << err;
        if (rc != 0) continue;
        EXPECT_EQ(o.screenWidth, c.w) << line;
        EXPECT_EQ(o.screenHeight, c.h) << line;
        EXPECT_EQ(o.safeArea.has_value(), c.area) << line;
    }
    // The table checks just whether an area is present; this line checks which number lands in
    // which field. ASSERT stops the test on a refused line, before the optional is dereferenced.
    Host::Options o;
    ASSERT_EQ(ParseLine({"--screen", "1080x2340", "--safe-area", "0,102,1080,2148"}, o), 0);
    EXPECT_EQ(o.safeArea->y, 102);
    EXPECT_EQ(o.safeArea->height, 2148);
}
