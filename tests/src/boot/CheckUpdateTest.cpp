// The boot driver against the in-process content server on the frame clock: the channel table of
// the opening, the version reply table, fail-over and back-off of the version service, the size
// prompt, the download texts and cues, a failed download and its retry, the watchdog during slow
// catalog steps, and the hand-over to the language-pack panel and the launch scene.
#include "src/boot/CheckUpdate.h"

#include "src/base/platform/RemoteAddress.h"
#include "src/boot/ChangePlayBack.h"
#include "src/boot/CheckRotate.h"
#include "src/boot/HttpForUpdate.h"
#include "src/boot/LoadZip.h"
#include "src/net/FlyerSDK.h"
#include "src/resources/AddressableManager.h"
#include "tools/contentserver/ContentServer.h"

#include "engine/content/Catalog.h"
#include "engine/content/CatalogFile.h"
#include "engine/content/Sha256.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/StagedFile.h"
#include "engine/net/AttributionSdk.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/VideoPlayer.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include "tests/support/FileBytes.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>

namespace fs = std::filesystem;
using Engine::GameObject;
using GameInfo::RemoteAddress;

namespace {

// Each address serves both as the catalog key and as the file's relative path below the served or
// packaged folder.
constexpr const char* kCommon = "Assets/Download/Common/C.txt";
constexpr const char* kJapanese = "Assets/Download/Japanese/J.txt";
constexpr const char* kAllFiles = "Assets/Download/AllFilesPath/AllFilesJson.txt";
constexpr const char* kLaunch = "Assets/Download/Scenes/Scene_Launch.scene";

// Only the length of "action" varies. With 0.05 s it ends within one 0.1 s frame; with 5 s it
// outlasts the ten frames that the download test steps.
std::shared_ptr<Engine::SkeletonData> LoadingSkeleton(float actionSeconds) {
    return Engine::SkeletonData::ReadJson(R"({"animations": [{"name": "idle", "duration": 1.0},
                                           {"name": "action", "duration": )" +
                                              std::to_string(actionSeconds) + "}]}",
                                          "loading.asset");
}

// Counts in the recorded SDK calls, which SetUp empties, so the number covers the current test
// only.
int HotFixCompleteEvents() {
    int n = 0;
    for (const auto& call : Engine::AttributionSdk::Calls())
        if (call.op == "SendEvent" && call.name == "HotFixComplete") ++n;
    return n;
}

// Holds one content server and one boot scene. A test changes settings, server content or faults,
// calls Build, and then steps frames with RunUntil. Tests that boot several times call Clear
// between the boots and Configure again before the next, because a boot changes static settings.
// The raw pointers belong to the last Build and must not be used after Clear.
class CheckUpdateTest : public ::testing::Test {
protected:
    // The order matters: the base address is read from the started server, and Configure puts that
    // address into the API bases and gives the server its version reply.
    void SetUp() override {
        root = world.PersistentDataPath().parent_path() / "boot-server";
        fs::create_directories(root);
        server = std::make_unique<Tools::ContentServer>(root);
        ASSERT_TRUE(server->Start());
        base = server->BaseUrl();
        Configure();
        Engine::AttributionSdk::ResetForTests();
        // 1 MiB of common and 0.5 MiB of Japanese content, which is where the "1.5MB" in many of
        // the prompts comes from.
        WriteContent(1048576, 524288);
    }
    // Clear comes first, so that requests are aborted and the boot objects are gone before the
    // server they talk to is destroyed. The random source and the address settings are static and
    // would otherwise reach the next test.
    void TearDown() override {
        Clear();
        server.reset();
        RemoteAddress::SetRandomSource({});
        RemoteAddress::ResetToBuildDefaults();
        fs::remove_all(root);
    }

    // Channel 5 ("JP") with two API bases on the server, drawn in order, and the server's content.
    void Configure() {
        // Comes first because it would undo the assignments below.
        RemoteAddress::ResetToBuildDefaults();
        RemoteAddress::DebugLog = true;
        RemoteAddress::Data = "5";
        // A constant draw makes the weighted choice repeatable; the fail-over test relies on api/a
        // being asked before api/b.
        RemoteAddress::SetRandomSource([](int64_t) { return int64_t{0}; });
        RemoteAddress::domainWeightsJAP = {{1, base + "api/a/", 100}, {2, base + "api/b/", 100}};
        RemoteAddress::keyValuePairs[5] = {base + "content/?path=Res", base + "content/?path=Res"};
        // This is the version the client itself sends (version=0.7.1), so type "1" forces no
        // update here.
        server->SetVersionReply(R"({"version":"0.7.1","type":"1","url":""})");
    }

    // Everything a boot left: objects, catalog, requests, the switches it turned.
    void Clear() {
        // Find returns one object at a time, so the inner loop repeats until no root of that name
        // is left. The names must match those that Build and the tests create.
        for (auto* name : {"CheckUpdate", "Http", "Rotate", "LoadZipUI", "FlyerSDK", "LoadUI", "LogViewer"})
            while (auto* go = GameObject::Find(std::string("/") + name)) Engine::Object::DestroyImmediate(go);
        Engine::Catalog::Shutdown();
        Engine::HttpClient::AbortAll();
        Quarn::AddressableManager::AllFilesJson.reset();
        // A boot with DebugLog off leaves the console disabled, which would carry over to the next
        // boot.
        Engine::Console::SetEnabled(true);
        Engine::Application::Reset();
        Engine::Screen::Reset();
        // Removes downloaded units and the catalog cache; otherwise the next case would find its
        // content already on disk.
        for (const auto& e : fs::directory_iterator(world.PersistentDataPath())) fs::remove_all(e.path());
        // Logged searches everything captured so far, so a line from an earlier boot would end the
        // next wait at once.
        world.Capture().Clear();
    }

