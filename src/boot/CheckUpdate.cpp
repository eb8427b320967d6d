/*
 * Runs the boot as a chain in which each step starts the next: the version reply starts the
 * catalog initialisation, that starts the catalog check, and the check leads through the
 * classification file to the size query, the download and the hand-over. The steps share their
 * state through the component's fields, chiefly the two kept catalog handles, m_Locators, the
 * sizes and the flags that stop a step from running twice. Callbacks that run later hold an
 * Engine::Ref and look the object up again before using it. One tip panel and one confirm button
 * serve every prompt, so a listener has to be added after the prompt is shown, because showing it
 * clears the button.
 */
#include "src/boot/CheckUpdate.h"

#include "src/base/platform/RemoteAddress.h"
#include "src/boot/BootChannel.h"
#include "src/boot/BootDirectory.h"
#include "src/boot/BootProgressText.h"
#include "src/boot/ChangePlayBack.h"
#include "src/boot/CheckRotate.h"
#include "src/boot/HotFixLanguageSwitch.h"
#include "src/boot/HttpForUpdate.h"
#include "src/boot/VersionReply.h"
#include "src/net/FlyerSDK.h"
#include "src/resources/AddressableManager.h"
#include "src/resources/Classification.h"

#include "engine/content/Catalog.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/skeleton/ISkeletonAnimation.h"

// httpForUpdate, checkRotate and LoadZipUI are listed because no method here assigns them; the
// children that ResolveChildren finds by path are left out.
ENGINE_COMPONENT(CheckUpdate, ENGINE_FIELD(GameVersion), ENGINE_FIELD(httpForUpdate), ENGINE_FIELD(checkRotate),
                 ENGINE_FIELD(LoadZipUI));

namespace fs = std::filesystem;
using GameInfo::RemoteAddress;

namespace {

// A path that does not exist gives an empty reference instead of a failure, which is why callers
// test Get() before each use.
template <class T>
Engine::Ref<T> ChildComponent(Engine::Transform* root, std::string_view path) {
    auto* t = root->Find(path);
    return t ? Engine::Ref<T>(t->gameObject()->GetComponent<T>()) : Engine::Ref<T>{};
}

Engine::Ref<Engine::GameObject> Child(Engine::Transform* root, std::string_view path) {
    auto* t = root->Find(path);
    return t ? Engine::Ref<Engine::GameObject>(t->gameObject()) : Engine::Ref<Engine::GameObject>{};
}

// Does nothing when the reference yields no object, so optional children can be passed in
// unchecked.
void SetActive(const Engine::Ref<Engine::GameObject>& go, bool on) {
    if (auto* g = go.Get()) g->SetActive(on);
}

template <class H>
void ReleaseIfValid(H& handle) {
    if (handle.IsValid()) Engine::Catalog::Release(handle);
}

}  // namespace

// Reads RemoteAddressStr at the moment of the call, so the channel must have been applied before.
// InitRoutine keeps to this: it runs after a version reply, and Start applies the channel before
// it sends the first request.
Engine::RemoteCatalogSettings CheckUpdate::CatalogSettings() {
    Engine::RemoteCatalogSettings s;
    s.baseUrl = RemoteAddress::RemoteAddressStr + "/";
    const fs::path persistent = Engine::Application::persistentDataPath();
    // This is the folder InitRoutine empties at each start. The units lie in a folder of their
    // own, so content downloaded earlier outlives that and the size query counts only what is
    // lacking.
    s.cacheFolder = persistent / Engine::RemoteCatalogSettings::kCacheFolderName;
    s.unitFolder = persistent / kUnitFolderName;
    s.packagedRoot = Engine::Application::dataPath();
    return s;
}

