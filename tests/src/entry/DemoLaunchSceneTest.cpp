// The demo content's launch scene, read from the source tree: every editor field of the entry
// component comes through the registry without a console error, and the host comes up to Login.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/content/Catalog.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/SceneFile.h"
#include "engine/core/Console.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "src/entry/GameEntry.h"
#include "src/entry/ProcedureManager.h"
#include "src/resources/GameObjectPoolEntity.h"
#include "src/ui/UIGroup.h"
#include "tests/support/EntryFixture.h"

TEST(DemoLaunchScene, LoadsEveryEditorFieldAndReachesLogin) {
    const char* source = std::getenv("QUARN_SOURCE_DIR");
    // The variable has to be set by whoever runs the test. ASSERT ends it here, as a path cannot
    // be built from a null pointer.
    ASSERT_NE(source, nullptr);
    const std::filesystem::path root = std::filesystem::path(source) / "content" / "demo";

    EntryFixture fx;
    Engine::ConsoleCapture capture;
    // Has to come before the scene load, during which the entry component starts up and asks for
    // its tables.
    Engine::Catalog::InitializeLocal(root);  // tables live in the build tree; their loads end later
    Engine::Scene* scene = Engine::SceneFile::Load(
        Engine::ContentRoot(root), "Assets/Download/Scenes/Scene_Launch.scene", Engine::LoadSceneMode::Single);
    ASSERT_NE(scene, nullptr);
    // The captured texts are printed on failure, so the log names the field that did not come
    // through.
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 0u) << testing::PrintToString(capture.Texts());
    EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), 0u) << testing::PrintToString(capture.Texts());

    Quarn::GameEntry* entry = Quarn::GameEntry::Instance.Get();
    ASSERT_NE(entry, nullptr);
    // Login is reached inside Load itself; no world step has run yet.
    EXPECT_EQ(Quarn::GameEntry::Procedure->CurrProcedureState(), Quarn::ProcedureState::Login);
    ASSERT_NE(entry->m_ParamsSettings.Get(), nullptr);
    EXPECT_GT(Quarn::GameEntry::ParamsSettings->GetGradeParamData("targetFrameRate", Quarn::GameEntry::CurrDeviceGrade),
              0);
    ASSERT_NE(entry->PoolParent.Get(), nullptr);
    EXPECT_EQ(entry->PoolParent->gameObject()->name(), "PoolRoot");
    // ASSERT on the sizes, here and for UIGroups, because the checks below index into the vectors.
    ASSERT_EQ(entry->GameObjectPoolGroups.size(), 2u);
    EXPECT_EQ(entry->GameObjectPoolGroups[1].PoolID, 2);
    EXPECT_EQ(entry->GameObjectPoolGroups[1].PoolName, "UIPool");
    ASSERT_EQ(entry->UIGroups.size(), 3u);
    for (const auto& group : entry->UIGroups) {
        ASSERT_NE(group.Group.Get(), nullptr) << int(group.Id);
        // Each group has to hang directly under UIRoot, not merely somewhere below it.
        EXPECT_EQ(group.Group->parent()->gameObject()->name(), "UIRoot");
    }
    EXPECT_EQ(entry->UIGroups[2].BaseOrder, 2000);
    EXPECT_NE(entry->UIRootCanvas.Get(), nullptr);
    EXPECT_NE(entry->UIRootCanvasScaler.Get(), nullptr);
    ASSERT_NE(entry->UICamera.Get(), nullptr);
    EXPECT_TRUE(entry->UICamera->orthographic);

    fx.World().Step(0.02f);  // the start step reads "UI/UIRoot"
    // The ratio is worked out in the start step, so it can only be checked after the Step above.
    EXPECT_FLOAT_EQ(Quarn::GameEntry::UIWidthScaleRatio, 1.0f);
    // The catalog is global state, so it is closed here and does not carry over into the next
    // test.
    Engine::Catalog::Shutdown();
}

// On a tablet the UI manager's Init sets the root scaler during the entry component's creation,
// before any start step: the scaler matches the width with the screen as its reference, so the
// root is the screen in pixels and the ratios the start step measures are the screen's.
TEST(DemoLaunchScene, TheRootScalerIsSetAtCreationAndTheRatiosAtStart) {
    const char* source = std::getenv("QUARN_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::filesystem::path root = std::filesystem::path(source) / "content" / "demo";
    EntryFixture fx;
    Engine::Screen::SetResolution(1440, 3120);
    Engine::Catalog::InitializeLocal(root);
    ASSERT_NE(Engine::SceneFile::Load(Engine::ContentRoot(root), "Assets/Download/Scenes/Scene_Launch.scene",
                                      Engine::LoadSceneMode::Single),
              nullptr);
    Quarn::GameEntry* entry = Quarn::GameEntry::Instance.Get();
    ASSERT_NE(entry, nullptr);
    Engine::CanvasScaler* scaler = entry->UIRootCanvasScaler.Get();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->uiScaleMode(), Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler->matchWidthOrHeight(), 0);
    EXPECT_EQ(scaler->referenceResolution(), Engine::Vector2(1440, 3120));
    EXPECT_EQ(Quarn::GameEntry::MinScaleRatio, 0) << "measured at start, not at creation";

    fx.World().Step(0.02f);
    EXPECT_FLOAT_EQ(Quarn::GameEntry::UIWidthScaleRatio, 1440 / 1080.f);
    EXPECT_FLOAT_EQ(Quarn::GameEntry::UIHeightScaleRatio, 3120 / 1920.f);
    EXPECT_FLOAT_EQ(Quarn::GameEntry::MinScaleRatio, 1440 / 1080.f);
    EXPECT_FLOAT_EQ(Quarn::GameEntry::MaxScaleRatio, 3120 / 1920.f);
    Engine::Catalog::Shutdown();
}
