/*
 * Tests scene changes frame by frame: the smoothed progress events, the completion callback, the
 * refusal of overlapping or pointless changes and the unloading of the previous change's scenes.
 * LoadScene only begins a change; Frames then steps the world and counts, and the listener and the
 * Done callbacks note that count, so an expected value also pins the frame in which it came. SetUp
 * has to fill the tables and scene files before the first LoadScene.
 */
#include "src/resources/QuarnSceneManager.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "src/core/EventManager.h"
#include "src/core/SysEventId.h"
#include "tests/src/resources/ResourcesFixture.h"

using Quarn::BaseAction;
using Quarn::GameEntry;

namespace {

constexpr float kDt = 0.25f;  // exact in binary, so the smoothed fractions are too

// Turns the short path of a detail row into a catalog address: "Main/Main" becomes
// "Assets/Download/Scenes/Main/Main.scene".
std::string Address(const std::string& path) {
    return "Assets/Download/Scenes/" + path + ".scene";
}

class SceneChangeTest : public ::testing::Test {
protected:
    ResourcesFixture f;
    std::vector<float> fractions;
    std::vector<int> eventFrames;
    std::vector<std::string> done;
    int frame = 0;

    void SetUp() override {
        // Scene 3 has several details. Detail 33 has grade 3 and gets no scene file below, so an
        // attempt to load it would show up as a failure.
        ResourcesFixture::SetScenes({1, 2, 3, 4}, {{11, 1, "Main/Main"},
                                                   {21, 2, "Battle/Battle"},
                                                   {31, 3, "Two/A"},
                                                   {32, 3, "Two/B"},
                                                   {33, 3, "Two/HighOnly", 3}});
        for (const char* path : {"Main/Main", "Battle/Battle", "Two/A", "Two/B"})
            f.content.Write(Address(path), std::string(R"({"roots":[{"name":")") + path + R"("}]})");
        GameEntry::Event->CommonEvent.AddEventListener(
            Quarn::SysEventId::LoadingProgressChange,
            Quarn::CommonEvent::OnActionHandler::From([this](const std::any& payload) {
                // The payload must hold exactly this shared pointer type, or the cast throws. The
                // values are copied out at once because the bag returns to the class-object pool
                // after the change.
                auto bag = std::any_cast<std::shared_ptr<Quarn::BaseParams>>(payload);
                EXPECT_EQ(bag->IntParam1, 1);
                fractions.push_back(bag->FloatParam1);
                eventFrames.push_back(frame);
            }));
    }
    Quarn::QuarnSceneManager& Scenes() { return *GameEntry::Scene; }
    BaseAction<> Done(std::string tag) {
        // The frame number is read when the callback runs, not when it is made, so "main@7" means
        // it ran in frame 7.
        return BaseAction<>::From([this, tag] { done.push_back(tag + "@" + std::to_string(frame)); });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Counted before the step, so whatever happens during the first step is recorded as
            // frame 1.
            ++frame;
            f.World().Step(kDt);
        }
    }
};

}  // namespace

TEST_F(SceneChangeTest, ProgressRisesAtOneUnitASecondUpToTheRealProgressThenRunsToTheEnd) {
    Engine::Catalog::SetProgressScript(Address("Main/Main"), {0.1f, 0.2f, 0.3f, 0.95f});
    Scenes().LoadScene(1, false, Done("main"));
    Frames(8);
    EXPECT_EQ(fractions, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    // Each rise is 0.25, one unit a second times the frame time. After frame 1 the shown 0.25 is
    // already beyond the scripted 0.1 and 0.2, so it waits and rises again only in frame 4. The
    // callback follows one frame after 1.0 is shown.
    EXPECT_EQ(eventFrames, (std::vector<int>{1, 4, 5, 6}));
    EXPECT_EQ(done, (std::vector<std::string>{"main@7"}));
    ASSERT_EQ(Scenes().HandleList.size(), 1u);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), "Main");
    EXPECT_EQ(Scenes().CurrentPhase(), Quarn::QuarnSceneManager::Phase::Idle);
    EXPECT_EQ(Scenes().CurrSceneEntity->Id, 1);
}

TEST_F(SceneChangeTest, AFastLoadStillEndsTheChangeAndTheBagGoesBackOnce) {
    const size_t idle = f.Pool().ClassObjectPool.IdleCount<Quarn::BaseParams>();
    Scenes().LoadScene(1, false, Done("main"));  // done at its first poll: no progress reported
    Frames(6);
    // Even an instant load has to run through the four rises of 0.25, so the callback comes in
    // frame 5.
    EXPECT_EQ(done, (std::vector<std::string>{"main@5"}));
    // Exactly one more idle bag than before: a bag returned twice would give idle + 2, and one
    // never returned would leave the count unchanged.
    EXPECT_EQ(f.Pool().ClassObjectPool.IdleCount<Quarn::BaseParams>(), idle + 1);
}

