/*
 * Exercises a typed key-value store with static state: a cache, the persisted values, and a
 * persisted list of key names that decides what Init loads. A first read writes its default, so
 * later defaults for that key are ignored. The fixture resets the static state before and after
 * each test, and a Restart in the middle of a test drops the memory while the persisted data
 * stays, which shows what was really written.
 */
#include "engine/core/Console.h"
#include "engine/store/SaveGameStore.h"
#include "src/core/EasySaveManager.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

using Strings = std::vector<std::string>;

namespace {
// A fresh process's view of the same persistent-data folder.
void Restart() {
    EasySaveManager::ResetStaticState();
}

// Reads the key list through a store of its own, so the tests see what was persisted and not the
// manager's cache.
Strings StoredRegistry() {
    Engine::SaveGameStore store;
    return store.Load<Strings>("saveDataNameList");
}

struct EasySaveTest : ::testing::Test {
    // As a member, the world exists before the constructor body resets the manager and is still
    // alive when the destructor body resets it again.
    TestWorld world;
    EasySaveTest() { Restart(); }
    ~EasySaveTest() override { Restart(); }
};
}  // namespace

TEST_F(EasySaveTest, FirstReadStoresTheDefaultAndFixesTheValue) {
    EasySaveManager().Init();
    EXPECT_EQ(EasySaveManager::GetIntData("Music", 5), 5);
    EXPECT_EQ(EasySaveManager::GetIntData("Music", 9), 5);
    EXPECT_EQ(StoredRegistry(), (Strings{"Music"}));
    // A stored 0 is a real value and must win over the default 9, and writing a known key must not
    // list it twice.
    EasySaveManager::SetIntData("Music", 0);
    EXPECT_EQ(EasySaveManager::GetIntData("Music", 9), 0);
    EXPECT_EQ(StoredRegistry(), (Strings{"Music"}));
}

TEST_F(EasySaveTest, ValuesSurviveARestart) {
    EasySaveManager().Init();
    EasySaveManager::SetIntData("SocketType", 0);
    EasySaveManager::SetStringData("LoginMode", "2");
    EasySaveManager::SetBoolData("Sound", true);
    EasySaveManager::SetFloatData("MusicValue", 0.5f);
    Engine::SaveObject hero;
    hero.Set("level", 12);
    EasySaveManager::SetOBJData("hero", hero);
    Restart();
    EasySaveManager().Init();
    // These defaults all differ from the stored values, so a value lost in the restart would show
    // up as its default.
    EXPECT_EQ(EasySaveManager::GetIntData("SocketType", 7), 0);
    EXPECT_EQ(EasySaveManager::GetStringData("LoginMode", "0"), "2");
    EXPECT_TRUE(EasySaveManager::GetBoolData("Sound", false));
    EXPECT_EQ(EasySaveManager::GetFloatData("MusicValue", 1.f), 0.5f);
    EXPECT_EQ(EasySaveManager::GetOBJData("hero", {}).Get("level", 0), 12);
    EXPECT_EQ(StoredRegistry(), (Strings{"SocketType", "LoginMode", "Sound", "MusicValue", "hero"}));
}

TEST_F(EasySaveTest, ReadBeforeInitKeepsTheOtherKeysRegistered) {
    EasySaveManager().Init();
    EasySaveManager::SetIntData("SocketType", 0);
    EasySaveManager::SetIntData("Music", 0);
    Restart();
    // The audio manager reads at its creation, before the store's Init.
    EXPECT_EQ(EasySaveManager::GetIntData("Sound", 1), 1);
    EXPECT_EQ(EasySaveManager::GetIntData("Music", 1), 0);
    EasySaveManager().Init();
    // The early read appended Sound to the stored list. Had it written a fresh list instead,
    // SocketType and Music would be missing here and Init would not load them.
    EXPECT_EQ(StoredRegistry(), (Strings{"SocketType", "Music", "Sound"}));
    EXPECT_EQ(EasySaveManager::GetIntData("SocketType", 4), 0);
}

TEST_F(EasySaveTest, DeleteAllDataEmptiesStoreRegistryAndCache) {
    EasySaveManager().Init();
    EasySaveManager::SetIntData("a", 1);
    EasySaveManager::SetIntData("b", 2);
    EasySaveManager::DeleteAllData();
    EXPECT_TRUE(EasySaveManager::cacheData.empty());
    EXPECT_EQ(StoredRegistry(), Strings{});
    Engine::SaveGameStore store;
    EXPECT_FALSE(store.KeyExists("a"));
    // The deleted 1 is gone, so the default 8 is stored and the key is listed again.
    EXPECT_EQ(EasySaveManager::GetIntData("a", 8), 8);
    EXPECT_EQ(StoredRegistry(), (Strings{"a"}));
}

TEST_F(EasySaveTest, StoredRegistryEdgeCases) {
    {
        Engine::SaveGameStore store;
        store.Save("saveDataNameList", Engine::SaveValue(Strings{"x", "x", "gone"}));
        store.Save("x", Engine::SaveValue(int32_t{3}));
        store.Save("unlisted", Engine::SaveValue(int32_t{42}));
    }
    EasySaveManager().Init();
    EXPECT_EQ(EasySaveManager::cacheData.size(), 1u);  // a listed twice, cached once; gone is absent
    EXPECT_EQ(EasySaveManager::GetIntData("x", 0), 3);
    // A registered key missing from storage gets the default and stays listed once.
    EXPECT_EQ(EasySaveManager::GetIntData("gone", 6), 6);
    // A value stored under a key not in the registry is never read: the default overwrites it.
    EXPECT_EQ(EasySaveManager::GetIntData("unlisted", 1), 1);
    auto registry = StoredRegistry();
    EXPECT_EQ(std::count(registry.begin(), registry.end(), "gone"), 1);
    EXPECT_EQ(std::count(registry.begin(), registry.end(), "unlisted"), 1);
}

TEST_F(EasySaveTest, RegistryOfAnotherTypeIsReportedAndReplaced) {
    {
        Engine::SaveGameStore store;
        store.Save("saveDataNameList", Engine::SaveValue(int32_t{5}));
    }
    EasySaveManager().Init();
    // An int where a list of strings is expected is logged as an error, the list starts again
    // empty, and reads go on working.
    EXPECT_GE(world.Capture().Count(Engine::LogLevel::Error), 1u);
    EXPECT_EQ(StoredRegistry(), Strings{});
    EXPECT_EQ(EasySaveManager::GetIntData("k", 2), 2);
}

TEST_F(EasySaveTest, ReadingAsAnotherTypeFails) {
    EasySaveManager().Init();
    EasySaveManager::SetIntData("n", 1);
    // The value is held as an int, so asking for a string throws and does not fall back to the
    // default.
    EXPECT_THROW(EasySaveManager::GetStringData("n", ""), Engine::SaveGameError);
}
