/*
 * Drives a play-time watchdog on a simulated clock and checks a helper that empties folders.
 * Playing adds up time until a limit is reached, then the spinner hides and the driver receives
 * one tip; stopping or deactivating a parent holds the count without clearing it. The tests step
 * game time in half seconds, so 40 s of play costs no real waiting. The folder test works on real
 * files under the test world's data path.
 */
#include "src/boot/BootDirectory.h"
#include "src/boot/CheckRotate.h"
#include "src/boot/ICheckUpdateTip.h"

#include "engine/core/GameObject.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

class FakeDriver final : public Engine::Component, public ICheckUpdateTip {
public:
    int tips = 0;
    void ShowTip() override { ++tips; }
};

// Members initialise in declaration order: the root exists before the driver and the spinner are
// attached to it, and the constructor body wires them last.
struct Watchdog {
    Engine::GameObject* root = Engine::GameObject::Create("CheckUpdate");
    FakeDriver* driver = root->AddComponent<FakeDriver>();
    Engine::GameObject* spinner = Engine::GameObject::Create("Rotate", root->transform());
    CheckRotate* rotate = spinner->AddComponent<CheckRotate>();
    Watchdog() {
        rotate->checkUpdate = driver;
        rotate->Stop();
    }
};

TEST(CheckRotate, CountsOnlyWhilePlayingAndFiresOnce) {
    TestWorld world;
    Watchdog w;
    w.rotate->Play();
    world.StepSeconds(30.0f, 0.5f);
    w.rotate->Stop();
    world.StepSeconds(100.0f, 0.5f);
    EXPECT_EQ(w.driver->tips, 0);
    EXPECT_FALSE(w.spinner->activeSelf());

    w.rotate->Play();
    // 30 s before the Stop plus 9.5 s now makes 39.5 s, one step short of the limit; the stopped
    // 100 s add nothing.
    world.StepSeconds(9.5f, 0.5f);
    EXPECT_EQ(w.driver->tips, 0);
    world.Step(0.5f);  // 40 s of play in all
    EXPECT_EQ(w.driver->tips, 1);
    EXPECT_FALSE(w.spinner->activeSelf());
    EXPECT_FALSE(w.rotate->isPlay);

    w.rotate->Play();  // a later Play shows the spinner but the time-out stays spent
    world.StepSeconds(60.0f, 0.5f);
    EXPECT_EQ(w.driver->tips, 1);
}

TEST(CheckRotate, AnInactiveParentPausesTheCount) {
    TestWorld world;
    Watchdog w;
    w.rotate->Play();
    // The spinner hangs under root, so it goes inactive with it while its own Play state is left
    // alone.
    w.root->SetActive(false);
    world.StepSeconds(100.0f, 0.5f);
    EXPECT_EQ(w.driver->tips, 0);
    w.root->SetActive(true);
    world.StepSeconds(40.0f, 0.5f);
    EXPECT_EQ(w.driver->tips, 1);
}

TEST(CheckRotate, WithoutADriverItStillStops) {
    TestWorld world;
    Watchdog w;
    w.rotate->checkUpdate = nullptr;
    w.rotate->waitTime = 1;
    w.rotate->Play();
    world.StepSeconds(2.0f, 0.5f);
    EXPECT_FALSE(w.rotate->isPlay);
    EXPECT_TRUE(world.Capture().Contains("no boot driver"));
}

TEST(BootDirectory, EmptiesOrCreates) {
    TestWorld world;
    auto cache = world.PersistentDataPath() / "catalog-cache";
    auto outside = world.PersistentDataPath() / "keep";
    std::filesystem::create_directories(cache / "a/b");
    std::filesystem::create_directories(outside);
    std::ofstream(cache / "a/b/c.bundle") << "x";
    std::ofstream(cache / "top.json") << "x";
    std::ofstream(outside / "kept.txt") << "x";
    // The link points at a folder outside the cache: emptying has to remove the link itself, since
    // following it would delete kept.txt.
    std::filesystem::create_directory_symlink(outside, cache / "link");
    EXPECT_EQ(Quarn::BootDirectory::EmptyDirectory(cache), cache);
    EXPECT_TRUE(std::filesystem::is_empty(cache));
    EXPECT_TRUE(std::filesystem::exists(outside / "kept.txt"));
    auto fresh = world.PersistentDataPath() / "Language";
    Quarn::BootDirectory::EmptyDirectory(fresh);
    EXPECT_TRUE(std::filesystem::is_directory(fresh));
}

}  // namespace