TEST_F(SceneChangeTest, AFailedDetailIsLoggedAndCountsAsDone) {
    Engine::Catalog::InjectFailure(Address("Main/Main"));
    Scenes().LoadScene(1, false, Done("main"));
    Frames(6);
    EXPECT_EQ(done.size(), 1u);
    EXPECT_TRUE(f.World().Capture().Contains("场景加载异常: load of '" + Address("Main/Main") + "' failed (injected)"));
    // A failed detail leaves no handle, so the next change has nothing to unload for it.
    EXPECT_TRUE(Scenes().HandleList.empty());
    // A second change shows that the failure didn't leave the manager stuck in its loading phase.
    Scenes().LoadScene(2, false, Done("battle"));
    Frames(6);
    EXPECT_EQ(done.size(), 2u);
}

TEST_F(SceneChangeTest, RefusedChangesCallNothingBack) {
    Scenes().LoadScene(1, false, Done("first"));
    // Dropped because the first change is still running; it isn't queued for later either, as the
    // single entry in done shows.
    Scenes().LoadScene(2, false, Done("while loading"));
    Frames(6);
    // Refused because scene 1 is already the current one.
    Scenes().LoadScene(1, false, Done("same id again"));
    f.World().Capture().Clear();
    Scenes().LoadScene(77, false, Done("no row"));
    EXPECT_TRUE(f.World().Capture().Contains("scene 77 has no row in Sys_Scene"));
    Frames(6);
    EXPECT_EQ(done, (std::vector<std::string>{"first@5"}));
    // A refused change must not overwrite the current scene id.
    EXPECT_EQ(Scenes().m_CurrLoadSceneId, 1);
}

TEST_F(SceneChangeTest, ASecondChangeWhileTheLoadingFormOpensIsRefused) {
    std::function<void()> open;
    // Keeps the callback instead of running it, which holds the change in the state where its
    // loading form is still opening.
    Scenes().OpenLoadingForm = [&](std::function<void()> onOpened) { open = std::move(onOpened); };
    Scenes().LoadScene(1, true, Done("first"));
    Scenes().LoadScene(2, false, Done("second"));
    EXPECT_TRUE(f.World().Capture().Contains("the change to scene 1 is opening its loading form"));
    Frames(3);
    // Nothing may load or report progress until the form says that it is open.
    EXPECT_TRUE(fractions.empty());
    ASSERT_TRUE(open);
    open();
    Frames(6);
    // Three frames of waiting plus the usual five give frame 8.
    EXPECT_EQ(done, (std::vector<std::string>{"first@8"}));
}

TEST_F(SceneChangeTest, ChangesUnloadTheHandlesOfTheLastChangeOnceAndSpareTheManagers) {
    Scenes().LoadScene(3, false, Done("two details"));  // grade 3 detail left out
    Frames(6);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(Scenes().HandleList.size(), 2u);
    // Copied because the next change empties the manager's own list, and these handles are still
    // needed to check that they became invalid.
    auto firstHandles = Scenes().HandleList;

    f.World().Capture().Clear();
    Scenes().LoadScene(1, false, Done("main"));
    // Counted before any frame is stepped: the unloading starts inside LoadScene, with one such
    // log for each of the two handles.
    size_t unloads = 0;
    for (const auto& t : f.World().Capture().Texts(Engine::LogLevel::Error)) unloads += t == "UnLoadScene";
    EXPECT_EQ(unloads, 2u);
    Frames(6);
    EXPECT_EQ(done.size(), 2u);
    for (const auto& h : firstHandles) EXPECT_FALSE(h.IsValid());
    ASSERT_EQ(Scenes().HandleList.size(), 1u);

    // The entry component, its managers, the UI root and the spawn pools outlived both replaces.
    EXPECT_NE(GameEntry::Instance.Get(), nullptr);
    EXPECT_NE(Engine::GameObject::Find("UI/UIRoot"), nullptr);
    EXPECT_NE(f.Pool().GameObjectPool.m_SpawnPoolDic.at(1).Pool.Get(), nullptr);
    EXPECT_EQ(Engine::GameObject::Find("/Two/A"), nullptr);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), "Main");
}