    // The server's catalog: the classification file, "Common" and "Japanese" content of the given
    // sizes (0: shipped, so nothing to download) and the launch scene, shipped. The packaged
    // catalog is an older one, or the same when sameCatalog (no update then).
    void WriteContent(int64_t commonBytes, int64_t japaneseBytes, bool sameCatalog = false, bool unknownKey = false) {
        const fs::path res = root / "Res";
        const fs::path packaged = world.DataPath();
        // Both sides are rebuilt from nothing, so content of a former call cannot remain beside
        // the new catalog.
        fs::remove_all(res);
        fs::remove_all(packaged);
        Engine::CatalogData data;
        // Writes one file and its catalog entry from the same bytes, so that size and hash agree
        // with the content. The unit name decides the side: "base" goes into the packaged folder,
        // any other unit into the served one.
        auto add = [&](const std::string& address, const std::string& bytes, const std::string& unit,
                       const std::string& type) {
            Engine::CatalogEntry e;
            e.address = address;
            e.type = type;
            e.size = static_cast<int64_t>(bytes.size());
            e.sha256 = Engine::Sha256::Hex(bytes);
            e.unit = unit;
            data.entries.push_back(e);
            const bool remote = unit != "base";
            FileBytes::Write((remote ? res : packaged) / address, bytes);
            // The return leaves the lambda once the unit is found and its size raised; only the
            // first entry of a unit reaches the push_back. With both sizes 0, "base" starts at 1
            // byte, grows to 2 and then gains the scene's length.
            for (auto& u : data.units)
                if (u.id == unit) return void(u.size += e.size);
            data.units.push_back({unit, e.size, remote});
        };
        // With unknownKey the classification names Gone.txt, for which no entry is added, so the
        // size query meets a key that the catalog does not have.
        add(kAllFiles,
            std::string(R"({"Common":{"ClassificationObjects":["Assets/Download/Common/C.txt")") +
                (unknownKey ? R"(,"Assets/Download/Common/Gone.txt")" : "") + R"(],"ClassificationKey":[]},
                "Japanese":{"ClassificationObjects":["Assets/Download/Japanese/J.txt"],"ClassificationKey":[]}})",
            "meta", "Text");
        // A size of 0 still writes one byte, but into "base", so the key exists and needs no
        // download.
        add(kCommon, std::string(static_cast<size_t>(commonBytes ? commonBytes : 1), 'c'),
            commonBytes ? "common" : "base", "Text");
        add(kJapanese, std::string(static_cast<size_t>(japaneseBytes ? japaneseBytes : 1), 'j'),
            japaneseBytes ? "japanese" : "base", "Text");
        add(kLaunch, R"({"roots": [{"name": "Launch"}]})", "base", "Scene");
        const std::string text = Engine::CatalogFile::Write(data);
        FileBytes::Write(res / "catalog.json", text);
        // The hash is taken from the very text written above; the two files have to change
        // together.
        FileBytes::Write(res / "catalog.hash", Engine::Sha256::Hex(text));
        // With identical text on both sides the check finds nothing to update.
        if (sameCatalog) {
            FileBytes::Write(packaged / "catalog.json", text);
        } else {
            // The older catalog has one empty unit and no entries, so its text, and with it its
            // hash, differs from the served one.
            Engine::CatalogData old;
            old.units = {{"base", 0, false}};
            FileBytes::Write(packaged / "catalog.json", Engine::CatalogFile::Write(old));
        }
    }

    // The boot scene as the scene file has it.
    void Build(float actionSeconds = 0.05f) {
        http = GameObject::Create("Http")->AddComponent<HttpForUpdate>();
        auto* rotateObject = GameObject::Create("Rotate");
        rotate = rotateObject->AddComponent<CheckRotate>();
        // The component is in place, but its object starts inactive; the opening is expected to
        // leave isPlay true.
        rotateObject->SetActive(false);
        loadZipUI = GameObject::Create("LoadZipUI");
        loadZipUI->SetActive(false);
        GameObject::Create("FlyerSDK")->AddComponent<FlyerSDK>();

        // The driver is handed only the request client, the watchdog and the zip panel. The other
        // widgets reach it solely through the object tree, so their names and nesting are part of
        // the set-up.
        driverObject = GameObject::Create("CheckUpdate");
        auto* t = driverObject->transform();
        auto* bg = GameObject::Create("BG", t);
        skeleton = GameObject::Create("Spine", bg->transform())->AddComponent<Engine::SkeletonAnimation>();
        skeleton->SetSkeletonData(LoadingSkeleton(actionSeconds));
        skeleton->startingAnimation = "idle";
        skeleton->startingLoop = true;
        effect = GameObject::Create("jiazaijiemian_zhakai", bg->transform());
        tip = GameObject::Create("Tip", t);
        tip->SetActive(false);
        tipText = GameObject::Create("TipText", tip->transform())->AddComponent<Engine::UI::Text>();
        sure = GameObject::Create("SureBtn", tip->transform())->AddComponent<Engine::UI::Button>();
        progress = GameObject::Create("ProgressContent", t);
        progress->SetActive(false);
        percentText = GameObject::Create("ProgressPercent", progress->transform())->AddComponent<Engine::UI::Text>();
        progressText = GameObject::Create("Progress", progress->transform())->AddComponent<Engine::UI::Text>();
        loading = GameObject::Create("LoadingAnim", t);
        loading->SetActive(false);
        auto* video = GameObject::Create("Video", loading->transform());
        player = video->AddComponent<Engine::VideoPlayer>();
        video->AddComponent<ChangePlayBack>();
        auto* pass = GameObject::Create("PassBtn", loading->transform());
        passBtn = GameObject::Create("btn", pass->transform())->AddComponent<Engine::UI::Button>();
        versionText = GameObject::Create("VersionText", t)->AddComponent<Engine::UI::Text>();
        // A marker: rows of the channel table that expect "unset" check that the opening wrote no
        // version text.
        versionText->SetText("unset");

        // Added once the tree is complete, with its references set before the first frame is
        // stepped.
        driver = driverObject->AddComponent<CheckUpdate>();
        driver->httpForUpdate = http;
        driver->checkRotate = rotate;
        driver->LoadZipUI = loadZipUI;
        // The link goes both ways: the driver controls the watchdog, and the watchdog needs the
        // driver when its time runs out.
        rotate->checkUpdate = Engine::Ref<Engine::Component>(driver);
        driverRef = driver;
    }

    // Steps 0.1 s frames until done() or the game-time limit (or 20 s of wall time) is reached.
    bool RunUntil(const std::function<bool()>& done, float maxSeconds = 120) {
        // The wall-clock limit stops a hanging boot even if little game time has passed. A frame
        // is stepped before the condition is tested, so every call advances at least one frame.
        // Callers that pass a condition which is always false use this to let game time go by.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (float t = 0; t < maxSeconds && std::chrono::steady_clock::now() < end; t += 0.1f) {
            world.Step(0.1f);
            if (done()) return true;
            // Game time advances by fixed steps, but replies arrive in real time; this short wait
            // gives the requests a chance to progress between frames.
            Engine::HttpClient::WaitForActivity(5);
        }
        return false;
    }
    // Looks through the whole capture since it was last cleared, not just at the latest frame.
    bool Logged(std::string_view line) { return world.Capture().Contains(line); }
    bool Prompt() const { return tip->activeSelf(); }

    TestWorld world;
    fs::path root;
    std::string base;
    std::unique_ptr<Tools::ContentServer> server;
    HttpForUpdate* http = nullptr;
    CheckRotate* rotate = nullptr;
    GameObject* loadZipUI = nullptr;
    GameObject* driverObject = nullptr;
    CheckUpdate* driver = nullptr;
    // Unlike the raw pointer, this can still be asked whether the driver exists after a scene load
    // has destroyed it.
    Engine::Ref<CheckUpdate> driverRef;
    Engine::SkeletonAnimation* skeleton = nullptr;
    GameObject* effect = nullptr;
    GameObject* tip = nullptr;
    Engine::UI::Text* tipText = nullptr;
    Engine::UI::Button* sure = nullptr;
    GameObject* progress = nullptr;
    GameObject* loading = nullptr;
    Engine::VideoPlayer* player = nullptr;
    Engine::UI::Button* passBtn = nullptr;
    Engine::UI::Text* percentText = nullptr;
    Engine::UI::Text* progressText = nullptr;
    Engine::UI::Text* versionText = nullptr;
};

