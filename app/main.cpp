// quarn_host: runs a content set under the frame clock.
//
//   quarn_host [--content DIR] [--content-server URL] [--launch [--scene ADDRESS]] [--frames N]
//              [--seconds S] [--data DIR] [--strict]
//
// The content root defaults to the demo content built beside the executable. By default the host
// opens the boot scene with the catalog in remote mode (the channel's content address, the
// content root as the packaged fallback): the boot checks the version, updates the catalog,
// downloads what changed, installs the language pack and hands over to the launch scene. With
// --launch it loads the launch scene at once from the local catalog. The launch scene's entry
// component builds the managers and runs the procedures; the host runs frames from the wall clock
// until the scripts quit, the frame count or the duration is reached (in boot mode also a few
// seconds after the launch scene is up), then destroys the scenes so every manager is disposed,
// and exits with one of the codes of app/ExitCodes.h: an entry component whose start failed, and
// in boot mode a boot that ended at a prompt it cannot go past, end the run at once; with --strict a run
// that logged any script error and would exit 0 exits with kExitScriptErrors.

#include "app/AnimDemo.h"
#include "app/AudioDemo.h"
#include "app/BattleDemo.h"
#include "app/BootDemo.h"
#include "app/ChannelRebase.h"
#include "app/EffectsDemo.h"
#include "app/ExitCodes.h"
#include "app/HostOptions.h"
#include "app/HostReport.h"
#include "app/HostScreen.h"
#include "app/ListDemo.h"
#include "app/NetDemo.h"
#include "app/NumbersDemo.h"
#include "app/ScriptDemo.h"
#include "app/ScriptErrorExit.h"
#include "app/TouchDemo.h"
#include "engine/content/Catalog.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "src/base/platform/RemoteAddress.h"
#include "src/boot/CheckUpdate.h"
#include "src/data/LocalizationManager.h"
#include "src/entry/GameEntry.h"
#include "src/entry/ProcedureManager.h"
#include "src/resources/PoolManager.h"
#include "src/ui/QuarnUIManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

// The texts of the current language under the given keys, as the data-table manager loaded them.
void ShowTexts(const std::vector<int>& keys) {
    const auto& localization = Quarn::GameEntry::Localization;
    for (int key : keys) {
        if (!localization) break;
        try {
            auto text = localization->GetString(key, 7);  // 7 fills a "{0}" in the text
            Host::Report("text {}: {}", key, text ? *text : std::string("(none)"));
        } catch (const std::exception& e) {
            Host::ReportError("text {}: {}", key, e.what());
        }
    }
}

// The templates labelled "Prefab" in the catalog, spawned once from the pools.
void SpawnDemoTemplates() {
    if (!Quarn::GameEntry::Pool) return;
    for (const auto& address : Engine::Catalog::ResolveKeys({"Prefab"}))
        Quarn::GameEntry::Pool->GameObjectSpawn(
            address, Quarn::BaseAction<Engine::Transform*>::From([address](Engine::Transform* instance) {
                Engine::Console::Log("quarn_host: spawned {} from {}", instance->name(), address);
            }),
            nullptr);
}

// The exit code of an entry component whose start failed, with its reason in the report; 0 when
// it came up (or there is none yet).
int StartFailureCode() {
    if (!Quarn::GameEntry::StartFailed()) return Host::kExitOk;
    Host::ReportError("the entry component's start failed: {}", Quarn::GameEntry::StartFailure());
    return Host::kExitStartFailed;
}

