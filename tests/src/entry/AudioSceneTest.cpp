// The audio manager in scenes: created after the entry component whatever the file's order, and
// the demo content's audio scene wired as its components expect.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/content/ContentRoot.h"
#include "engine/content/SceneFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "src/audio/ButtonSound.h"
#include "src/core/EasySaveManager.h"
#include "src/entry/GameEntry.h"
#include "tests/src/audio/AudioFixture.h"
#include "tests/support/EntryFixture.h"

TEST(AudioScene, AnAudioManagerAheadOfTheEntryKeepsTheSavedSettings) {
    // Listed before the entry in the scene file: created after it. Created by code before the
    // scene: it reads the store before the entry initialises it, and still sees every saved key.
    for (const bool inTheFile : {true, false}) {
        SCOPED_TRACE(inTheFile ? "listed first in the file" : "created before the scene");
        EntryFixture fx;
        EasySaveManager::SetIntData("Coins", 7);
        EasySaveManager::SetFloatData("MusicValue", 0.25f);
        EasySaveManager::ResetStaticState();  // a new run: the saved settings are only in storage

        std::string json = LaunchSceneJson({});
        if (inTheFile) {
            const std::string head = R"("roots":[)";
            json.insert(json.find(head) + head.size(), AudioRootJson(2) + ",");
        } else {
            Engine::GameObject::Create("Audio")->AddComponent<Quarn::AudioManager>();
            Engine::Object::DontDestroyOnLoad(Quarn::AudioManager::audioManager.Get());
        }
        Engine::Scene* scene = Engine::SceneFile::Load(json, "Scene_Launch", Engine::LoadSceneMode::Single);
        ASSERT_NE(scene, nullptr);
        if (inTheFile) {
            // The entry component's roots moved to the scene that outlives scene changes when it
            // woke; the audio root, created after it, stays in the launch scene.
            const auto roots = scene->GetRootGameObjects();
            ASSERT_EQ(roots.size(), 1u);
            EXPECT_EQ(roots[0]->name(), "Audio");
            ASSERT_NE(Quarn::GameEntry::Instance.Get(), nullptr);
        }
        auto* audio = Quarn::AudioManager::audioManager.Get();
        ASSERT_NE(audio, nullptr);
        EXPECT_FLOAT_EQ(audio->musicValue, 0.25f);

        EasySaveManager::ResetStaticState();
        EXPECT_EQ(EasySaveManager::GetIntData("Coins", 0), 7);
        for (const char* key : {"Coins", "MusicValue", "Music", "SocketType"})
            EXPECT_NE(
                std::find(EasySaveManager::saveDataNameList.begin(), EasySaveManager::saveDataNameList.end(), key),
                EasySaveManager::saveDataNameList.end())
                << key;
    }
}

TEST(AudioScene, TheDemoAudioSceneWiresEveryPlayer) {
    const char* source = std::getenv("QUARN_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    AudioFixture fx;
    const Engine::ContentRoot root(std::filesystem::path(source) / "content" / "demo");
    ASSERT_NE(Engine::SceneFile::Load(root, "Assets/Download/Scenes/Scene_Audio.scene", Engine::LoadSceneMode::Single),
              nullptr);
    EXPECT_EQ(fx.world.Capture().Count(Engine::LogLevel::Error), 0u)
        << testing::PrintToString(fx.world.Capture().Texts());
    EXPECT_EQ(fx.world.Capture().Count(Engine::LogLevel::Warning), 0u);
    auto* audio = fx.audio();
    ASSERT_NE(audio, nullptr);
    for (int n : {1, 2}) {
        ASSERT_NE(fx.music(n), nullptr);
        ASSERT_NE(fx.music(n)->audioSource.Get(), nullptr);
        EXPECT_TRUE(fx.music(n)->audioSource->loop());
    }
    ASSERT_EQ(audio->soundComponents.size(), 5u);
    for (int i = 0; i < 5; ++i) ASSERT_NE(fx.sound(i)->audioSource.Get(), nullptr) << i;
    auto* button = Engine::GameObject::Find("Buttons/Start");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->GetComponent<Quarn::ButtonSound>(), nullptr);
    EXPECT_EQ(button->GetComponent<Quarn::ButtonSound>()->soundPath, "Assets/Download/Audio/Sound/Click.wav");
}
