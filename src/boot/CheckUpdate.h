#pragma once
// CheckUpdate: the boot scene's driver. When it starts it applies the build's release channel
// (BootChannel), shows the client version and asks the channel's version service whether this
// client may run; then it brings the content up to date through the catalog's remote mode and
// hands over to the language-pack panel:
//
//   version request --error or unreadable reply--> next API base, pause (2, 4, 8 .. 30 s), again
//        | allowed                    | forced update: "Tip2", the button opens "url", then quits
//   InitAsync: catalog cache folder emptied, catalog initialised
//   CheckCatalogAsync: catalog check --no update--> hand-over
//        | update: catalogs updated, the classification file downloaded and read
//   CheckDownloadAsync: size of "Common" + the language's keys --0 bytes--> hand-over
//        | size prompt "Tip1" + "1.5MB"; its button starts
//   DownloadAsync: the loading video shown and started (it loops), percent and megabyte texts,
//        two "action" cues --failed--> "Tip3", retry
//        | done: "HotFixComplete" to the attribution component
//   CheckDoneToGameAsync: 1 s later the driver's object goes, LoadZipUI comes (keep LoadZipUI
//   outside the driver's object, or it stays hidden with it).
//
// The prompt's confirm button holds the listener of the prompt showing, never an earlier one's.
// A failed catalog initialisation, check, update or size query shows "Tip3" with a retry that
// starts over at InitAsync. The watchdog (CheckRotate) shows "Tip4" through ShowTip; once it has
// fired the version loop stops asking and the request in flight stops retrying. It is stopped
// when a prompt shows and at the hand-over. Every catalog handle is released once read, a failed
// download's before its retry.
//
// A step whose result is at hand goes on in the same frame: the catalog initialisation, the
// classification file and the size query read local files at once; only the requests to the
// version service and the content server wait for a later frame.
//
// Prompt texts come from HotFixLanguageSwitch::Instance, or the defaults below without one.
// Scene children are found by path under the driver's object when it starts (ResolveChildren).

#include "engine/content/ComponentDeclare.h"
#include "src/base/BaseAction.h"
#include "src/boot/ICheckUpdateTip.h"
#include "src/net/HttpCallBackArgs.h"

#include "engine/content/AsyncOperationHandle.h"
#include "engine/content/RemoteCatalog.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class ISkeletonAnimation;
}
class HttpForUpdate;
class CheckRotate;

class CheckUpdate final : public Engine::Component, public ICheckUpdateTip {
public:
    std::string GameVersion = "0.7.1";
    Engine::Ref<HttpForUpdate> httpForUpdate;
    std::string _catalogPath;
    bool _isInitDone = false;
    bool _isChecking = false;
    Engine::AsyncOperationHandle<Engine::CatalogIdList> _catalogHandle;
    std::vector<std::string> _catalogs;
    int64_t downloadSize = 0;
    float totalSize = 0;  // megabytes
    Engine::CatalogOperationHandle _downloadHandle;
    Engine::Ref<Engine::GameObject> bg;
    Engine::Ref<Engine::GameObject> tip;
    Engine::Ref<Engine::UI::Text> tipText;
    Engine::Ref<Engine::UI::Button> sureBtn;
    Engine::Ref<Engine::Component> spineAnim;  // a skeleton component (ISkeletonAnimation)
    Engine::Ref<Engine::GameObject> actionEffect;
    Engine::Ref<Engine::GameObject> progressContent;
    Engine::Ref<Engine::UI::Text> percentText;
    Engine::Ref<Engine::UI::Text> progressText;
    bool isPlayAnim = false;
    int32_t playCount = 0;
    Engine::Ref<CheckRotate> checkRotate;
    Engine::Ref<Engine::GameObject> loadingAnim;
    Engine::Ref<Engine::UI::Button> passBtn;
    Engine::Ref<Engine::GameObject> LoadZipUI;
    std::string versionParams;
    std::string _allFilesJsonPath = "Assets/Download/AllFilesPath/AllFilesJson.txt";
    Engine::Ref<Engine::UI::Text> versionText;