// The order matters: ResolveChildren comes first because Skeleton(), loadingAnim, passBtn and
// versionText are empty until it has run, and the version request comes last because it needs the
// channel and versionParams.
void CheckUpdate::Start() {
    Engine::Console::SetEnabled(RemoteAddress::DebugLog);
    ResolveChildren();

    if (auto* skel = Skeleton()) {
        Engine::Ref<CheckUpdate> self(this);
        // PlayCue plays "action" once without looping; its end brings back the looped "idle" and
        // clears isPlayAnim, which UpdateProgress passes to DownloadCues. The name test ignores
        // the completion of any other animation, so a finished turn of "idle" does not restart it.
        m_CompleteHandler = skel->animationState().AddComplete([self](Engine::TrackEntry&) {
            auto* me = self.Get();
            auto* s = me ? me->Skeleton() : nullptr;
            if (!s || s->AnimationName() != "action") return;
            s->animationState().SetAnimation(0, "idle", true);
            s->SetTimeScale(1);
            me->isPlayAnim = false;
        });
    }
    if (auto* anim = loadingAnim.Get()) {
        if (auto* video = anim->GetComponentInChildren<ChangePlayBack>(true)) {
            Engine::Ref<Engine::GameObject> holder = loadingAnim;
            // The end event captures the holder and searches for the video again each time, so it
            // keeps no raw pointer to a component that may be gone by then.
            video->AddEndEvent(Quarn::BaseAction<>::From([holder] {
                if (auto* h = holder.Get())
                    if (auto* v = h->GetComponentInChildren<ChangePlayBack>(true)) v->Play();
            }));
        }
    }
    // Hides the video and nothing else: the download routine does not look at loadingAnim again
    // after its start, so the download goes on. A retry shows the video once more.
    if (auto* pass = passBtn.Get()) {
        Engine::Ref<Engine::GameObject> holder = loadingAnim;
        pass->onClick.AddListener([holder] { SetActive(holder, false); });
    }
    // A long download passes without touches, during which the device could otherwise go to sleep.
    Engine::Screen::SetSleepTimeout(Engine::Screen::kNeverSleep);
    ApplyChannel();
    // Has to follow ApplyChannel, which sets the GameChannel read here.
    versionParams = Quarn::BootChannel::VersionParams(RemoteAddress::GameChannel, GameVersion);
    // Counting starts before the first request and waitT is never reset, so all version passes
    // share one allowance. With the default waitTime of 40, the pauses of 2, 4, 8 and 16 s after
    // four failed passes already use 30 s of it, and the requests themselves come on top.
    if (auto* rotate = checkRotate.Get()) rotate->Play();
    startVersionRequest();
}

void CheckUpdate::OnDestroy() {
    // The id stays 0 when Start found no skeleton, and there is then no handler to remove.
    if (m_CompleteHandler)
        if (auto* skel = Skeleton()) skel->animationState().RemoveComplete(m_CompleteHandler);
    // A boot that ends early can leave the two handles kept in fields unreleased, so they are let
    // go here.
    ReleaseIfValid(_catalogHandle);
    ReleaseIfValid(_downloadHandle);
}

void CheckUpdate::ResolveChildren() {
    Engine::Transform* root = transform();
    bg = Child(root, "BG");
    tip = Child(root, "Tip");
    tipText = ChildComponent<Engine::UI::Text>(root, "Tip/TipText");
    sureBtn = ChildComponent<Engine::UI::Button>(root, "Tip/SureBtn");
    // The skeleton is known only by its interface, so every component under BG is tried with a
    // cast and the first match is taken. Without BG or a match the reference stays empty and the
    // boot runs without cues.
    spineAnim = {};
    if (auto* b = bg.Get())
        for (auto* c : b->GetComponentsInChildren<Engine::Component>(true))
            if (dynamic_cast<Engine::ISkeletonAnimation*>(c)) {
                spineAnim = Engine::Ref<Engine::Component>(c);
                break;
            }
    actionEffect = Child(root, "BG/jiazaijiemian_zhakai");
    progressContent = Child(root, "ProgressContent");
    percentText = ChildComponent<Engine::UI::Text>(root, "ProgressContent/ProgressPercent");
    progressText = ChildComponent<Engine::UI::Text>(root, "ProgressContent/Progress");
    loadingAnim = Child(root, "LoadingAnim");
    passBtn = ChildComponent<Engine::UI::Button>(root, "LoadingAnim/PassBtn/btn");
    versionText = ChildComponent<Engine::UI::Text>(root, "VersionText");
}

void CheckUpdate::ApplyChannel() {
    const auto channel = Quarn::BootChannel::ForData(RemoteAddress::Data);
    RemoteAddress::ChangeGameChannel(channel.Channel);
    if (channel.DisableLogViewer) {
        // Switches off the viewer's components one by one and leaves the object itself active. The
        // transform is in the same list and is skipped.
        if (auto* viewer = Engine::GameObject::Find(kLogViewerName))
            for (auto& c : viewer->components())
                if (c.get() != viewer->transform()) c->SetEnabled(false);
    }
    // Without a prefix the label keeps the text it had. With a prefix "V", for example, and
    // GameVersion "0.7.1" it shows "V0.7.1".
    if (channel.VersionPrefix)
        if (auto* text = versionText.Get()) text->SetText(*channel.VersionPrefix + GameVersion);
}

