/*
 * Makes sure the language pack on the device matches the version file in the catalog before the
 * launch scene loads. Start runs CheckUpdate, which goes straight to NextStep when the saved
 * version is equal and the Language folder exists, and otherwise to DoDecompressFunc. That one
 * writes the video, empties the folder, installs the pack and calls NextStep only on success. The
 * steps run in load callbacks and share the version, path and folder name fields, so CheckUpdate
 * has to fill them first.
 */
#include "src/boot/CheckLanguageZip.h"

#include "engine/content/Catalog.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/FileWriter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/store/Preferences.h"
#include "src/base/platform/GameUtil.h"
#include "src/base/platform/RemoteAddress.h"
#include "src/boot/BootDirectory.h"
#include "src/boot/LanguageFolders.h"
#include "src/boot/LanguagePackInstall.h"
#include "src/boot/ResVersionFile.h"

#include <chrono>
#include <ctime>

ENGINE_COMPONENT(CheckLanguageZip, ENGINE_FIELD(version), ENGINE_FIELD(localFilePath), ENGINE_FIELD(audioFolderName),
                 ENGINE_FIELD(imageFolderName), ENGINE_FIELD(videoFolderName), ENGINE_FIELD(LoadUI));

namespace fs = std::filesystem;

namespace {

// The video's handle goes 5 s of real time after the load started, whatever happened.
Engine::Routine ReleaseLater(Engine::AsyncOperationHandle<Engine::TextAsset> handle) {
    // Real time, so a paused or slowed game clock does not delay the release.
    co_await Engine::WaitForSecondsRealtime{5.0f};
    if (handle.IsValid()) Engine::Catalog::Release(handle);
}

// Year down to second as 14 digits, used as a suffix for a folder that is moved aside.
std::string LocalTimeStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    localtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &tm);
    return text;
}

}  // namespace

// Some languages share a video: "ChineseJapanese" gets the Chinese one. An unlisted language gives
// an empty address.
std::string CheckLanguageZip::VideoAddress(std::string_view language) {
    if (language == "Chinese" || language == "ChineseJapanese")
        return "Assets/Download/Language/Chinese-Video/Chinese-Video.bytes";
    if (language == "TraditionalChinese" || language == "TraditionalJapanese")
        return "Assets/Download/Language/TraditionalChinese-Video/TraditionalChinese-Video.bytes";
    if (language == "Japanese") return "Assets/Download/Language/Japanese-Video/TipAnim.bytes";
    return {};
}

void CheckLanguageZip::Start() {
    CheckUpdate();
}

void CheckLanguageZip::CheckUpdate() {
    localFilePath = Engine::Application::persistentDataPath();
    auto handle = Engine::Catalog::LoadAssetAsync<Engine::TextAsset>(kVersionAddress);
    // The load may outlast the component, so the callback holds a Ref and tests it before use.
    Engine::Ref<CheckLanguageZip> self(this);
    handle.Completed([self](const Engine::AsyncOperationHandle<Engine::TextAsset>& done) {
        auto h = done;
        auto asset = h.Result();
        std::optional<Quarn::ResVersionFile> pack;
        if (asset) pack = Quarn::ResVersionFile::Parse(asset->text());
        // Comes after the parsing, which needs the asset's text, and before the test of self, so
        // the handle is released even when the component is gone.
        Engine::Catalog::Release(h);
        if (!self) return;
        if (!pack) {
            Engine::Console::Error("language pack: {} is not readable: {}", kVersionAddress, h.ErrorText());
            return;
        }
        self->version = pack->Version;
        const std::string installed = Engine::Preferences::GetString("ResVersion", "0.0.0");
        Engine::Console::Log("最新资源版本：{} 本地资源版本：{}", self->version, installed);
        std::error_code ec;
        // Any difference counts, not just a newer version: 1.2.0 installed against 1.1.0 in the
        // catalog also unpacks.
        if (self->version != installed) {
            Engine::Console::Log("需要解压");
            self->DoDecompressFunc();
        } else if (fs::is_directory(fs::path(self->localFilePath) / "Language", ec)) {
            Engine::Console::Log("不需要解压");
            self->NextStep();
        } else {
            Engine::Console::Log("资源被删除了，需要解压");
            self->DoDecompressFunc();
        }
    });
}