TEST_F(CheckUpdateTest, OpeningAppliesTheChannelTable) {
    struct Case {
        const char* data;
        const char* gameChannel;
        const char* language;
        // Whether the text component on "LogViewer" is still enabled after the opening.
        bool viewerOn;
        const char* versionText;
    };
    // "8", the empty text and "abc" share one outcome: channel Belmo, language Chinese, viewer on,
    // version text untouched. "0" is the only row that writes a version text and keeps the viewer
    // on.
    const Case cases[] = {
        {"0", "Belmo", "Japanese", true, "CN_Development_0.7.1"},
        {"1", "Belmo", "Chinese", false, "CN_Development_0.7.1"},
        {"3", "Belmo", "Chinese", false, "CN_Development_0.7.1"},
        {"4", "ZOD", "TraditionalChinese", false, "GAT_Release_0.7.1"},
        {"5", "JP", "Japanese", false, "JP_Release_0.7.1"},
        {"6", "ZOD", "TraditionalChinese", false, "GAT_Development_0.7.1"},
        {"7", "JP", "Japanese", false, "JP_Development_0.7.1"},
        {"8", "Belmo", "Chinese", true, "unset"},
        {"", "Belmo", "Chinese", true, "unset"},
        {"abc", "Belmo", "Chinese", true, "unset"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("Data \"") + c.data + "\"");
        // Undoes the channel and language that the previous row's opening set. It also sets Data
        // to "5", so the row's own value has to be assigned after it.
        Configure();
        RemoteAddress::Data = c.data;
        // Must exist before the first step, since the opening decides whether it stays enabled.
        auto* viewer = GameObject::Create("LogViewer")->AddComponent<Engine::UI::Text>();
        Build();
        world.Step(0.1f);
        EXPECT_EQ(RemoteAddress::GameChannel, c.gameChannel);
        EXPECT_EQ(RemoteAddress::Language, c.language);
        EXPECT_EQ(viewer->enabled(), c.viewerOn);
        EXPECT_EQ(versionText->text(), c.versionText);
        // For Data "5" this is "channel=JP&version=0.7.1&os=android".
        EXPECT_EQ(driver->versionParams, std::string("channel=") + c.gameChannel + "&version=0.7.1&os=android");
        EXPECT_EQ(Engine::Screen::sleepTimeout(), Engine::Screen::kNeverSleep);
        EXPECT_TRUE(rotate->isPlay);
        Clear();
    }
    // The console follows the channel table's logging flag.
    Configure();
    // Set after Configure, which turns logging on.
    RemoteAddress::DebugLog = false;
    Build();
    world.Step(0.1f);
    EXPECT_FALSE(Engine::Console::Enabled());
}

