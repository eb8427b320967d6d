/*
 * Builds a launch scene as JSON text, loads it through the scene reader and hands back the entry
 * component that came up. The text is assembled from optional pieces, each bringing its own comma,
 * so that leaving one out still gives valid JSON. Static entry state is cleared before and after
 * each fixture, because it would otherwise leak from one test into the next.
 */
#include "tests/support/EntryFixture.h"

#include "engine/content/Catalog.h"
#include "engine/content/SceneFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "src/entry/GameEntry.h"
#include "src/script/LuaManager.h"

#include <fmt/format.h>

std::string LaunchSceneJson(const LaunchSceneOptions& o) {
    std::string rows;
    // Keys go in unescaped, so they must hold no quotes or backslashes. No rows give an empty
    // list.
    for (const auto& r : o.rows) {
        if (!rows.empty()) rows += ",";
        rows += fmt::format(R"({{"Key":"{}","LowValue":{},"MiddleValue":{},"HighValue":{}}})", r.Key, r.LowValue,
                            r.MiddleValue, r.HighValue);
    }
    std::string settingsComponent =
        o.withSettings ? fmt::format(R"(,{{"type":"ParamsSettings","fields":{{"WebAccountUrl":"http://127.0.0.1:1/",)"
                                     R"("IsTest":false,"GradeParams":[{}]}}}})",
                                     rows)
                       : std::string();
    // The quotes belong to the value, since the other choice is a bare null.
    std::string settingsRef = o.withSettings ? R"("GameEntry:ParamsSettings")" : "null";
    // This piece is inserted as it stands, not used as a format string, so its braces are single
    // where the others are doubled.
    std::string uiRoot = o.withUIRoot
                             ? R"(,"children":[{"name":"UIRoot","components":[{"type":"RectTransform","fields":{)"
                               R"("anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]}}]}])"
                             : std::string();
    return fmt::format(
        R"({{"name":"Scene_Launch","roots":[)"
        R"({{"name":"GameEntry","components":[{{"type":"GameEntry","fields":{{)"
        R"("m_CurrDeviceGrade":{},"m_CurrLanguage":{},"m_ParamsSettings":{},)"
        R"("UIRootCanvas":"UI:Canvas","UIRootCanvasScaler":"UI:CanvasScaler","LockedAssetBundle":[],{})"
        R"("StandardWidth":1080,"StandardHeight":1920,"isTestVersion":true,"timeScale":1}}}}{}]}},)"
        R"({{"name":"UI","components":[{{"type":"RectTransform"}},{{"type":"Canvas"}},)"
        R"({{"type":"CanvasScaler","fields":{{"uiScaleMode":1,"referenceResolution":[1080,1920],)"
        R"("screenMatchMode":0,"matchWidthOrHeight":0}}}}]{}}}]}})",
        o.grade, o.language, settingsRef,
        o.effectParent.empty() ? std::string() : fmt::format(R"("UIEffectParent":"{}",)", o.effectParent),
        settingsComponent, uiRoot);
}

EntryFixture::EntryFixture() : m_World(std::make_unique<TestWorld>()) {
    Quarn::GameEntry::ResetStaticState();
}

// The order matters: the scene goes first, so the managers are disposed while the static state,
// the Lua environment and the content still exist. The world goes last.
EntryFixture::~EntryFixture() {
    Quarn::GameEntry::SetManagerProbe({});  // the test's recorder may be gone already
    TearDownScene();
    Quarn::GameEntry::ResetStaticState();
    Quarn::LuaManager::luaEnv.reset();
    m_Content.reset();
    m_World.reset();
}

Quarn::GameEntry* EntryFixture::Launch(const LaunchSceneOptions& options) {
    // Login runs the script host's `Main`: without content of the test's own, an empty one.
    if (!Engine::Catalog::IsInitialized()) {
        m_Content = std::make_unique<CatalogTestRoot>();
        m_Content->Write("Assets/Download/xLuaScript/Main.bytes", "-- the test launch's entry module\n");
    }
    Engine::Scene* scene =
        Engine::SceneFile::Load(LaunchSceneJson(options), "Scene_Launch", Engine::LoadSceneMode::Single);
    // A scene that fails to load gives null, as does one without an entry component.
    if (!scene) return nullptr;
    // The entry object moves itself to the DontDestroyOnLoad scene at its creation.
    for (auto* s : Engine::SceneManager::AllScenes())
        for (auto* root : s->GetRootGameObjects())
            if (auto* entry = root->GetComponent<Quarn::GameEntry>()) return entry;
    return nullptr;
}

// A test may call this early; the destructor then calls it again.
void EntryFixture::TearDownScene() {
    Engine::Player::Shutdown();
}