// dynamic_cast passes a null pointer through, so an empty spineAnim gives null here and callers
// need only the one test.
Engine::ISkeletonAnimation* CheckUpdate::Skeleton() const {
    return dynamic_cast<Engine::ISkeletonAnimation*>(spineAnim.Get());
}

// Either sign is enough: m_TimedOut is set by ShowTip, whoever calls it, and fired() is the
// watchdog's own mark. The version loop therefore also ends when no checkRotate is set but ShowTip
// was called.
bool CheckUpdate::TimedOut() const {
    if (m_TimedOut) return true;
    auto* rotate = checkRotate.Get();
    return rotate && rotate->fired();
}

// ---- version service ------------------------------------------------------------------------

void CheckUpdate::startVersionRequest() {
    // The version loop ends here. VersionPause is not cancelled when time runs out, so the test
    // has to be made after each pause, just before a new request would go out.
    if (TimedOut()) {
        Engine::Console::Log("boot: the watchdog has fired; the version service is not asked again");
        return;
    }
    auto* http = httpForUpdate.Get();
    if (!http) {
        Engine::Console::Error("boot: no HttpForUpdate is set; the version request is not sent");
        return;
    }
    // Built anew for each pass because GetCallBack moves on to the next API base in between.
    // m_VersionUrl keeps the address for the failure text.
    const std::string url = RemoteAddress::GetVersionPath() + versionParams;
    m_VersionUrl = url;
    Engine::Console::Log("versionURL:" + url);
    Engine::Ref<CheckUpdate> self(this);
    http->SendData(url, HttpSendDataCallBack::From([self](std::shared_ptr<HttpCallBackArgs> args) {
                       if (auto* me = self.Get()) me->GetCallBack(std::move(args));
                   }),
                   false, false, nullptr);
}

Engine::Routine CheckUpdate::VersionPause(float seconds) {
    co_await Engine::WaitForSeconds{seconds};
    startVersionRequest();
}

// args->Value holds the reply's text on success and the cause on an error. A null args, an error
// and a reply that does not parse all leave reply empty and so take the same retry path.
void CheckUpdate::GetCallBack(std::shared_ptr<HttpCallBackArgs> args) {
    std::optional<Quarn::VersionReply> reply;
    if (args && !args->HasError) {
        Engine::Console::Error(args->Value);
        reply = Quarn::VersionReply::Parse(args->Value);
        if (!reply) {
            m_LastFailure = m_VersionUrl + ": the reply is not a JSON object";
            Engine::Console::Error("boot: the version reply is not a JSON object; asking the next API base");
        }
    } else {
        m_LastFailure = m_VersionUrl + ": " + (args ? args->Value : std::string("no reply"));
        Engine::Console::Error("boot: the version request failed: {}; asking the next API base", m_LastFailure);
    }
    if (!reply) {
        // Raised before the pause is worked out, so the first failure passes 1 and waits 2 s, the
        // second passes 2 and waits 4 s. The next base is chosen before the pause, and the request
        // after it then uses that base.
        ++m_FailedPasses;
        RemoteAddress::SetNextDomain();
        StartRoutine(VersionPause(Quarn::VersionRetryPause(m_FailedPasses)));
        return;
    }
    Engine::Console::Error(reply->version);
    if (reply->AllowsRun(GameVersion)) {
        InitAsync();
        return;
    }
    // A watchdog left running could later put the time-out prompt over this one and replace the
    // button's listener.
    if (auto* rotate = checkRotate.Get()) rotate->Stop();
    // Copied because reply ends with this call, while the listener runs at a later press.
    const std::string url = reply->url;
    ShowPrompt(Prompt::ForcedUpdate, "Tip2", kTip2);
    if (auto* button = sureBtn.Get())
        button->onClick.AddListener([url] {
            // The address comes from the server's reply, so only a web address is passed on to the
            // system. With any other the button just quits.
            if (Engine::Application::IsWebUrl(url))
                Engine::Application::OpenURL(url);
            else
                Engine::Console::Error("boot: the update address '{}' is not an http or https address; not opened",
                                       url);
            Engine::Application::Quit();
        });
}

