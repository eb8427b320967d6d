// The demo content's script road, as the build tree holds it (tables and sheets are written at
// build time): the login form's chunk turns a press of its start button into PreloadBegin, the
// preload runs over the demo content, the scripts answer its request for their tables, and then
// show the main form with its banner skeleton playing.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/Catalog.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/SceneFile.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "src/entry/GameEntry.h"
#include "src/entry/ProcedureManager.h"
#include "src/ui/QuarnUIManager.h"
#include "src/ui/UIFormBase.h"
#include "tests/support/EntryFixture.h"

namespace {

std::filesystem::path BuiltDemoContent() {
    return std::filesystem::path(QUARN_BUILD_CONTENT) / "demo";
}

Engine::UI::Button* ShownLoginButton() {
    for (Quarn::UIFormBase* form : Quarn::GameEntry::UI->m_UIManager->OpenForms()) {
        if (form->UIFormId != 10 || !form->IsActive) continue;
        Engine::Transform* start = form->transform()->Find("Start");
        return start ? start->gameObject()->GetComponent<Engine::UI::Button>() : nullptr;
    }
    return nullptr;
}

TEST(DemoScriptRoad, TheStartButtonLeadsThroughThePreloadToItsCompletion) {
    const auto root = BuiltDemoContent();
    ASSERT_TRUE(std::filesystem::exists(root / "catalog.json") &&
                std::filesystem::exists(root / "Assets/Download/UI/UIRes/SpriteAtlas/Background/DemoSky.jpg"))
        << "demo content not built (targets demo_catalog, demo_sheets)";
    EntryFixture fx;
    Engine::Catalog::InitializeLocal(root);
    ASSERT_NE(Engine::SceneFile::Load(Engine::ContentRoot(root), "Assets/Download/Scenes/Scene_Launch.scene",
                                      Engine::LoadSceneMode::Single),
              nullptr);
    Engine::UI::Button* start = nullptr;
    for (int frame = 0; frame < 10 && !start; ++frame) {
        fx.World().Step();
        start = ShownLoginButton();
    }
    ASSERT_NE(start, nullptr) << testing::PrintToString(fx.World().Capture().Texts());
    EXPECT_EQ(Quarn::GameEntry::Procedure->CurrProcedureState(), Quarn::ProcedureState::Login);

    start->Press();
    EXPECT_EQ(Quarn::GameEntry::Procedure->CurrProcedureState(), Quarn::ProcedureState::Preload);
    auto& capture = fx.World().Capture();
    for (int frame = 0; frame < 60 && !capture.Contains("预加载完成"); ++frame) fx.World().Step();

    const std::vector<std::string> road = {"login form: start pressed, raising PreloadBegin",
                                           "main form: made as form 104, skeletons: DemoHero cached, DemoSlime cached",
                                           "demo scripts: read 2 rows of Sys_Prefab", "预加载完成"};
    size_t at = 0;
    for (const std::string& line : capture.Texts())
        if (at < road.size() && line == road[at]) ++at;
    EXPECT_EQ(at, road.size()) << testing::PrintToString(capture.Texts());

    // The main form comes up with its banner skeleton, which reports its waves.
    for (int frame = 0; frame < 200 && !capture.Contains("main form: banner wave completed 2"); ++frame)
        fx.World().Step();
    const std::vector<std::string> banner = {"main form: banner skeleton DemoBanner plays wave",
                                             "main form: banner wave completed 1",
                                             "main form: banner wave completed 2"};
    at = 0;
    for (const std::string& line : capture.Texts())
        if (at < banner.size() && line == banner[at]) ++at;
    EXPECT_EQ(at, banner.size()) << testing::PrintToString(capture.Texts());
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 0u) << testing::PrintToString(capture.Texts());
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 0u) << testing::PrintToString(capture.Texts());
    EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), 0u) << testing::PrintToString(capture.Texts());
    Engine::Catalog::Shutdown();
}

}  // namespace
