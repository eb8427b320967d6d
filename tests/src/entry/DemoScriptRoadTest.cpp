// The demo content's script road, as the build tree holds it (tables, sheets and the versioned
// bundles are written at build time): the login form's chunk turns a press of its start button
// into PreloadBegin, the preload runs over the demo content, the scripts answer its request for
// their tables, then show the main form with its banner skeleton playing, and once the preload
// is complete they run the versioned-bundle road against a content server on loopback.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/content/Catalog.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/SceneFile.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/Button.h"
#include "engine/ui/RenderLog.h"
#include "engine/ui/SortingLayer.h"
#include "src/base/platform/RemoteAddress.h"
#include "src/entry/GameEntry.h"
#include "src/entry/ProcedureManager.h"
#include "src/resources/AddressableManager.h"
#include "src/ui/QuarnUIManager.h"
#include "src/ui/UIFormBase.h"
#include "tests/support/EntryFixture.h"
#include "tests/support/FakeDownloadManager.h"
#include "tools/contentserver/ContentServer.h"

#include <chrono>

namespace {

// The content comes from the build tree, because tables, sheets and bundles exist there and not in
// the source tree.
std::filesystem::path BuiltDemoContent() {
    return std::filesystem::path(QUARN_BUILD_CONTENT) / "demo";
}

// Returns null while form 10 is not open or not active, so the caller can poll it frame by frame.
// The first active form 10 decides: if it has no "Start" child, or that child has no Button, the
// result is null as well and later forms are not looked at.
Engine::UI::Button* ShownLoginButton() {
    for (Quarn::UIFormBase* form : Quarn::GameEntry::UI->m_UIManager->OpenForms()) {
        if (form->UIFormId != 10 || !form->IsActive) continue;
        Engine::Transform* start = form->transform()->Find("Start");
        return start ? start->gameObject()->GetComponent<Engine::UI::Button>() : nullptr;
    }
    return nullptr;
}

// Loads the launch scene, presses the login form's start button and runs frames until the
// preload is complete. before() runs once the entry component is up, before the press.
void RunToPreloadComplete(EntryFixture& fx, const std::function<void()>& before = {}) {
    const auto root = BuiltDemoContent();
    // ASSERT_ macros return from the function they stand in, so this helper has to be void; a
    // failure here ends the helper and hands control back to the calling test.
    ASSERT_TRUE(std::filesystem::exists(root / "catalog.json") &&
                std::filesystem::exists(root / "Assets/Download/UI/UIRes/SpriteAtlas/Background/DemoSky.jpg"))
        << "demo content not built (targets demo_catalog, demo_sheets)";
    Engine::Catalog::InitializeLocal(root);
    ASSERT_NE(Engine::SceneFile::Load(Engine::ContentRoot(root), "Assets/Download/Scenes/Scene_Launch.scene",
                                      Engine::LoadSceneMode::Single),
              nullptr);
    Engine::UI::Button* start = nullptr;
    // The login form need not be up right after the scene load, so up to ten frames are given to
    // it; the loop ends at the first frame that shows the button.
    for (int frame = 0; frame < 10 && !start; ++frame) {
        fx.World().Step();
        start = ShownLoginButton();
    }
    ASSERT_NE(start, nullptr) << testing::PrintToString(fx.World().Capture().Texts());
    EXPECT_EQ(Quarn::GameEntry::Procedure->CurrProcedureState(), Quarn::ProcedureState::Login);
    // The managers are built while the scene loads, so a test that swaps one, as the bundle test
    // does with Download, has to do it here: earlier, the launch would fill the slot again; later,
    // the press would already have started the preload.
    if (before) before();

    // The press is handled within the call: the state is Preload on the next line, with no frame
    // between.
    start->Press();
    EXPECT_EQ(Quarn::GameEntry::Procedure->CurrProcedureState(), Quarn::ProcedureState::Preload);
    auto& capture = fx.World().Capture();
    // Sixty frames are the limit. Running out of them raises no failure here; a caller notices
    // through its own check of the console lines.
    for (int frame = 0; frame < 60 && !capture.Contains("预加载完成"); ++frame) fx.World().Step();
}

// The lines in this order, others between them allowed.
size_t LinesInOrder(const std::vector<std::string>& texts, const std::vector<std::string>& road) {
    // Index of the next expected line, and so also the number found. Each text moves it by one at
    // most and has to start with the expected line, so a road entry may leave out a changing tail.
    // For the road {"a", "b"}, the texts "a1", "x", "b2" give 2, while "b", "a" give 1: the "b"
    // came too early and is not looked at again. A result below road.size() is the index of the
    // first entry that was not reached.
    size_t at = 0;
    for (const std::string& line : texts)
        if (at < road.size() && line.starts_with(road[at])) ++at;
    return at;
}

TEST(DemoScriptRoad, TheStartButtonLeadsThroughThePreloadToItsCompletion) {
    EntryFixture fx;
    RunToPreloadComplete(fx);
    auto& capture = fx.World().Capture();
    // The main form is made and the tables are read before the preload reports its completion, so
    // the completion line closes the road.
    const std::vector<std::string> road = {"login form: start pressed, raising PreloadBegin",
                                           "main form: made as form 104, skeletons: DemoHero cached, DemoSlime cached",
                                           "demo scripts: read 2 rows of Sys_Prefab", "预加载完成"};
    EXPECT_EQ(LinesInOrder(capture.Texts(), road), road.size()) << testing::PrintToString(capture.Texts());

    // The main form comes up with its banner skeleton, which reports its waves.
    for (int frame = 0; frame < 200 && !capture.Contains("main form: banner wave completed 2"); ++frame)
        fx.World().Step();
    // Checked as a list of its own over the whole capture: the banner may start before or after
    // the preload completes, and just the order of its own lines counts.
    const std::vector<std::string> banner = {"main form: banner skeleton DemoBanner plays wave",
                                             "main form: banner wave completed 1",
                                             "main form: banner wave completed 2"};
    EXPECT_EQ(LinesInOrder(capture.Texts(), banner), banner.size()) << testing::PrintToString(capture.Texts());
    // The capture was not cleared, so this covers the launch, the login form and the preload too.
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 0u) << testing::PrintToString(capture.Texts());
    EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), 0u) << testing::PrintToString(capture.Texts());
    Engine::Catalog::Shutdown();
}