    using DoneCallBack = Quarn::BaseAction<>;

    // Default prompt texts, used when the boot-text table has no row for the name.
    static constexpr const char* kTip1 = "檢測到新版本,更新資源大小:\n";
    static constexpr const char* kTip2 = "遊戲已有新版本，請點選下方按鈕下載最新用戶端。";
    static constexpr const char* kTip3 = "更新出現錯誤,請重新下載!";
    static constexpr const char* kTip4 = "檢測超時,請重啟遊戲";
    // The scene's on-screen console; its components are switched off for release channels.
    static constexpr const char* kLogViewerName = "LogViewer";
    // Where downloaded content units are kept, under the persistent-data folder.
    static constexpr const char* kUnitFolderName = "ContentUnits";

    // The catalog's remote settings for the channel now applied: the channel's content address
    // + "/" as the base, the cache and unit folders under the persistent-data folder, the packaged
    // content in the data folder.
    static Engine::RemoteCatalogSettings CatalogSettings();

    void startVersionRequest();
    void GetCallBack(std::shared_ptr<HttpCallBackArgs> args);
    Engine::RoutineHandle InitAsync();
    Engine::RoutineHandle CheckCatalogAsync(DoneCallBack onDone = {});
    void LoadAllFilesJson();
    void DownLoadAllFiles(const std::vector<Engine::ResourceLocator>& locators, DoneCallBack onDone);
    Engine::RoutineHandle CheckDownloadAsync(std::vector<std::string> keys, DoneCallBack onDone);
    Engine::RoutineHandle DownloadAsync(std::vector<std::string> keys, DoneCallBack onDone);
    Engine::RoutineHandle CheckDoneToGameAsync();
    void ShowTip() override;
    static std::filesystem::path EmptyDirectory(const std::filesystem::path& path);

    // Version passes that failed so far (each one a request with its own retries).
    int failedVersionPasses() const { return m_FailedPasses; }

    // The prompt on the tip now, for the host; None while the tip is hidden. DownloadSize waits
    // for the player's confirmation; the others end the boot unless the player retries (Failed)
    // or restarts.
    enum class Prompt { None, DownloadSize, ForcedUpdate, Failed, TimedOut };
    Prompt showingPrompt() const;
    // The last failure of the boot's requests and steps: the address and the client's cause for
    // the version service, the catalog's error text for the catalog and download steps. Empty
    // until one fails.
    const std::string& lastFailure() const { return m_LastFailure; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ResolveChildren();
    void ApplyChannel();
    Engine::ISkeletonAnimation* Skeleton() const;
    void ShowPrompt(Prompt prompt, const char* tipName, const char* defaultText);
    void ShowPromptText(Prompt prompt, const std::string& text);
    void FailStep(const std::string& what);
    void ShowLoadingVideo();  // shows loadingAnim and starts its video unless it plays
    void PlayCue();
    void UpdateProgress(float percent);
    bool TimedOut() const;

    Engine::Routine InitRoutine();
    Engine::Routine CheckCatalogRoutine(DoneCallBack onDone);
    Engine::Routine CheckDownloadRoutine(std::vector<std::string> keys, DoneCallBack onDone);
    Engine::Routine DownloadRoutine(std::vector<std::string> keys, DoneCallBack onDone);
    Engine::Routine HandOverRoutine();
    Engine::Routine VersionPause(float seconds);

    std::vector<Engine::ResourceLocator> m_Locators;  // of the last catalog update
    int m_FailedPasses = 0;
    std::string m_VersionUrl;  // of the version request last sent
    std::string m_LastFailure;
    Prompt m_Prompt = Prompt::None;
    int m_CompleteHandler = 0;
    bool m_TimedOut = false;
    bool m_Downloading = false;
    bool m_HandedOver = false;
};
ENGINE_DECLARE_COMPONENT(CheckUpdate);
