/*
 * Runs the panel as two routines that follow one another. StartCheck starts CheckVersion, which
 * fills m_Pack and lets the plan choose between NextStep and StartDownload; Download then writes,
 * renames and passes the archive to Install, which ends in NextStep. A failing step ends in Fail,
 * which clears m_Running so that the retry button can start over. m_Pack must be filled before
 * StartDownload, because Install dereferences it.
 */
#include "src/boot/LoadZip.h"

#include "engine/content/Catalog.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/FileWriter.h"
#include "engine/core/GameObject.h"
#include "engine/net/HttpClient.h"
#include "engine/store/Preferences.h"
#include "src/base/platform/GameUtil.h"
#include "src/base/platform/RemoteAddress.h"
#include "src/boot/LanguagePackInstall.h"
#include "src/boot/LanguagePackPlan.h"
#include "src/net/FlyerSDK.h"

#include <utility>

ENGINE_COMPONENT(LoadZip, ENGINE_FIELD(pathURL), ENGINE_FIELD(selectLanguage), ENGINE_FIELD(progressContent),
                 ENGINE_FIELD(progressBar), ENGINE_FIELD(LoadUI), ENGINE_FIELD(retryTip), ENGINE_FIELD(retryText),
                 ENGINE_FIELD(retryBtn), ENGINE_FIELD(version), ENGINE_FIELD(localFilePath),
                 ENGINE_FIELD(audioFolderName), ENGINE_FIELD(imageFolderName), ENGINE_FIELD(videoFolderName));

namespace fs = std::filesystem;

