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