TEST(DemoScriptRoad, TheBattleFormSortsShowsANumberShakesBloomsAndEndsEveryEffect) {
    EntryFixture fx;
    RunToPreloadComplete(fx);
    // The layer has to exist by name before form 105 opens, since the form's first expected line
    // reports sorting on "Character".
    Engine::SortingLayer::Define("Character");
    Quarn::GameEntry::UI->OpenUIForm(105, {}, "0", {});
    auto& capture = fx.World().Capture();
    std::string passes;  // of the first frame that rendered the bloom
    // The loop goes on to the end of the effects even after the bloom was recorded; a non-empty
    // string just stops the scan, so the passes of later frames are not appended.
    for (int frame = 0; frame < 600 && !capture.Contains("battle form: every effect has ended"); ++frame) {
        fx.World().Step();
        if (!passes.empty()) continue;
        for (const auto& e : Engine::RenderLog::Entries())
            if (e.kind == Engine::RenderLog::Kind::Blit && e.subject == "Hidden/Bloom")
                passes += std::to_string(e.pass) + "@" + std::to_string(e.width) + " ";
    }
    // Written as pass@width. The bloom starts with pass 0 at 540, half of 1080, runs passes 1 and
    // 2 three times, once for each iteration, and ends with pass 3 at the full 1080. The trailing
    // space comes from the way the entries are joined.
    EXPECT_EQ(passes, "0@540 1@540 2@540 1@540 2@540 1@540 2@540 3@1080 ");
    // Some entries stop short on purpose: "viewport at" leaves out the shaken position, which the
    // prefix match of LinesInOrder accepts. The viewport has to be back at the full rectangle
    // after the shake's end.
    const std::vector<std::string> road = {"battle form: avatar 10 sorts bg 0 fx 5 fg 1005 font 1105 on \"Character\"",
                                           "battle form: ChangeSize started",
                                           "battle form: ParMove started",
                                           "battle form: critical hit 1234 shown as particle rows 1234 with its mark",
                                           "battle form: battle camera on, bloom of 3 iterations at 1/2 size",
                                           "battle form: camera shake started",
                                           "battle form: camera shaking, viewport at",
                                           "battle form: avatar 20 sorts bg 0 fx 15 fg 1005 font 1105",
                                           "battle form: camera shake ended",
                                           "battle form: viewport back at (0, 0, 1, 1)",
                                           "battle form: AchievementAnim ended",
                                           "battle form: every effect has ended"};
    EXPECT_EQ(LinesInOrder(capture.Texts(), road), road.size()) << testing::PrintToString(capture.Texts());
    // The order in which these five end is not fixed by the test, so each is looked for by itself
    // and not as part of the road.
    for (const char* effect : {"ChangeSize", "LineMove", "CurveMove", "Delay", "ParMove"})
        EXPECT_TRUE(capture.Contains(std::string("battle form: ") + effect + " ended")) << effect;
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 0u) << testing::PrintToString(capture.Texts());
    Engine::Catalog::Shutdown();
}