TEST_F(CheckUpdateTest, VersionReplyDecidesBetweenBootAndForcedUpdate) {
    struct Case {
        const char* name;
        const char* reply;
        bool boots;
        const char* opened;  // the address the forced-update button opens ("": none)
    };
    // The first row boots although its type is "1", because the versions match. The next two have
    // another version but type 0, once as text and once as a number, and boot as well. Only a
    // different version together with type 1 forces the update.
    const Case cases[] = {
        {"same version", R"({"version":"0.7.1","type":"1"})", true, ""},
        {"type \"0\" as text", R"({"version":"0.9.0","type":"0"})", true, ""},
        {"type 0 as a number", R"({"version":"0.9.0","type":0})", true, ""},
        {"forced, https", R"({"version":"0.9.0","type":"1","url":"https://example.invalid/get"})", false,
         "https://example.invalid/get"},
        {"forced, file address", R"({"version":"0.9.0","type":"1","url":"file:///etc/passwd"})", false, ""},
        {"forced, no address", R"({"version":"0.9.0","type":1})", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Configure();
        server->SetVersionReply(c.reply);
        Build();
        // Waits for either outcome, so a wrong decision fails at the next check and not after the
        // full time limit.
        ASSERT_TRUE(RunUntil([&] { return Logged("check catalog begin") || Prompt(); }));
        EXPECT_EQ(Logged("check catalog begin"), c.boots);
        if (!c.boots) {
            EXPECT_EQ(tipText->text(), CheckUpdate::kTip2);
            EXPECT_EQ(driver->showingPrompt(), CheckUpdate::Prompt::ForcedUpdate);
            EXPECT_FALSE(rotate->isPlay) << "the watchdog keeps running behind the forced-update prompt";
            // The button quits the game in each forced row, but an address is opened only in the
            // https row; the file address counts like a missing one.
            sure->Press();
            EXPECT_TRUE(Engine::Application::isQuitting());
            // An empty expectation becomes an empty list, meaning that nothing at all was opened.
            const auto opened = Engine::Application::OpenedUrls();
            EXPECT_EQ(opened,
                      std::string(c.opened).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.opened});
        }
        Clear();
    }
}

TEST_F(CheckUpdateTest, FailedOrUnreadableVersionRepliesMoveToTheNextApiBase) {
    // The first base fails every try of its pass (6 requests); the second answers.
    server->SetFault("/api/a/version", {.status = 500});
    // The fault on api/a has no limit on its uses, so the boot can get through only by way of
    // api/b.
    Build();
    // Frames step 0.1 s of game time whatever the replies take in real time: on a loaded machine
    // six round trips can outlast the watchdog's 40 s, which this test is not about.
    rotate->waitTime = 1e6f;
    ASSERT_TRUE(RunUntil([&] { return Logged("AssetManager init done"); }));
    // Six requests make up a single failed pass: the client's own tries all go to the same base
    // before the driver moves on.
    EXPECT_EQ(server->RequestCount("/api/a/version"), 6);
    EXPECT_EQ(server->RequestCount("/api/b/version"), 1);
    EXPECT_EQ(driver->failedVersionPasses(), 1);
    Clear();

    // A reply that is no JSON object (an error page with status 200) counts as a failed pass.
    server->ClearFaults();
    // Clear leaves the server's faults and request counts alone. Without this the count for api/a
    // would start from the 6 of the first part.
    server->ClearRequests();
    Configure();
    server->SetVersionReply("<html>maintenance</html>");
    // The second base holds its answer back, so the pass count is read before that reply fails too.
    server->SetFault("/api/b/version", {.delayMs = 1000});
    Build();
    rotate->waitTime = 1e6f;
    // (Read once the request has gone out: the server records a request only once it answers.)
    ASSERT_TRUE(RunUntil([&] { return Logged("/api/b/version?"); }));
    // One request is enough here: the transfer succeeded with status 200, so the client does not
    // try again, and it is the unreadable text that fails the pass.
    EXPECT_EQ(server->RequestCount("/api/a/version"), 1);
    EXPECT_EQ(driver->failedVersionPasses(), 1);
    EXPECT_FALSE(Logged("check catalog begin"));
}

TEST_F(CheckUpdateTest, OneFailingBaseIsAskedLessAndLessOftenAndNoMoreOnceTheWatchdogFired) {
    // With one base, failing over leads back to the same address, so the pauses between passes are
    // what limits the requests.
    RemoteAddress::domainWeightsJAP = {{1, base + "api/a/", 100}};
    server->SetFault("/api/a/version", {.status = 500});
    Build();
    // No repeated tries inside a pass, so one request equals one pass and the count below can be
    // read as passes.
    http->Retry = 0;
    // The limit falls together with the fifth pass: those at 0, 2, 6 and 14 s certainly go out,
    // the one at 30 s may or may not, hence 4 or 5. It is set after Build because Build creates
    // the watchdog.
    rotate->waitTime = 30;
    // Passes at about 0, 2, 6, 14 and 30 s (pauses of 2, 4, 8, 16 s).
    ASSERT_TRUE(RunUntil([&] { return Prompt(); }, 40));
    // A request still under way could raise the count after it has been read.
    ASSERT_TRUE(RunUntil([&] { return !http->IsBusy() && server->ActiveCount() == 0; }, 30));
    const int asked = server->RequestCount("/api/a/version");
    EXPECT_GE(asked, 4);
    EXPECT_LE(asked, 5);
    EXPECT_EQ(tipText->text(), CheckUpdate::kTip4);
    EXPECT_EQ(driver->showingPrompt(), CheckUpdate::Prompt::TimedOut);
    // The address asked and the client's words for the failure.
    const std::string versionUrl = server->BaseUrl() + "api/a/version";
    // rfind with position 0 finds a match only at the very start, so this tests that the failure
    // text begins with the address.
    EXPECT_EQ(driver->lastFailure().rfind(versionUrl, 0), 0u) << driver->lastFailure();
    EXPECT_NE(driver->lastFailure().find("500"), std::string::npos) << driver->lastFailure();
    // 90 s is far longer than the largest pause of 16 s, so a driver that went on asking would be
    // seen.
    RunUntil([] { return false; }, 90);
    EXPECT_EQ(server->RequestCount("/api/a/version"), asked);
    // Behind the time-out prompt the button quits; it does not retry.
    sure->Press();
    EXPECT_TRUE(Engine::Application::isQuitting());
}

// The watchdog firing while a version request retries: the request makes no further tries.
TEST_F(CheckUpdateTest, WatchdogStopsTheRetriesOfTheVersionRequestInFlight) {
    RemoteAddress::domainWeightsJAP = {{1, base + "api/a/", 100}};
    server->SetFault("/api/a/version", {.status = 500});
    Build();
    rotate->waitTime = 3;  // tries at about 0, 0 and 2 s; the next would be at 4 s
    ASSERT_TRUE(RunUntil([&] { return Prompt(); }, 10));
    EXPECT_EQ(tipText->text(), CheckUpdate::kTip4);
    // A try already under way when the watchdog fired may still reach the server (on a slow
    // machine the frames run ahead of it): count once the client and the server are idle.
    ASSERT_TRUE(RunUntil([&] { return !http->IsBusy() && server->ActiveCount() == 0; }, 30));
    const int asked = server->RequestCount("/api/a/version");
    EXPECT_LE(asked, 3);
    // Long enough for several more tries at the client's pace, so an equal count shows that they
    // have stopped.
    RunUntil([] { return false; }, 30);
    EXPECT_EQ(server->RequestCount("/api/a/version"), asked);
    EXPECT_FALSE(http->IsBusy());
}

TEST_F(CheckUpdateTest, SizePromptOrHandOver) {
    // Each row gives the content sizes, the catalog relation and the expected prompt, with null
    // standing for the direct hand-over.
    struct Case {
        const char* name;
        int64_t common, japanese;
        bool sameCatalog;
        const char* prompt;                              // null: hand-over after one second
        std::optional<int64_t> reported = std::nullopt;  // what the store says, whatever it holds
    };
    // 1048576 + 524288 = 1572864 bytes, divided by 1048576, is 1.5. In the second row 262144 bytes
    // are exactly 0.25, which has to show as 0.3; plain "%.1f" formatting would commonly round
    // this tie to the even digit and give 0.2.
    const Case cases[] = {
        {"1.5 MB", 1048576, 524288, false, "1.5MB"},           {"0.25 MB rounds up", 131072, 131072, false, "0.3MB"},
        {"nothing to download", 0, 0, false, nullptr},         {"a negative size", 1048576, 524288, false, nullptr, -5},
        {"no catalog update", 1048576, 524288, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Configure();
        // Goes before Build and the first frame, because the boot reads the packaged catalog and
        // asks the server for the new one.
        WriteContent(c.common, c.japanese, c.sameCatalog);
        Build();
        if (c.reported) {
            // The boot starts the catalog afresh, so the store's answer is set once it is up.
            ASSERT_TRUE(RunUntil([&] { return Logged("AssetManager init done"); }));
            Engine::Catalog::SetReportedDownloadSize(c.reported);
        }
        // Three ways to get past the catalog check: a prompt, a size that needs no prompt, or no
        // catalog update at all.
        ASSERT_TRUE(RunUntil([&] { return Prompt() || Logged("downloadsize:") || Logged("catalogs:0"); }));
        if (c.prompt) {
            EXPECT_EQ(tipText->text(), std::string(CheckUpdate::kTip1) + c.prompt);
            EXPECT_EQ(driver->showingPrompt(), CheckUpdate::Prompt::DownloadSize);
            // Exactly one action on the button: an older listener left in place would run on the
            // same press.
            EXPECT_EQ(sure->onClick.listenerCount(), 1);
            EXPECT_FALSE(rotate->isPlay);
        } else {
            EXPECT_EQ(Logged("downloadsize:"), !c.sameCatalog) << "the size is asked only after an update";
            // These two steps bracket the one-second pause: the panel is still hidden after about
            // 0.85 s and visible after about 1.15 s.
            world.StepSeconds(0.85f, 0.1f);
            EXPECT_FALSE(loadZipUI->activeSelf());
            world.StepSeconds(0.3f, 0.1f);
            EXPECT_TRUE(loadZipUI->activeSelf());
            EXPECT_FALSE(driverObject->activeSelf());
            EXPECT_FALSE(rotate->isPlay);
            EXPECT_FALSE(Prompt());
            EXPECT_EQ(driver->showingPrompt(), CheckUpdate::Prompt::None);
            EXPECT_TRUE(Logged("打开下载Zip界面"));
            EXPECT_FALSE(driver->_catalogHandle.IsValid()) << "the catalog check's handle outlived the hand-over";
        }
        // Catalog operations have to be released in the prompt rows too, not only after a
        // hand-over.
        EXPECT_EQ(Engine::Catalog::OpenOperationCount(), 0);
        Clear();
    }
}

// A step whose result is already there goes on in the same frame: the catalog, read from disk,
// is initialised in the frame the cache folder is emptied; the classification file, read from
// disk once downloaded, gives its keys' size and the size prompt in the frame it is read.
TEST_F(CheckUpdateTest, StepsWhoseResultIsThereGoOnInTheSameFrame) {
    // Puts a file into the cache folder, so the boot has something to delete before it reports the
    // cache as emptied.
    FileBytes::Write(world.PersistentDataPath() / Engine::RemoteCatalogSettings::kCacheFolderName / "catalog.json",
                     "{}");
    Build();
    const char* lines[] = {"delete catalog cache done!", "AssetManager init done", "check catalog begin",
                           "加载_allFilesJsonPath", "downloadsize:"};
    // Maps each line to the frame in which it was first seen.
    std::map<std::string, int> frameOf;
    int frame = 0;
    // RunUntil calls this once after each stepped frame, so the counter follows the frames. A line
    // is entered only at its first sighting, because the capture keeps it and every later frame
    // finds it again.
    auto note = [&] {
        for (const char* line : lines)
            if (!frameOf.count(line) && Logged(line)) frameOf[line] = frame;
        if (Prompt() && !frameOf.count("prompt")) frameOf["prompt"] = frame;
        ++frame;
        return frameOf.count("prompt") > 0;
    };
    ASSERT_TRUE(RunUntil(note));
    // Checked first because operator[] enters 0 for a missing key: two lines that never appeared
    // would otherwise compare as the same frame.
    for (const char* line : lines) ASSERT_TRUE(frameOf.count(line)) << line;
    EXPECT_EQ(frameOf["AssetManager init done"], frameOf["delete catalog cache done!"]);
    EXPECT_EQ(frameOf["check catalog begin"], frameOf["delete catalog cache done!"]);
    EXPECT_EQ(frameOf["downloadsize:"], frameOf["加载_allFilesJsonPath"]);
    EXPECT_EQ(frameOf["prompt"], frameOf["加载_allFilesJsonPath"]);
    EXPECT_EQ(tipText->text(), std::string(CheckUpdate::kTip1) + "1.5MB");
    EXPECT_FALSE(rotate->isPlay) << "the size prompt shows while the watchdog still counts";
}

TEST_F(CheckUpdateTest, FailedCatalogStepsOfferARetryFromTheStart) {
    struct Case {
        const char* name;
        const char* key;
        Tools::FaultRule rule;
        bool unknownKey;
        bool recovers;
    };
    // The first two faults apply once, so the retry gets a good answer. The unknown key sits in
    // the served classification file itself, so the retry fails in the same way and shows the
    // failure prompt again.
    const Case cases[] = {
        {"catalog check", "Res/catalog.hash", {.status = 500, .times = 1}, false, true},
        {"catalog update", "Res/catalog.json", {.status = 500, .times = 1}, false, true},
        {"size query of an unknown key", "", {}, true, false},
    };
    const fs::path cache = world.PersistentDataPath() / Engine::RemoteCatalogSettings::kCacheFolderName;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Configure();
        // Faults outlive Clear, so one that a previous row did not use up would hit this row.
        server->ClearFaults();
        if (*c.key) server->SetFault(c.key, c.rule);
        WriteContent(1048576, 524288, false, c.unknownKey);
        // Something old in a subfolder of the cache, to show that the boot removes the folder's
        // whole content.
        FileBytes::Write(cache / "stale/catalog.json", "{}");
        Build();
        ASSERT_TRUE(RunUntil([&] { return Prompt(); }));
        EXPECT_EQ(tipText->text(), CheckUpdate::kTip3);
        EXPECT_EQ(driver->showingPrompt(), CheckUpdate::Prompt::Failed);
        EXPECT_FALSE(driver->lastFailure().empty());
        EXPECT_FALSE(rotate->isPlay);
        // Still one listener after the failure, so a press starts one retry and not several.
        EXPECT_EQ(sure->onClick.listenerCount(), 1);
        EXPECT_TRUE(Logged("delete catalog cache done!"));
        EXPECT_FALSE(fs::exists(cache / "stale"));

        // Empties the log so that "AssetManager init done" has to be written anew, which shows
        // that the retry starts from the beginning.
        world.Capture().Clear();
        sure->Press();
        EXPECT_FALSE(Prompt());
        EXPECT_EQ(driver->showingPrompt(), CheckUpdate::Prompt::None);
        ASSERT_TRUE(RunUntil([&] { return Prompt(); }));
        EXPECT_TRUE(Logged("AssetManager init done"));
        EXPECT_EQ(tipText->text(), c.recovers ? std::string(CheckUpdate::kTip1) + "1.5MB" : CheckUpdate::kTip3);
        EXPECT_EQ(Engine::Catalog::OpenOperationCount(), 0);
        Clear();
    }
}

TEST_F(CheckUpdateTest, DownloadTextsAndCues) {
    // The scripted progress values and the length of the "action" animation go in; the successive
    // percent texts and the number of cues come out.
    struct Case {
        const char* name;
        std::vector<float> percents;
        float actionSeconds;
        std::vector<std::string> texts;
        int cues;
    };
    // A jump from 0.3 straight to 1 gives no cue, while 0.6 on the way gives the first. In the
    // third row the 5 s animation is still running at completion, so the second cue does not come.
    // 0.999 shows as 99%, not 100%.
    const Case cases[] = {
        {"below one half, then 1", {0.3f, 1.0f}, 0.05f, {"0%", "30%", "100%"}, 0},
        {"both cues", {0.2f, 0.6f, 0.9f, 1.0f}, 0.05f, {"0%", "20%", "60%", "90%", "100%"}, 2},
        {"second cue waits for the first", {0.6f, 1.0f}, 5.0f, {"0%", "60%", "100%"}, 1},
        // The completion shows the whole download, and with it the second cue.
        {"whole percents, rounded down", {0.5f, 0.999f}, 0.05f, {"0%", "50%", "99%", "100%"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Configure();
        const fs::path local = root / "local";
        FileBytes::Write(local / kCommon, "c");
        // A local catalog with scripted progress replaces the server, so the percentages do not
        // depend on the speed of a real transfer.
        Engine::Catalog::InitializeLocal(local);
        Engine::Catalog::SetProgressScript(kCommon, c.percents);
        Build(c.actionSeconds);
        driver->httpForUpdate = {};  // the opening asks nothing
        world.Step(0.1f);
        // The total in MB; at 50% the progress text is therefore "0.5MB/1.0MB".
        driver->totalSize = 1.0f;
        driver->DownloadAsync({kCommon}, {});
        // Read before any further frame, so the first expected text, "0%", is the one the start of
        // the download puts up.
        std::vector<std::string> texts{percentText->text()};
        std::string halfway;
        int actionFrames = 0;
        // At most ten frames, one second of game time, so a download that never finishes ends the
        // loop and fails the comparison below.
        for (int i = 0; i < 10 && !Logged("download finish"); ++i) {
            world.Step(0.1f);
            // Only changes are recorded, so several frames with the same percentage count once.
            if (texts.back() != percentText->text()) texts.push_back(percentText->text());
            if (percentText->text() == "50%") halfway = progressText->text();
            if (skeleton->AnimationName() == "action") ++actionFrames;
        }
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(driver->playCount, c.cues);
        // Only the row that passes through 0.5 fills this text; the other rows have nothing to
        // compare.
        if (!halfway.empty()) {
            EXPECT_EQ(halfway, "0.5MB/1.0MB");
        }
        EXPECT_EQ(actionFrames > 0, c.cues > 0);
        EXPECT_TRUE(effect->activeSelf());
        EXPECT_TRUE(loading->activeSelf());
        EXPECT_TRUE(progress->activeSelf());
        Clear();
    }
}

// The download shows the loading video and starts it; it loops until the pass button hides it.
TEST_F(CheckUpdateTest, LoadingVideoPlaysWithTheDownloadAndLoopsUntilItsPassButtonHidesIt) {
    const fs::path local = root / "local";
    FileBytes::Write(local / kCommon, "c");
    Engine::Catalog::InitializeLocal(local);
    // Five progress values keep the download going over several frames while the video runs.
    Engine::Catalog::SetProgressScript(kCommon, {0.2f, 0.4f, 0.6f, 0.8f, 1.0f});
    Build();
    driver->httpForUpdate = {};
    // At 0.25 s the clip reaches its end several times within the 0.8 s stepped below, so it can
    // still be playing only if it started over.
    player->duration = 0.25f;
    world.Step(0.1f);
    EXPECT_FALSE(player->isPlaying());
    // Called directly, without the version check or the size prompt, so the video's start can only
    // come from the download itself.
    driver->DownloadAsync({kCommon}, {});
    world.StepSeconds(0.8f, 0.1f);
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_TRUE(player->isPlaying()) << "the loading video never started, or ended instead of starting over";
    EXPECT_TRUE(Logged("startedEvent开始事件触发"));
    EXPECT_TRUE(Logged("finishedEvent结束事件触发"));
    passBtn->Press();
    EXPECT_FALSE(loading->activeSelf());
}

TEST_F(CheckUpdateTest, FailedDownloadKeepsNothingAndRetriesFromThePrompt) {
    // The first transfer of the common unit arrives garbled: it must fail its hash check.
    server->SetFault("Res/" + std::string(kCommon), {.wrongBytes = true, .times = 1});
    Build();
    ASSERT_TRUE(RunUntil([&] { return Prompt(); }));
    ASSERT_EQ(tipText->text(), std::string(CheckUpdate::kTip1) + "1.5MB");
    sure->Press();
    // The press hides the size prompt, so the next prompt seen is the one for the failed download.
    ASSERT_TRUE(RunUntil([&] { return Prompt(); }));
    EXPECT_EQ(tipText->text(), CheckUpdate::kTip3);
    EXPECT_TRUE(Logged("download failed! error:"));
    // A unit is stored under the unit folder at its catalog address.
    const fs::path unit = world.PersistentDataPath() / CheckUpdate::kUnitFolderName / kCommon;
    EXPECT_FALSE(fs::exists(unit)) << "a unit with the wrong hash was kept";
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_TRUE(progress->activeSelf());
    EXPECT_EQ(sure->onClick.listenerCount(), 1);
    // The completion event belongs to a finished download; the failed attempt sends none.
    EXPECT_EQ(HotFixCompleteEvents(), 0);

    // The garbling applied to one transfer only, so the second attempt gets the right bytes.
    sure->Press();
    ASSERT_TRUE(RunUntil([&] { return loadZipUI->activeSelf(); }));
    // Compares the whole MiB, so a file cut short or mixed with bytes of the first attempt would
    // fail.
    EXPECT_EQ(FileBytes::Read(unit), std::string(1048576, 'c'));
    EXPECT_EQ(HotFixCompleteEvents(), 1);
    EXPECT_FALSE(driverObject->activeSelf());
    EXPECT_EQ(Engine::Catalog::OpenOperationCount(), 0) << "a download handle was not released";
    EXPECT_FALSE(driver->_catalogHandle.IsValid());
}

TEST_F(CheckUpdateTest, SizePromptAfterTheWatchdogFiredDownloadsInsteadOfQuitting) {
    server->SetFault("Res/catalog.hash", {.delayMs = 1500, .times = 1});
    Build();
    // The watchdog fires after 1 s of game time while the hash reply is held back for 1.5 s. The
    // catalog step goes on behind the time-out prompt and finishes later.
    rotate->waitTime = 1;
    ASSERT_TRUE(RunUntil([&] { return Prompt(); }));
    EXPECT_EQ(tipText->text(), CheckUpdate::kTip4);
    // The prompt is already open, so its visibility says nothing; the changed text shows that the
    // size prompt has replaced the time-out one.
    ASSERT_TRUE(RunUntil([&] { return tipText->text() != CheckUpdate::kTip4; }));
    EXPECT_EQ(tipText->text(), std::string(CheckUpdate::kTip1) + "1.5MB");
    // The time-out prompt's quit action must be gone, or the press below would quit as well as
    // download.
    EXPECT_EQ(sure->onClick.listenerCount(), 1);
    sure->Press();
    EXPECT_FALSE(Engine::Application::isQuitting());
    EXPECT_TRUE(Logged("dowload begin"));
    ASSERT_TRUE(RunUntil([&] { return loadZipUI->activeSelf(); }));
    EXPECT_EQ(HotFixCompleteEvents(), 1);
}

TEST_F(CheckUpdateTest, HandOverReachesTheLaunchSceneWithTheLoadingOverlay) {
    // The language-pack panel carries LoadZip against the demo server's Japanese pack.
    fs::copy(QUARN_DEMO_SERVER_CONTENT, root, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // Comes after the copy, because it replaces the Res folder with this test's own. Both sizes
    // are 0, so the boot hands over without a prompt.
    WriteContent(0, 0);
    // A static counter that other tests in the same process may have raised.
    LoadZip::LaunchLoads = 0;
    Build();
    auto* loadUI = GameObject::Create("LoadUI");
    loadUI->SetActive(false);
    // Added while the panel is inactive, as it is in Build; the driver's hand-over is what
    // activates it.
    auto* zip = loadZipUI->AddComponent<LoadZip>();
    // The base address ends with a slash and the path begins with one, so the last character is
    // cut off to avoid a double slash.
    zip->pathURL = base.substr(0, base.size() - 1) +
                   "/client_api/v1/buckets/lang-Japanese/release_by_badge/latest/entry_by_path/content/?path=";
    zip->LoadUI = loadUI;
    ASSERT_TRUE(RunUntil([&] { return GameObject::Find("/Launch") != nullptr; }));
    EXPECT_EQ(LoadZip::LaunchLoads, 1);
    // Looked up again by name, because the pointer from before the scene load is valid only if the
    // object survived.
    auto* overlay = GameObject::Find("/LoadUI");
    ASSERT_NE(overlay, nullptr) << "the loading overlay did not survive the launch scene's load";
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_TRUE(driverRef.IsNull()) << "the boot scene outlived the launch scene's load";
    EXPECT_TRUE(Logged("打开下载Zip界面"));
    EXPECT_TRUE(Logged("进入登录界面"));
}

// A full disk under a small unit (smaller than any write buffer): the download fails with the
// reason, "download success!" is never said and no empty unit is kept.
TEST_F(CheckUpdateTest, FullDiskFailsTheDownloadInsteadOfKeepingEmptyUnits) {
    // The full device stands behind the ".part" name, so the unit is staged under that name.
    Engine::StagedFile::NamedOnlyForTests named;
    // 100 bytes fit into a write buffer, so the write itself can seem to succeed and the full disk
    // shows only at the flush.
    WriteContent(100, 0);
    const fs::path unit = world.PersistentDataPath() / CheckUpdate::kUnitFolderName / kCommon;
    fs::create_directories(unit.parent_path());
    // The folder has to exist before the link is made; writing the staged unit then runs into the
    // full device.
    fs::create_symlink("/dev/full", unit.string() + ".part");
    Build();
    ASSERT_TRUE(RunUntil([&] { return Prompt(); }));
    // 100 bytes are about 0.0001 MB and show as 0.0MB, yet the prompt appears, because the size in
    // bytes is above zero.
    ASSERT_EQ(tipText->text(), std::string(CheckUpdate::kTip1) + "0.0MB");
    sure->Press();
    // This line marks the end of the download whether it succeeded or failed, so it is the right
    // one to wait for here.
    ASSERT_TRUE(RunUntil([&] { return Logged("download finish"); }));
    EXPECT_TRUE(Logged("no space left"));
    EXPECT_FALSE(Logged("download success!"));
    EXPECT_EQ(tipText->text(), CheckUpdate::kTip3);
    // Neither the unit nor its staged name may remain. symlink_status is used so that a link left
    // behind counts, whatever it points to.
    EXPECT_FALSE(fs::exists(fs::symlink_status(unit)));
    EXPECT_FALSE(fs::exists(fs::symlink_status(unit.string() + ".part")));
    EXPECT_EQ(HotFixCompleteEvents(), 0);
}

}  // namespace