// ---- prompts --------------------------------------------------------------------------------

CheckUpdate::Prompt CheckUpdate::showingPrompt() const {
    // m_Prompt is not reset when the tip is hidden; during a download it still says DownloadSize.
    // Visibility therefore decides, and an inactive parent counts as hidden too.
    auto* shown = tip.Get();
    return shown && shown->activeInHierarchy() ? m_Prompt : Prompt::None;
}

void CheckUpdate::ShowPromptText(Prompt prompt, const std::string& text) {
    m_Prompt = prompt;
    SetActive(bg, true);
    SetActive(tip, true);
    if (auto* t = tipText.Get()) t->SetText(text);
    // The button is shared, so old listeners would pile up: after a failed download one press
    // would run both the size prompt's listener and the retry's.
    if (auto* button = sureBtn.Get()) button->onClick.RemoveAllListeners();
}

void CheckUpdate::ShowPrompt(Prompt prompt, const char* tipName, const char* defaultText) {
    ShowPromptText(prompt, HotFixLanguageSwitch::TipOrDefault(tipName, defaultText));
}

void CheckUpdate::ShowTip() {
    m_TimedOut = true;
    // The only way on is to quit: the version request in flight asks no more.
    if (auto* http = httpForUpdate.Get()) http->StopRetries();
    ShowPrompt(Prompt::TimedOut, "Tip4", kTip4);
    if (auto* button = sureBtn.Get()) button->onClick.AddListener([] { Engine::Application::Quit(); });
}

// The cause goes to the console and to lastFailure(), while the player sees only the general
// "Tip3" text. The watchdog stops first so that it cannot replace the prompt while the player
// decides.
void CheckUpdate::FailStep(const std::string& what) {
    Engine::Console::Error("boot: {}", what);
    m_LastFailure = what;
    if (auto* rotate = checkRotate.Get()) rotate->Stop();
    ShowPrompt(Prompt::Failed, "Tip3", kTip3);
    Engine::Ref<CheckUpdate> self(this);
    if (auto* button = sureBtn.Get())
        button->onClick.AddListener([self] {
            auto* me = self.Get();
            if (!me) return;
            SetActive(me->tip, false);
            // CheckCatalogRoutine returns at once while this flag is set, so the retry would stop
            // after the initialisation if it were not cleared.
            me->_isChecking = false;
            // A failed update or size query leaves the earlier check's handle valid. Released
            // here, it makes the next check ask again instead of reading the old answer.
            ReleaseIfValid(me->_catalogHandle);
            me->InitAsync();
        });
}

// ---- catalog --------------------------------------------------------------------------------

fs::path CheckUpdate::EmptyDirectory(const fs::path& path) {
    return Quarn::BootDirectory::EmptyDirectory(path);
}

Engine::RoutineHandle CheckUpdate::InitAsync() {
    return StartRoutine(InitRoutine());
}

Engine::Routine CheckUpdate::InitRoutine() {
    _catalogPath = Engine::Application::persistentDataPath() + "/" + Engine::RemoteCatalogSettings::kCacheFolderName;
    std::error_code ec;
    // With an error code exists() does not throw, and an error counts as "not there". A failure to
    // empty the folder is only logged, and the boot goes on with what is left in it.
    if (fs::exists(_catalogPath, ec)) {
        try {
            EmptyDirectory(_catalogPath);
            Engine::Console::Log("delete catalog cache done!");
        } catch (const std::exception& e) {
            Engine::Console::Error("{}", e.what());
        }
    }
    // On a retry FailStep has stopped the watchdog, so it is started again here; waitT goes on
    // from its old value.
    if (auto* rotate = checkRotate.Get()) rotate->Play();
    auto init = Engine::Catalog::InitializeAsync(CatalogSettings());
    // The catalog is read from disk: the initialisation is done at once, and the boot goes on in
    // this frame (its completion callbacks still run in the next frame's dispatch).
    init.WaitForCompletion();
    if (!init.IsDone()) {
        auto done = Engine::WaitFor(init);
        co_await done;
    }
    // Status and error text are copied out first because the handle cannot be read once it is
    // released.
    const bool ok = init.Status() == Engine::AsyncOperationStatus::Succeeded;
    const std::string error = init.ErrorText();
    ReleaseIfValid(init);
    // FailStep returns void, so co_return runs it and then ends the routine; nothing below is
    // reached.
    if (!ok) co_return FailStep("the content catalog could not be initialised: " + error);
    _isInitDone = true;
    Engine::Console::Log("AssetManager init done");
    CheckCatalogAsync();
}

