/*
 * Checks what the console records, drops, repairs and prints. A ConsoleCapture collects the lines
 * logged while it lives, and the tests compare its texts and counts. The enable switch and the
 * echo level are set through static calls, so a test that changes one sets it back.
 */
#include "engine/core/Console.h"

#include <gtest/gtest.h>

using Engine::Console;
using Engine::ConsoleCapture;
using Engine::LogLevel;

TEST(Console, CapturesLevelsAndHonoursTheEnableSwitch) {
    ConsoleCapture capture;
    Console::Log("当前语言：Chinese");
    Console::Error("table {} has {} rows", "Sys_UIForm", 3);
    Console::SetEnabled(false);
    Console::Log("dropped");
    Console::SetEnabled(true);
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"当前语言：Chinese", "table Sys_UIForm has 3 rows"}));
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}

TEST(Console, LinesFromOutsideStayValidUtf8) {
    ConsoleCapture capture;
    // The length is given because the text holds a zero byte, which would end a plain C string.
    // The lone FF becomes the three-byte replacement character, so 16 bytes grow to 18.
    Console::Log(std::string_view("bad \xFF byte\0after", 16));
    Console::Log("kept \xEF\xBF\xBD as it is");
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{std::string("bad \xEF\xBF\xBD byte\0after", 18),
                                                         "kept \xEF\xBF\xBD as it is"}));
}

TEST(Console, TheEchoLevelFiltersWhatIsPrintedNotWhatIsCaptured) {
    ConsoleCapture capture;
    Console::SetEchoLevel(LogLevel::Error);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Console::Log("a log line");
    Console::Warning("a warning");
    Console::Error("an error");
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    // Restored before the checks, after both streams have been collected.
    Console::SetEchoLevel(LogLevel::Log);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "[error] an error\n");
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"a log line", "a warning", "an error"}));
}