namespace {

void SaveFolders(const LoadZip& z) {
    Engine::Preferences::SetString("AudioFolderName", z.audioFolderName);
    Engine::Preferences::SetString("ImageFolderName", z.imageFolderName);
    Engine::Preferences::SetString("VideoFolderName", z.videoFolderName);
}

void SetActive(const Engine::Ref<Engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// A transfer owned by a routine: released when the routine ends, also when it is stopped (the
// panel destroyed) with the transfer still running. The partial file goes with it unless the
// routine got to deal with it (part cleared).
struct OwnedTransfer {
    std::shared_ptr<Engine::HttpRequest> request;
    fs::path part;
    // Lets go of the transfer now (once).
    void Release() {
        // The exchange empties request first, so the destructor's call after an explicit Release
        // does nothing.
        if (auto r = std::exchange(request, nullptr)) r->Release();
    }
    ~OwnedTransfer() {
        Release();
        std::error_code ec;
        if (!part.empty()) fs::remove(part, ec);
    }
};

}  // namespace

void LoadZip::Start() {
    audioFolderName = "Japanese-Audio";
    imageFolderName = "Japanese-Image";
    videoFolderName = "Japanese-Video";
    localFilePath = Engine::Application::persistentDataPath();
    StartCheck();
}

void LoadZip::StartCheck() {
    // One run at a time: the flag stays set from here until Fail or the hand-over clears it.
    if (m_Running) return;
    SetActive(retryTip, false);
    const auto folders = Quarn::LanguageFolders::ForLanguage(GameInfo::RemoteAddress::Language,
                                                             {audioFolderName, imageFolderName, videoFolderName});
    audioFolderName = folders.Audio;
    imageFolderName = folders.Image;
    videoFolderName = folders.Video;
    SaveFolders(*this);
    m_Running = true;
    Engine::StartRoutine(this, CheckVersion());
}

// Common end of a failing step. Without a retryTip the failure is only logged and kept in
// m_LastFailure.
void LoadZip::Fail(const std::string& line) {
    Engine::Console::Error("{}", line);
    m_LastFailure = line;
    m_Running = false;
    if (!retryTip) return;
    retryTip->SetActive(true);
    if (retryText) retryText->SetText(kRetryTip);
    if (retryBtn) {
        // Cleared first, so a second failure replaces the listener instead of adding another.
        retryBtn->onClick.RemoveAllListeners();
        // The button may outlive this component, so the listener holds a Ref and tests it.
        Engine::Ref<LoadZip> self(this);
        retryBtn->onClick.AddListener([self] {
            if (self) self->StartCheck();
        });
    }
}

Engine::Routine LoadZip::CheckVersion() {
    std::string error;
    for (int attempt = 1; attempt <= kVersionTries; ++attempt) {
        // The pause stands before a repeat, so none follows the last try: attempt 2 waits 1 << 1 =
        // 2 seconds, attempt 3 waits 1 << 2 = 4.
        if (attempt > 1) co_await Engine::WaitForSeconds{static_cast<float>(1 << (attempt - 1))};
        Engine::HttpRequestOptions o;
        o.url = pathURL + "ResVersion.txt";
        o.totalTimeoutMs = static_cast<long>(kVersionTimeoutSeconds * 1000);
        o.maxResponseBytes = 1024 * 1024;
        // The empty part path means there is no file to delete. Being local to the loop body, the
        // transfer is released on each continue, before the next pause.
        OwnedTransfer owned{Engine::HttpClient::Send(std::move(o), nullptr), {}};
        auto request = owned.request;
        auto done = [request] { return request->IsDone(); };
        co_await Engine::WaitUntil(done);
        if (!request->Succeeded()) {
            error = request->Error();
            Engine::Console::Log("Get请求失败，错误码：{}", error);
            continue;
        }
        // The text is read before the transfer is released; an unreadable one uses up a try like a
        // failed request.
        m_Pack = Quarn::ResVersionFile::Parse(request->Text());
        owned.Release();
        if (!m_Pack) {
            error = "ResVersion.txt is not readable";
            continue;
        }
        // Drops the message of an earlier try, which would otherwise turn this success into a
        // failure after the loop.
        error.clear();
        break;
    }
    if (!error.empty()) co_return Fail("language pack: the version file failed: " + error);

    Engine::Console::Log("最新资源版本：{}", m_Pack->Version);
    version = m_Pack->Version;
    // The plan logs the server's and the installed version.
    const std::string installed = Engine::Preferences::GetString("ResVersion", "0.0.0");
    const auto plan = Quarn::LanguagePackPlan::Decide(*m_Pack, installed, localFilePath, Scope());
    if (!plan.NeedsDownload) {
        m_Running = false;
        NextStep();
        co_return;
    }
    StartDownload();
}

void LoadZip::StartDownload() {
    // Calls from outside can arrive during a download; a second routine would write to the same
    // part file.
    if (m_Download.IsValid() && !m_Download.IsDone()) {
        Engine::Console::Log("language pack: the archive is on its way; the second start is ignored");
        return;
    }
    if (!m_Pack) return Fail("language pack: the archive is asked for before the version file was read");
    m_Running = true;
    SetActive(selectLanguage, false);
    SetActive(progressContent, true);
    m_Download = Engine::StartRoutine(this, Download());
}

Engine::Routine LoadZip::Download() {
    const fs::path archive = fs::path(localFilePath) / (videoFolderName + ".zip");
    fs::path part = archive;
    part += ".part";
    // Shared with the onChunk callback, so the writer lives as long as either the routine or the
    // request needs it.
    auto out = std::make_shared<Engine::FileWriter>();
    if (!out->Open(part)) co_return Fail("language pack: cannot write " + part.string() + ": " + out->Error());
    Engine::HttpRequestOptions o;
    o.url = pathURL + videoFolderName + ".zip";
    o.maxResponseBytes = MaxArchiveBytes;
    o.onChunk = [out](std::span<const uint8_t> chunk) { return out->Write(chunk); };
    Engine::Console::Log("资源包开始下载");
    // From here on, stopping the routine releases the request and deletes the part file.
    OwnedTransfer owned{Engine::HttpClient::Send(std::move(o), nullptr), part};
    auto request = owned.request;
    while (!request->IsDone()) {
        if (progressBar) progressBar->SetFillAmount(request->Progress());
        co_await Engine::NextFrame{};
    }
    // A write that failed stops the transfer, so it is the reason the request failed.
    out->Close();
    // Stays empty on success. A negative ExpectedBytes skips the length test; with 1000 expected
    // and 900 received the archive is refused even though the request succeeded.
    std::string why;
    if (out->Failed())
        why = "cannot write " + part.string() + ": " + out->Error();
    else if (!request->Succeeded())
        why = request->Error();
    else if (request->ExpectedBytes() >= 0 && request->ReceivedBytes() != request->ExpectedBytes())
        why = "the archive arrived incomplete";
    owned.Release();
    std::error_code ec;
    if (why.empty()) {
        // The archive's final name appears only after a complete transfer, and an older file of
        // that name is replaced.
        fs::rename(part, archive, ec);
        if (ec) why = "cannot place the archive: " + ec.message();
    }
    // The routine has settled the part file itself by now: it was renamed, or the branch below
    // deletes it.
    owned.part.clear();
    if (!why.empty()) {
        fs::remove(part, ec);
        co_return Fail("language pack: the archive download failed: " + why);
    }
    if (progressBar) progressBar->SetFillAmount(1);
    Engine::Console::Log("资源包下载完成:{}", videoFolderName);
    Install(archive);
}

Quarn::LanguagePackScope LoadZip::Scope() const {
    return Quarn::LanguagePackScope::Folders({audioFolderName, imageFolderName, videoFolderName});
}

void LoadZip::Install(const fs::path& archive) {
    const int result = Quarn::LanguagePackInstall::Install(archive, *m_Pack, localFilePath, Scope());
    if (result != 1) {
        std::error_code ec;
        fs::remove(archive, ec);
        return Fail("language pack: the archive could not be installed");
    }
    // Saved only after a successful install, so a failed one leaves the old version recorded and
    // the next check asks for the archive again.
    Engine::Preferences::SetString("ResVersion", version);
    Engine::Console::Log("保存最新的版本号：{}", version);
    SaveFolders(*this);
    if (!FlyerSDK::SendEventToScene("LoadLanguageComplete", "", ""))
        Engine::Console::Log("language pack: no attribution component; \"LoadLanguageComplete\" not sent");
    m_Running = false;
    NextStep();
}

void LoadZip::NextStep() {
    // The saved name wins; the current one is just the default when the preference is absent.
    videoFolderName = Engine::Preferences::GetString("VideoFolderName", videoFolderName);
    Engine::Console::Log("进入登录界面");
    if (LoadUI) {
        LoadUI->SetActive(true);
        // The scene load below is Single and replaces the current scene, which would take LoadUI
        // with it.
        Engine::Object::DontDestroyOnLoad(LoadUI.Get());
    }
    gameObject()->SetActive(false);
    ++LaunchLoads;
    Engine::Catalog::LoadSceneAsync(GameUtil::GetScenesPath("Scene_Launch"), Engine::LoadSceneMode::Single, true, 100);
}
