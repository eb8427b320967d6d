#pragma once
// LoadZip: the language-pack panel's road, run when the panel starts (the boot driver activates
// it at its hand-over):
//  1. folder names for the channel's language, saved as the "AudioFolderName", "ImageFolderName"
//     and "VideoFolderName" preferences;
//  2. pathURL + "ResVersion.txt", with a 15 s time-out and three tries (pauses of 2 and 4 s);
//  3. the decision (LanguagePackPlan): complete pack -> hand-over; otherwise
//  4. the archive pathURL + video folder + ".zip", streamed to "<video>.zip.part" in the
//     persistent-data folder with a size cap (MaxArchiveBytes), every write checked (a full disk
//     fails the step with "no space left"), its status and length checked, then renamed;
//     progressBar shows the progress;
//  5. the install (LanguagePackInstall: the archive checked whole, every entry inside the three
//     language folders, then the old pack's listed files removed and the archive extracted);
//     "ResVersion" and the folder names are saved and "LoadLanguageComplete" goes to the
//     attribution component;
//  6. the hand-over (NextStep): "LoadUI" shown and kept across the scene change, the panel
//     hidden, the launch scene loaded through the catalog (replace, priority 100).
// StartDownload before the version file was read is a failing step; while the archive downloads
// it is ignored. A failing step logs and shows the retry prompt (retryTip with the "Tip3" text,
// when the scene has one), whose button runs StartCheck again; the installed pack stays as it was.

#include "engine/content/ComponentDeclare.h"
#include "src/boot/LanguageFolders.h"
#include "src/boot/LanguagePackScope.h"
#include "src/boot/ResVersionFile.h"

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <filesystem>
#include <optional>
#include <string>

class LoadZip final : public Engine::Component {
public:
    std::string pathURL;  // language-pack base, ending in "?path="
    Engine::Ref<Engine::GameObject> selectLanguage;
    Engine::Ref<Engine::GameObject> progressContent;
    Engine::Ref<Engine::UI::Image> progressBar;
    Engine::Ref<Engine::GameObject> LoadUI;
    Engine::Ref<Engine::GameObject> retryTip;
    Engine::Ref<Engine::UI::Text> retryText;
    Engine::Ref<Engine::UI::Button> retryBtn;
    std::string version = "0.0.0";
    std::string localFilePath;
    std::string audioFolderName = "Audio";
    std::string imageFolderName = "Image";
    std::string videoFolderName = "Video";

    static constexpr float kVersionTimeoutSeconds = 15;
    static constexpr int kVersionTries = 3;
    static inline int64_t MaxArchiveBytes = 512ll * 1024 * 1024;
    static constexpr const char* kRetryTip = "更新出現錯誤,請重新下載!";

    void StartCheck();
    void StartDownload();
    // The line of the last failing step (what failed and the client's cause); empty until one
    // fails. For the host: the player sees the retry prompt.
    const std::string& lastFailure() const { return m_LastFailure; }
    void NextStep();

    // Launch-scene loads started by NextStep (for tests and the demo).
    static inline int LaunchLoads = 0;

protected:
    void Start() override;

private:
    Engine::Routine CheckVersion();
    Engine::Routine Download();
    void Fail(const std::string& line);
    void Install(const std::filesystem::path& archive);
    Quarn::LanguagePackScope Scope() const;

    std::optional<Quarn::ResVersionFile> m_Pack;
    bool m_Running = false;
    Engine::RoutineHandle m_Download;
    std::string m_LastFailure;
};
ENGINE_DECLARE_COMPONENT(LoadZip);