// Boot mode: the boot scene through the remote catalog, its hand-over to the launch scene, then
// the demo drivers. See app/ExitCodes.h for what it returns.
int RunBoot(const Host::Options& options) {
    // The same settings the boot driver initialises the catalog with once it has emptied the cache.
    const Engine::RemoteCatalogSettings settings = CheckUpdate::CatalogSettings();
    Engine::Catalog::InitializeRemote(settings);
    Engine::Console::Log("quarn_host: boot scene {}, content from {}", options.bootScene, settings.baseUrl);
    auto boot = Engine::Catalog::LoadSceneAsync(options.bootScene, Engine::LoadSceneMode::Single);
    boot.WaitForCompletion();
    if (boot.Status() != Engine::AsyncOperationStatus::Succeeded) {
        Host::ReportError("cannot load the boot scene {}: {}", options.bootScene, boot.ErrorText());
        Engine::Player::Shutdown();
        Engine::Catalog::Shutdown();
        return Host::kExitNotRun;
    }
    if (!options.contentServer.empty()) BootDemo::RebaseLanguagePacks(options.contentServer);
    // No manager sets the frame rate before the launch scene; the boot runs at the device's 60.
    if (Engine::Time::targetFrameRate() <= 0) Engine::Time::SetTargetFrameRate(60);
    const bool net = options.gameServerPort > 0;
    BootDemo::Start(
        [net, port = options.gameServerPort] {
            StartAudioDemo();
            ScriptDemo::Start();
            TouchDemo::Start();
            AnimDemo::Start();
            EffectsDemo::Start();
            ListDemo::Start();
            NumbersDemo::Start();
            BattleDemo::Start();
            if (net) NetDemo::Start(static_cast<uint16_t>(port));
            SpawnDemoTemplates();
        },
        /*lingerSeconds*/ 4.0);
    const int frames = Engine::Player::RunRealtime(options.frames, options.seconds);
    Host::Report("quarn_host: ran {} frames", frames);
    Host::Report("quarn_host: {}", Host::DescribeScreen());
    int code = StartFailureCode();
    const bool launched = BootDemo::LaunchSeen() && code == Host::kExitOk;
    if (code == Host::kExitOk && !BootDemo::StopReason().empty()) code = Host::kExitBootStopped;
    if (code == Host::kExitOk && !launched) {
        Host::ReportError("the boot did not reach the launch scene in {} frames", frames);
        code = Host::kExitNotRun;
    }
    if (launched && net) NetDemo::Stop();
    if (launched) ShowTexts(options.textKeys);
    if (const auto& ui = Quarn::GameEntry::UI)
        for (const auto& line : ui->DescribeOpenForms()) Host::Report("open form {}", line);
    Engine::Player::Shutdown();
    Engine::Catalog::Shutdown();
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    Host::Options options;
    if (int rc = Host::Parse(argc, argv, options)) return rc < 0 ? Host::kExitOk : rc;

    std::error_code ec;
    if (!std::filesystem::is_directory(options.content, ec)) {
        Host::ReportError("content root {} is not a folder", options.content.string());
        return Host::kExitNotRun;
    }
    std::filesystem::create_directories(options.data, ec);
    if (ec) {
        Host::ReportError("cannot create {}: {}", options.data.string(), ec.message());
        return Host::kExitNotRun;
    }
    Engine::Application::SetDataPath(std::filesystem::absolute(options.content).string());
    Engine::Application::SetPersistentDataPath(std::filesystem::absolute(options.data).string());

    if (!options.language.empty()) GameInfo::RemoteAddress::Language = options.language;
    if (options.debugLog) GameInfo::RemoteAddress::DebugLog = true;
    Engine::Console::SetEchoLevel(options.logLevel);
    Host::ApplyScreen(options);
    if (!options.contentServer.empty()) {
        Host::RebaseChannelTable(options.contentServer);
        Engine::Console::Log("quarn_host: the channel table points at {}", options.contentServer);
    }
    if (options.mode == Host::Options::Mode::Boot) return Host::ScriptErrorExit(options, RunBoot(options));

    // Without the boot scene in front, the launch scene and its content come through the catalog
    // of the local root.
    Engine::Catalog::InitializeLocal(std::filesystem::absolute(options.content));
    Engine::Console::Log("quarn_host: the catalog lists {} assets", Engine::Catalog::EntryCount());
    auto launch = Engine::Catalog::LoadSceneAsync(options.scene, Engine::LoadSceneMode::Single);
    launch.WaitForCompletion();
    if (launch.Status() != Engine::AsyncOperationStatus::Succeeded) {
        Host::ReportError("cannot load the launch scene {}: {}", options.scene, launch.ErrorText());
        Engine::Player::Shutdown();
        return Host::kExitNotRun;
    }
    if (int code = StartFailureCode()) {
        Engine::Player::Shutdown();
        Engine::Catalog::Shutdown();
        return code;
    }
    // The entry component enters the procedures as the last step of bringing up its managers.
    if (!Quarn::GameEntry::Procedure || !Quarn::GameEntry::Procedure->CurrProcedure()) {
        Host::ReportError("the entry component of {} did not come up", options.scene);
        Engine::Player::Shutdown();
        Engine::Catalog::Shutdown();
        return Host::kExitNotRun;
    }
    StartAudioDemo();
    ScriptDemo::Start();
    TouchDemo::Start();
    AnimDemo::Start();
    EffectsDemo::Start();
    ListDemo::Start();
    NumbersDemo::Start();
    BattleDemo::Start();
    if (options.gameServerPort > 0) NetDemo::Start(static_cast<uint16_t>(options.gameServerPort));
    SpawnDemoTemplates();
    const int frames = Engine::Player::RunRealtime(options.frames, options.seconds);
    Host::Report("quarn_host: ran {} frames", frames);
    Host::Report("quarn_host: {}", Host::DescribeScreen());
    if (options.gameServerPort > 0) NetDemo::Stop();
    ShowTexts(options.textKeys);
    if (const auto& ui = Quarn::GameEntry::UI)
        for (const auto& line : ui->DescribeOpenForms()) Host::Report("open form {}", line);
    Engine::Player::Shutdown();
    Engine::Catalog::Shutdown();
    return Host::ScriptErrorExit(options, Host::kExitOk);
}