Engine::RoutineHandle CheckUpdate::CheckCatalogAsync(DoneCallBack onDone) {
    return StartRoutine(CheckCatalogRoutine(std::move(onDone)));
}

Engine::Routine CheckUpdate::CheckCatalogRoutine(DoneCallBack onDone) {
    // Keeps a second check from running beside the first. In this code only FailStep's retry
    // clears the flag, so a call after a successful check does nothing either.
    if (_isChecking) co_return;
    Engine::Console::Log("check catalog begin");
    _isChecking = true;

    if (!_catalogHandle.IsValid()) _catalogHandle = Engine::Catalog::CheckForCatalogUpdates(false);
    auto checked = Engine::WaitFor(_catalogHandle);
    co_await checked;
    if (_catalogHandle.Status() != Engine::AsyncOperationStatus::Succeeded) {
        const std::string error = _catalogHandle.ErrorText();
        ReleaseIfValid(_catalogHandle);
        co_return FailStep("the catalog check failed: " + error);
    }
    // A null result is taken as an empty list, that is, as no update. The boot then hands over
    // without reading the classification file or asking for a download size.
    const auto ids = _catalogHandle.Result();
    _catalogs = ids ? ids->ids : std::vector<std::string>{};
    Engine::Console::Log("catalogs:{}", _catalogs.size());
    if (_catalogs.empty()) {
        ReleaseIfValid(_catalogHandle);
        CheckDoneToGameAsync();
        co_return;
    }

    Engine::Console::Log("Updatecatalogs begin");
    auto update = Engine::Catalog::UpdateCatalogs(_catalogs, false);
    auto updated = Engine::WaitFor(update);
    co_await updated;
    if (update.Status() != Engine::AsyncOperationStatus::Succeeded) {
        const std::string error = update.ErrorText();
        ReleaseIfValid(update);
        co_return FailStep("the catalog update failed: " + error);
    }
    // Copied into the field before the release, since the keys are needed later if the
    // classification table cannot be had.
    m_Locators = update.Result() ? update.Result()->locators : std::vector<Engine::ResourceLocator>{};
    ReleaseIfValid(update);

    Engine::Ref<CheckUpdate> self(this);
    // The classification file is read at once, so the size prompt may show inside this callback:
    // the watchdog stops first, as it would before a later frame's prompt.
    auto loaded = Quarn::BaseAction<>::From([self] {
        auto* me = self.Get();
        if (!me) return;
        if (auto* rotate = me->checkRotate.Get()) rotate->Stop();
        me->LoadAllFilesJson();
    });
    // The fallback: with no classification to choose by, it sends all keys of the updated catalogs
    // to the size query, not just those for "Common" and the language.
    auto missing = Quarn::BaseAction<>::From([self, onDone] {
        auto* me = self.Get();
        if (!me) return;
        if (auto* rotate = me->checkRotate.Get()) rotate->Stop();
        me->DownLoadAllFiles(me->m_Locators, onDone);
    });
    // The boot goes on from the two callbacks, not from this routine, which only waits for the
    // fetch and stops the watchdog whether or not a callback has already done so.
    auto fetch = Quarn::AddressableManager::DownloadDependenciesAsync({_allFilesJsonPath}, nullptr, std::move(loaded),
                                                                      std::move(missing));
    if (!fetch.IsDone()) {
        auto fetched = Engine::WaitFor(fetch);
        co_await fetched;
    }
    if (auto* rotate = checkRotate.Get()) rotate->Stop();
}

void CheckUpdate::LoadAllFilesJson() {
    // A local file (placed by the download just finished, or shipped): read at once rather than
    // a frame later.
    auto handle = Engine::Catalog::LoadAssetAsync<Engine::TextAsset>(_allFilesJsonPath);
    auto asset = handle.WaitForCompletion();
    // Stays null when the file does not load and also when its text gives no table, so the one
    // test below sends both cases to the catalogs' keys.
    std::shared_ptr<Quarn::Classification::Table> table;
    if (asset) {
        Engine::Console::Error("加载_allFilesJsonPath");
        table = Quarn::Classification::ParseTable(asset->text(), handle.Address());
    } else {
        Engine::Console::Error("boot: the classification file could not be loaded: {}", handle.ErrorText());
    }
    ReleaseIfValid(handle);
    if (!table) {
        Engine::Console::Error("boot: no classification table; the updated catalogs' keys are used instead");
        DownLoadAllFiles(m_Locators, {});
        return;
    }
    // Stored before GetAllKeys is called, which is handed only the two names and not the table.
    Quarn::AddressableManager::AllFilesJson = std::move(table);
    auto keys = Quarn::AddressableManager::GetAllKeys("Common", RemoteAddress::Language);
    Engine::Console::Error("{}", keys.size());
    CheckDownloadAsync(std::move(keys), {});
}

