/*
 * Gives a test a fresh engine state and its own temporary folder, with the application's
 * persistent and data paths pointing into it, and undoes this at the end. The Step methods pass on
 * to the engine's Player. Player, error log and paths are global, so two worlds alive at once
 * would disturb each other.
 */
#include "tests/support/TestWorld.h"

#include "engine/core/Application.h"
#include "engine/core/Player.h"
#include "engine/core/ScriptErrorLog.h"

#include <atomic>
#include <random>
#include <string>
#include <system_error>

namespace {
std::filesystem::path NewTempFolder() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        // The random number keeps test processes apart, and the counter keeps calls within one
        // process apart. If the name is already taken, create_directory returns false and another
        // is tried.
        auto p = base / ("quarn-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
        std::error_code ec;
        if (std::filesystem::create_directory(p, ec)) return p;
    }
}
}  // namespace

TestWorld::TestWorld() {
    Engine::Player::ResetForTests();
    Engine::ScriptErrorLog::Reset();
    m_Root = NewTempFolder();
    m_Persistent = m_Root / "persistent";
    m_Data = m_Root / "data";
    std::filesystem::create_directories(m_Persistent);
    std::filesystem::create_directories(m_Data);
    Engine::Application::SetPersistentDataPath(m_Persistent.string());
    Engine::Application::SetDataPath(m_Data.string());
    m_Capture = std::make_unique<Engine::ConsoleCapture>();
}

// The player is reset while the folders and paths still stand; the folder is deleted last. The
// error_code form of remove_all reports a failed delete without throwing from the destructor.
TestWorld::~TestWorld() {
    Engine::Player::ResetForTests();
    Engine::ScriptErrorLog::Reset();
    m_Capture.reset();
    Engine::Application::SetPersistentDataPath("");
    Engine::Application::SetDataPath("");
    std::error_code ec;
    std::filesystem::remove_all(m_Root, ec);
}

void TestWorld::Step(float dt) {
    Engine::Player::Step(dt);
}
void TestWorld::StepFrames(int frames, float dt) {
    Engine::Player::StepFrames(frames, dt);
}
void TestWorld::StepSeconds(float total, float dt) {
    Engine::Player::StepSeconds(total, dt);
}
