// The catalog variant of the language-pack panel: the version from a catalog text, the video
// written into a folder it creates, the "Language" folder emptied and filled from the archive in
// the persistent-data folder, or left alone when the installed pack is current.
#include "src/boot/CheckLanguageZip.h"

#include "engine/content/Catalog.h"
#include "engine/core/GameObject.h"
#include "engine/store/Preferences.h"
#include "src/base/platform/RemoteAddress.h"

#include "tests/support/FileBytes.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <fstream>

namespace fs = std::filesystem;
using Engine::GameObject;

namespace {

// The checks here are fatal ones in a void helper: a failure leaves the helper but not the test
// that called it. The last argument 0 of zip_source_buffer means libzip neither copies nor frees
// the bytes, and the archive is written only by zip_close, so data must stay alive until that call
// returns.
void WriteZip(const fs::path& p, const std::string& name, const std::string& data) {
    int err = 0;
    // Truncating drops whatever archive an earlier case left, so the pack holds exactly one entry
    // each time.
    zip_t* z = zip_open(p.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    ASSERT_GE(zip_file_add(z, name.c_str(), zip_source_buffer(z, data.data(), data.size(), 0), 0), 0);
    ASSERT_EQ(zip_close(z), 0);
}

TEST(CheckLanguageZip, ExtractsWhenNewOrMissingAndLeavesACurrentPack) {
    TestWorld world;
    // Static state that outlives this test, which is why the last lines set it to "Chinese" again.
    GameInfo::RemoteAddress::Language = "Japanese";
    const fs::path content = world.PersistentDataPath().parent_path() / "check-language-content";
    fs::remove_all(content);
    // Version 2.0.0 is the one each row's installed version is held against.
    FileBytes::Write(content / CheckLanguageZip::kVersionAddress, R"({"Version":"2.0.0","ResCount":0,"ResList":[]})");
    // The catalog holds the video as .bytes; the checks below look for the same bytes on disk as
    // TipAnim.mp4.
    FileBytes::Write(content / "Assets/Download/Language/Japanese-Video/TipAnim.bytes", "video");
    Engine::Catalog::InitializeLocal(content);
    const fs::path persistent = world.PersistentDataPath();
    const fs::path language = persistent / "Language";

    struct Case {
        const char* name;
        // The "ResVersion" preference before the panel runs.
        const char* installed;
        bool languageFolder;
        bool extracts;
    };
    const Case cases[] = {
        {"new version, old folder emptied", "1.0.0", true, true},
        {"same version, folder present", "2.0.0", true, false},
        {"same version, folder gone", "2.0.0", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both output folders go first, so a file found afterwards can only come from this case.
        fs::remove_all(language);
        fs::remove_all(persistent / "Japanese-Video");
        // The stale file makes the folder exist and also marks it: it is gone after an extraction
        // and still there when the pack was left alone.
        if (c.languageFolder) FileBytes::Write(language / "stale.txt", "stale");
        WriteZip(persistent / "Japanese-Video.zip", "Japanese-Image/a.txt", "image");
        Engine::Preferences::SetString("ResVersion", c.installed);
        auto* loadUI = GameObject::Create("LoadUI");
        // Starts hidden, so that finding it active later shows that the panel turned it on.
        loadUI->SetActive(false);
        auto* panel = GameObject::Create("Panel");
        panel->AddComponent<CheckLanguageZip>()->LoadUI = loadUI;
        world.StepFrames(6);
        EXPECT_TRUE(loadUI->activeSelf());
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_EQ(fs::exists(language / "Japanese-Image/a.txt"), c.extracts);
        // Expected only in the second row: the first empties the folder (true and not true gives
        // false), the third never had the file.
        EXPECT_EQ(fs::exists(language / "stale.txt"), c.languageFolder && !c.extracts);
        EXPECT_EQ(fs::exists(persistent / "Japanese-Video/TipAnim.mp4"), c.extracts);
        if (c.extracts) {
            EXPECT_EQ(FileBytes::Read(persistent / "Japanese-Video/TipAnim.mp4"), "video");
        }
        EXPECT_EQ(Engine::Preferences::GetString("ResVersion"), "2.0.0");
        Engine::Object::DestroyImmediate(loadUI);
        Engine::Object::DestroyImmediate(panel);
    }
    // A video that cannot be written (a folder stands in its place) is not an installed pack.
    fs::remove_all(persistent / "Japanese-Video");
    // A folder with something in it can neither be opened as a file nor taken away by a plain,
    // non-recursive remove.
    fs::create_directories(persistent / "Japanese-Video/TipAnim.mp4/inside");
    WriteZip(persistent / "Japanese-Video.zip", "Japanese-Image/a.txt", "image");
    Engine::Preferences::SetString("ResVersion", "1.0.0");
    auto* loadUI = GameObject::Create("LoadUI");
    loadUI->SetActive(false);
    auto* panel = GameObject::Create("Panel");
    panel->AddComponent<CheckLanguageZip>()->LoadUI = loadUI;
    world.StepFrames(6);
    EXPECT_TRUE(world.Capture().Contains("TipAnim.mp4 cannot be written"));
    // The old version stays recorded, so the pack still counts as out of date.
    EXPECT_EQ(Engine::Preferences::GetString("ResVersion"), "1.0.0");
    EXPECT_FALSE(loadUI->activeSelf());
    Engine::Object::DestroyImmediate(loadUI);
    Engine::Object::DestroyImmediate(panel);

    // On a full disk the video is told as such and not left behind.
    fs::remove_all(persistent / "Japanese-Video");
    fs::create_directories(persistent / "Japanese-Video");
    // Opening /dev/full works but writing to it reports a full disk. Five bytes fit in a stream's
    // buffer, so the error may show only when the buffer is flushed.
    fs::create_symlink("/dev/full", persistent / "Japanese-Video/TipAnim.mp4");
    // The message looked for below must come from this run.
    world.Capture().Clear();
    loadUI = GameObject::Create("LoadUI");
    loadUI->SetActive(false);
    panel = GameObject::Create("Panel");
    panel->AddComponent<CheckLanguageZip>()->LoadUI = loadUI;
    world.StepFrames(6);
    EXPECT_TRUE(world.Capture().Contains("no space left"));
    // symlink_status looks at the link itself and not at the device behind it.
    EXPECT_FALSE(fs::exists(fs::symlink_status(persistent / "Japanese-Video/TipAnim.mp4")));
    EXPECT_EQ(Engine::Preferences::GetString("ResVersion"), "1.0.0");
    EXPECT_FALSE(loadUI->activeSelf());

    Engine::Catalog::Shutdown();
    GameInfo::RemoteAddress::Language = "Chinese";
    fs::remove_all(content);
}

}  // namespace