// Joins the locators' key lists in order without removing duplicates: lists of 3 and 2 keys give 5
// entries even if one key is in both.
void CheckUpdate::DownLoadAllFiles(const std::vector<Engine::ResourceLocator>& locators, DoneCallBack onDone) {
    std::vector<std::string> keys;
    for (const auto& locator : locators) keys.insert(keys.end(), locator.keys.begin(), locator.keys.end());
    Engine::Console::Log("check download begin :{}", keys.size());
    CheckDownloadAsync(std::move(keys), std::move(onDone));
}

// ---- download -------------------------------------------------------------------------------

Engine::RoutineHandle CheckUpdate::CheckDownloadAsync(std::vector<std::string> keys, DoneCallBack onDone) {
    return StartRoutine(CheckDownloadRoutine(std::move(keys), std::move(onDone)));
}

Engine::Routine CheckUpdate::CheckDownloadRoutine(std::vector<std::string> keys, DoneCallBack onDone) {
    auto query = Engine::Catalog::GetDownloadSizeAsync(keys);
    // The size is what the unit folder lacks: known at once, so the prompt or the hand-over
    // comes in this frame.
    query.WaitForCompletion();
    if (!query.IsDone()) {
        auto done = Engine::WaitFor(query);
        co_await done;
    }
    const bool ok = query.Status() == Engine::AsyncOperationStatus::Succeeded;
    const std::string error = query.ErrorText();
    const int64_t size = query.DownloadSize();
    ReleaseIfValid(query);
    if (!ok) co_return FailStep("the download size query failed: " + error);
    downloadSize = size;
    Engine::Console::Log("downloadsize:{}", downloadSize);
    // Nothing is missing, so no prompt is shown. The catalog handle is still held on this path and
    // is released at the hand-over.
    if (downloadSize < 1) {
        CheckDoneToGameAsync();
        co_return;
    }
    // Must be set before the download starts, because UpdateProgress computes the megabyte text
    // from it.
    totalSize = Quarn::BootProgressText::TotalMegabytes(downloadSize);
    ShowPromptText(Prompt::DownloadSize,
                   Quarn::BootProgressText::SizePrompt(HotFixLanguageSwitch::TipOrDefault("Tip1", kTip1), totalSize));
    Engine::Ref<CheckUpdate> self(this);
    // The routine ends here and the download waits for the press. The listener holds its own copy
    // of the keys because the routine's are gone by then.
    if (auto* button = sureBtn.Get())
        button->onClick.AddListener([self, keys, onDone] {
            if (auto* me = self.Get()) me->DownloadAsync(keys, onDone);
        });
}

Engine::RoutineHandle CheckUpdate::DownloadAsync(std::vector<std::string> keys, DoneCallBack onDone) {
    // A second press gets an empty handle and starts nothing. DownloadRoutine clears the flag
    // before it shows the failure prompt, so a retry is let through.
    if (m_Downloading) {
        Engine::Console::Log("boot: a download is running; the press is ignored");
        return {};
    }
    return StartRoutine(DownloadRoutine(std::move(keys), std::move(onDone)));
}

void CheckUpdate::ShowLoadingVideo() {
    auto* anim = loadingAnim.Get();
    if (!anim) return;
    anim->SetActive(true);
    // Its end callback replays it; the first play is the driver's.
    if (auto* video = anim->GetComponentInChildren<ChangePlayBack>(true)) {
        // On a retry the video may still be playing from the attempt before; it is started only if
        // its player is missing or idle, so a running one does not jump back to the beginning.
        auto* player = video->mp.Get();
        if (!player || !player->isPlaying()) video->Play();
    }
}

