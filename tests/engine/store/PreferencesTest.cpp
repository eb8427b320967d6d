/*
 * Drives the static Preferences store with sets, reads and deletes, checking what is kept, when a
 * default is given and which file is used. The store is process-wide state shared by the cases, so
 * the fixture closes it around each one and points the application's data path at its own TestDir.
 * Close is also how a case imitates a restart: the next call opens the file again, so what it
 * reads came from disk.
 */
#include "engine/store/Preferences.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "tests/engine/store/StoreTestDir.h"

using Engine::Preferences;
using StoreTest::TestDir;

namespace {

// Every case starts with the store closed and following a fresh persistent-data folder.
class PreferencesTest : public ::testing::Test {
protected:
    // dir is a member, so its folder exists before this body runs. Closing first drops a store
    // that may still be open on another folder.
    PreferencesTest() {
        Preferences::Close();
        Engine::Application::SetPersistentDataPath(dir.Path().string());
    }
    // Runs before dir is destroyed, so the store lets go of its file while the folder still
    // exists.
    ~PreferencesTest() override { Preferences::Close(); }
    TestDir dir;
};

}  // namespace

TEST_F(PreferencesTest, ValuesRoundTripAndSurviveARestart) {
    Preferences::SetString("ResVersion", "1.2.10");
    Preferences::SetString("AudioFolderName", "Japanese-Audio");
    Preferences::SetString("empty", "");
    Preferences::SetInt("n", -7);
    Preferences::SetFloat("half", 0.5f);
    // 0.5 has an exact binary form and 0.1 has not; the exact comparison further down fails if
    // saving rounds it.
    Preferences::SetFloat("tenth", 0.1f);
    Preferences::Save();
    EXPECT_EQ(Preferences::FilePath(), dir.Path() / "Preferences.db");

    Preferences::Close();  // as a new run of the app
    EXPECT_EQ(Preferences::GetString("ResVersion", "0.0.0"), "1.2.10");
    EXPECT_EQ(Preferences::GetString("AudioFolderName"), "Japanese-Audio");
    EXPECT_EQ(Preferences::GetString("empty", "dflt"), "");  // stored empty is not missing
    EXPECT_TRUE(Preferences::HasKey("empty"));
    EXPECT_EQ(Preferences::GetInt("n"), -7);
    EXPECT_EQ(Preferences::GetFloat("half"), 0.5f);
    EXPECT_EQ(Preferences::GetFloat("tenth"), 0.1f);
}

TEST_F(PreferencesTest, MissingKeysAndOtherTypesGiveTheDefault) {
    EXPECT_EQ(Preferences::GetString("ResVersion", "0.0.0"), "0.0.0");
    EXPECT_EQ(Preferences::GetString("ResVersion"), "");
    EXPECT_EQ(Preferences::GetInt("x", 3), 3);
    EXPECT_FALSE(Preferences::HasKey("ResVersion"));  // a default read stores nothing

    Preferences::SetInt("k", 5);
    // The int 5 under this key is not turned into "5" or 5.0: a read of another type gives its own
    // default.
    EXPECT_EQ(Preferences::GetString("k", "d"), "d");
    EXPECT_EQ(Preferences::GetFloat("k", 1.5f), 1.5f);
    Preferences::SetString("k", "five");  // a set replaces value and type
    EXPECT_EQ(Preferences::GetInt("k", -1), -1);
    EXPECT_EQ(Preferences::GetString("k"), "five");
}

TEST_F(PreferencesTest, DeleteKeyAndDeleteAll) {
    const std::string bundle = "assets/ui/main.bundle";  // a resume entry: bundle name -> MD5
    Preferences::SetString(bundle, "0123456789ABCDEF0123456789ABCDEF");
    Preferences::SetInt("a", 1);
    Preferences::DeleteKey(bundle);
    Preferences::DeleteKey("never-set");
    EXPECT_FALSE(Preferences::HasKey(bundle));
    EXPECT_TRUE(Preferences::HasKey("a"));

    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("a"));
    // Reopening shows that the deletion reached the file and was not just a change in memory.
    Preferences::Close();
    EXPECT_FALSE(Preferences::HasKey("a"));
    Preferences::SetInt("b", 2);
    EXPECT_EQ(Preferences::GetInt("b"), 2);
}

TEST_F(PreferencesTest, SqlLikeKeysAndValuesAreVerbatim) {
    const std::string key = "a'; DROP TABLE x;--";
    const std::string value = "\"'); DELETE FROM save_entries; --\" 中文";
    Preferences::SetString(key, value);
    Preferences::SetString("a", "plain");
    Preferences::Close();
    EXPECT_EQ(Preferences::GetString(key), value);
    EXPECT_EQ(Preferences::GetString("a"), "plain");
}

TEST_F(PreferencesTest, FollowsThePersistentDataFolder) {
    Preferences::SetString("where", "first");
    // Nothing here creates this folder beforehand, so the store has to make it.
    auto second = dir.Path() / "second";
    Engine::Application::SetPersistentDataPath(second.string());
    // No Close in between: the changed data path alone makes the next call switch files.
    EXPECT_FALSE(Preferences::HasKey("where"));
    Preferences::SetString("where", "second");
    EXPECT_EQ(Preferences::FilePath(), second / "Preferences.db");

    Engine::Application::SetPersistentDataPath(dir.Path().string());
    EXPECT_EQ(Preferences::GetString("where"), "first");

    Preferences::Open(dir / "explicit.db");  // an explicit file is kept whatever the folder
    Engine::Application::SetPersistentDataPath(second.string());
    EXPECT_FALSE(Preferences::HasKey("where"));
    EXPECT_EQ(Preferences::FilePath(), dir / "explicit.db");
}

TEST_F(PreferencesTest, ANonDatabaseFileIsMovedAside) {
    StoreTest::WriteAll(dir / "Preferences.db", "ResVersion=1.0\n");
    Engine::ConsoleCapture capture;
    // This first read opens the file, so the capture above must already exist to see the message
    // about the move.
    EXPECT_EQ(Preferences::GetString("ResVersion", "0.0.0"), "0.0.0");
    EXPECT_TRUE(capture.Contains("Preferences.db.corrupt-1"));
    EXPECT_EQ(StoreTest::ReadAll(dir / "Preferences.db.corrupt-1"), "ResVersion=1.0\n");
    Preferences::SetString("ResVersion", "2.0");
    Preferences::Close();
    EXPECT_EQ(Preferences::GetString("ResVersion"), "2.0");
}

TEST_F(PreferencesTest, AnUnopenableFolderLogsAndGivesDefaults) {
    StoreTest::WriteAll(dir / "file", "x");  // a file where the folder should be
    Engine::Application::SetPersistentDataPath((dir / "file").string());
    Engine::ConsoleCapture capture;
    // The failed set does not throw, and its 1 is not kept in memory either, since the read below
    // gives the default 9.
    Preferences::SetInt("k", 1);
    EXPECT_EQ(Preferences::GetInt("k", 9), 9);
    EXPECT_FALSE(Preferences::HasKey("k"));
    EXPECT_GE(capture.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(std::filesystem::exists(dir / "file"));  // not moved aside: it is no database file
}