TEST(DemoScriptRoad, AfterThePreloadTheScriptsRunTheBundleRoadAndLoadAnAssetOfADownloadedBundle) {
    const auto serverRoot = std::filesystem::path(QUARN_BUILD_CONTENT) / "server";
    // The same folder is reached in two ways: the server offers it below its root, and the fake
    // downloader is given it directly.
    const auto bundles = serverRoot / "bundles/1.0.0/Android";
    ASSERT_TRUE(std::filesystem::exists(bundles / "VersionFile.bytes")) << "demo bundles not built (demo_bundles)";
    Tools::ContentServer server(serverRoot);
    ASSERT_TRUE(server.Start());
    // The address is static state that outlives the fixture. It is pointed at the loopback server
    // before the scene loads and put back at the end, so that later tests in the process do not
    // see this server's address.
    const std::string savedAddress = GameInfo::RemoteAddress::RemoteAddressStr;
    GameInfo::RemoteAddress::RemoteAddressStr = server.BaseUrl();
    EntryFixture fx;
    // The test keeps its own handle, so it can read the requested list after the manager slot has
    // taken the downloader.
    auto downloader = std::make_shared<FakeDownloadManager>(bundles);
    RunToPreloadComplete(fx, [&] { Quarn::GameEntry::Download = downloader; });

    auto& capture = fx.World().Capture();
    // The server answers in real time, not in frames, so the limit is taken from the wall clock.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!capture.Contains("loaded: ") && std::chrono::steady_clock::now() < end) {
        // While a request is in flight the frames take zero seconds, so game time stands still
        // however slow the answer is; with no request open, time moves on by 1/30 of a second a
        // frame. The wait keeps the loop from spinning.
        const bool busy = Engine::HttpClient::ActiveCount() > 0;
        fx.World().Step(busy ? 0.0f : 1.0f / 30);
        if (busy) Engine::HttpClient::WaitForActivity(10);
    }
    // "1/1" tells that the version check brought a single bundle. The greeting's bundle is fetched
    // later, when its asset is asked for, which is why two requests are expected below.
    const std::vector<std::string> road = {
        "预加载完成", "bundles: 资源版本号 1.0.0", "bundles: 正在下载1/1 ", "bundles: download complete",
        "bundles: Assets/Download/Data/Greeting.txt loaded: Welcome back, commander."};
    EXPECT_EQ(LinesInOrder(capture.Texts(), road), road.size()) << testing::PrintToString(capture.Texts());
    // The first-data bundle came with the road, the scrambled one on demand.
    EXPECT_EQ(downloader->requested,
              (std::vector<std::string>{"download/ui/icons.assetbundle", "download/data/greeting.assetbundle"}));

    // Run again, the bundles are current: nothing is downloaded.
    Quarn::GameEntry::Resource->ResourceManager.InitStreamingAssetsBundleInfo();
    // Thirty frames of 1/30 make one second of game time for a request to turn up; the count
    // staying at 2 shows that none did.
    for (int frame = 0; frame < 30; ++frame) {
        fx.World().Step(1.0f / 30);
        if (Engine::HttpClient::ActiveCount() > 0) Engine::HttpClient::WaitForActivity(10);
    }
    EXPECT_EQ(downloader->requested.size(), 2u);
    Engine::Catalog::Shutdown();
    GameInfo::RemoteAddress::RemoteAddressStr = savedAddress;
}

}  // namespace