void CheckUpdate::PlayCue() {
    if (auto* skel = Skeleton()) {
        skel->animationState().SetAnimation(0, "action", false);
        skel->SetTimeScale(1);
    }
    // Activating an object that is already active changes nothing, so it is switched off first to
    // make the effect start over for the second cue.
    if (auto* effect = actionEffect.Get()) {
        effect->SetActive(false);
        effect->SetActive(true);
    }
}

// percent is a fraction, with 1.0f for the whole download. The cue state is worked on in a local
// copy, and the fields are written back only when Step reports that a cue is due.
void CheckUpdate::UpdateProgress(float percent) {
    if (auto* t = percentText.Get()) t->SetText(Quarn::BootProgressText::PercentText(percent));
    if (auto* t = progressText.Get()) t->SetText(Quarn::BootProgressText::ProgressText(percent, totalSize));
    Quarn::DownloadCues cues{playCount, isPlayAnim};
    if (!cues.Step(percent)) return;
    playCount = cues.playCount;
    isPlayAnim = cues.isPlayAnim;
    PlayCue();
}

Engine::Routine CheckUpdate::DownloadRoutine(std::vector<std::string> keys, DoneCallBack onDone) {
    m_Downloading = true;
    Engine::Console::Log("dowload begin");
    ShowLoadingVideo();
    SetActive(progressContent, true);
    SetActive(tip, false);
    // A failed download's handle goes before its retry takes the slot.
    ReleaseIfValid(_downloadHandle);
    _downloadHandle = Engine::Catalog::DownloadDependenciesAsync(keys, Engine::MergeMode::Union, false);
    // Refreshes the texts once per frame. The status is tested as well, so a failure ends the loop
    // even if the handle does not yet report itself done.
    while (!_downloadHandle.IsDone()) {
        if (_downloadHandle.Status() == Engine::AsyncOperationStatus::Failed) break;
        UpdateProgress(_downloadHandle.GetDownloadStatus().Percent());
        co_await Engine::NextFrame{};
    }
    Engine::Console::Log("download finish");
    m_Downloading = false;
    if (_downloadHandle.Status() == Engine::AsyncOperationStatus::Succeeded) {
        // The loop stops at the frame the handle is done, before it shows the whole download.
        UpdateProgress(1.0f);
        Engine::Console::Log("download success!");
        ReleaseIfValid(_catalogHandle);
        ReleaseIfValid(_downloadHandle);
        // The event's result is only logged, so a missing attribution component does not hold up
        // the boot.
        if (!FlyerSDK::SendEventToScene("HotFixComplete", "", ""))
            Engine::Console::Log("boot: no attribution component; \"HotFixComplete\" not sent");
        CheckDoneToGameAsync();
        co_return;
    }
    // The failed handle is kept while its error text is read; the next attempt or OnDestroy
    // releases it.
    Engine::Console::Error("download failed! error:{}", _downloadHandle.ErrorText());
    m_LastFailure = "the download failed: " + _downloadHandle.ErrorText();
    ShowPrompt(Prompt::Failed, "Tip3", kTip3);
    // Unlike FailStep's retry, this one goes straight back to the download with the same keys: the
    // catalogs are already up to date and the size is already confirmed.
    Engine::Ref<CheckUpdate> self(this);
    if (auto* button = sureBtn.Get())
        button->onClick.AddListener([self, keys, onDone] {
            if (auto* me = self.Get()) me->DownloadAsync(keys, onDone);
        });
}

// ---- hand-over ------------------------------------------------------------------------------

Engine::RoutineHandle CheckUpdate::CheckDoneToGameAsync() {
    return StartRoutine(HandOverRoutine());
}

Engine::Routine CheckUpdate::HandOverRoutine() {
    co_await Engine::WaitForSeconds{1};
    // Tested after the wait, because two hand-overs started within the same second would both get
    // this far; the first sets the flag and the second ends here.
    if (m_HandedOver) co_return;
    m_HandedOver = true;
    Engine::Console::Log("打开下载Zip界面");
    // When there was no update, the watchdog has been counting until now, as nothing on that path
    // stopped it.
    if (auto* rotate = checkRotate.Get()) rotate->Stop();
    ReleaseIfValid(_catalogHandle);
    // No co_await follows, so the panel is activated in the same step in which the driver's object
    // goes inactive.
    gameObject()->SetActive(false);
    if (auto* panel = LoadZipUI.Get())
        panel->SetActive(true);
    else
        Engine::Console::Error("boot: no language-pack panel (LoadZipUI) to hand over to");
}
