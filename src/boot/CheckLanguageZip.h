#pragma once
// CheckLanguageZip: the catalog variant of the language-pack panel. It reads the pack version
// from the catalog text "Assets/Download/Language/ResVersion.txt"; when it differs from the
// "ResVersion" preference, or the "Language" folder of the persistent-data folder is gone, it
// writes the language's video (a catalog ".bytes" asset) to "<video folder>/TipAnim.mp4",
// empties the "Language" folder (renaming it with the local time when emptying fails) and
// extracts "<video folder>.zip", already in the persistent-data folder, into it. Then, or when
// nothing had to be done, it hands over to the launch scene as LoadZip does. A video that cannot
// be written or an archive that does not install is a console error: nothing is saved and there
// is no hand-over.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"

#include <string>

class CheckLanguageZip final : public Engine::Component {
public:
    std::string version = "0.0.0";
    std::string localFilePath;
    std::string audioFolderName = "Audio";
    std::string imageFolderName = "Image";
    std::string videoFolderName = "Video";
    Engine::Ref<Engine::GameObject> LoadUI;

    static constexpr const char* kVersionAddress = "Assets/Download/Language/ResVersion.txt";
    // The catalog address of the language's video ("" for a language outside the table).
    static std::string VideoAddress(std::string_view language);

    void CheckUpdate();
    void DoDecompressFunc();
    void NextStep();

protected:
    void Start() override;
};
ENGINE_DECLARE_COMPONENT(CheckLanguageZip);
