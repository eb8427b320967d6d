#pragma once
// TestWorld: a fresh engine for one test. On construction: every scene and object destroyed,
// queues and hooks cleared, the script error log emptied, time at 0 (timeScale 1, no frame-rate target), a screen of
// 1080x1920 at 400 dpi, a new empty temporary folder as persistentDataPath (removed, with the
// data path folder, at the end) and a console capture. Frames are stepped with a chosen delta.
//
//   TestWorld world;
//   auto* go = Engine::GameObject::Create("A");
//   world.StepSeconds(1.0f, 0.1f);
//   EXPECT_TRUE(world.Capture().Contains("..."));

#include "engine/core/Console.h"

#include <filesystem>
#include <memory>

class TestWorld {
public:
    TestWorld();
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    void Step(float dt = 1.0f / 60);
    void StepFrames(int frames, float dt = 1.0f / 60);
    void StepSeconds(float total, float dt = 1.0f / 60);

    Engine::ConsoleCapture& Capture() { return *m_Capture; }
    const std::filesystem::path& PersistentDataPath() const { return m_Persistent; }
    const std::filesystem::path& DataPath() const { return m_Data; }

private:
    std::filesystem::path m_Root;
    std::filesystem::path m_Persistent;
    std::filesystem::path m_Data;
    std::unique_ptr<Engine::ConsoleCapture> m_Capture;
};