void CheckLanguageZip::DoDecompressFunc() {
    const std::string language = GameInfo::RemoteAddress::Language;
    const auto folders =
        Quarn::LanguageFolders::ForLanguage(language, {audioFolderName, imageFolderName, videoFolderName});
    // Stored in the fields because the callback below builds its paths from them and saves them to
    // the preferences.
    audioFolderName = folders.Audio;
    imageFolderName = folders.Image;
    videoFolderName = folders.Video;
    auto handle = Engine::Catalog::LoadAssetAsync<Engine::TextAsset>(VideoAddress(language));
    // Started without an owner, so the release does not hang on this component, which NextStep
    // switches off.
    Engine::StartRoutine(nullptr, ReleaseLater(handle));
    Engine::Ref<CheckLanguageZip> self(this);
    handle.Completed([self](const Engine::AsyncOperationHandle<Engine::TextAsset>& done) {
        if (!self) return;
        auto video = done.Result();
        if (!video) {
            Engine::Console::Error("language pack: the video could not be loaded: {}", done.ErrorText());
            return;
        }
        const fs::path root = self->localFilePath;
        const fs::path mp4 = root / self->videoFolderName / "TipAnim.mp4";
        std::error_code ec;
        fs::create_directories(mp4.parent_path(), ec);
        Engine::FileWriter out;
        // Stops at the first step that fails; a failing Close counts as a failed write too.
        if (!out.Open(mp4) || !out.Write(video->bytes()) || !out.Close()) {
            // Removes a half-written file. symlink_status looks at the entry itself, so a link is
            // removed and not its target, and a folder of that name is left alone.
            if (!fs::is_directory(fs::symlink_status(mp4, ec))) fs::remove(mp4, ec);
            Engine::Console::Error("language pack: {} cannot be written: {}; the pack is not installed", mp4.string(),
                                   out.Error());
            return;
        }
        const fs::path language = root / "Language";
        if (fs::exists(language, ec)) {
            try {
                Quarn::BootDirectory::EmptyDirectory(language);
                Engine::Console::Log("delete catalog cache done!");
            } catch (const std::exception& e) {
                Engine::Console::Error("{}", e.what());
                // A folder that cannot be emptied is renamed out of the way, so that the pack goes
                // into a new one.
                fs::rename(language, root / ("Language" + LocalTimeStamp()), ec);
            }
        }
        fs::create_directories(language, ec);
        Quarn::ResVersionFile pack;
        pack.Version = self->version;
        const int result = Quarn::LanguagePackInstall::Install(root / (self->videoFolderName + ".zip"), pack, language,
                                                               Quarn::LanguagePackScope::WholeFolder());
        // Only 1 goes on. With any other result no preference is written and the launch scene is
        // not loaded.
        if (result != 1) return;
        Engine::Preferences::SetString("ResVersion", self->version);
        Engine::Console::Log("保存最新的版本号：{}", self->version);
        Engine::Preferences::SetString("AudioFolderName", self->audioFolderName);
        Engine::Preferences::SetString("ImageFolderName", self->imageFolderName);
        Engine::Preferences::SetString("VideoFolderName", self->videoFolderName);
        self->NextStep();
    });
}

void CheckLanguageZip::NextStep() {
    Engine::Console::Log("进入登录界面");
    if (LoadUI) {
        LoadUI->SetActive(true);
        // Loading in Single mode unloads the current scene, and LoadUI has to stay visible across
        // that change.
        Engine::Object::DontDestroyOnLoad(LoadUI.Get());
    }
    gameObject()->SetActive(false);
    Engine::Catalog::LoadSceneAsync(GameUtil::GetScenesPath("Scene_Launch"), Engine::LoadSceneMode::Single, true, 100);
}
