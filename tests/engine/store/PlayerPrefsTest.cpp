/*
 * Tests a typed key-value store that keeps its data in Preferences.db under the application's
 * persistent-data folder. The interface is static, so the open store is shared by the whole
 * process, and the fixture closes it around each test and points it at a new folder. Calls open
 * the file when needed, which lets a Close followed by a read stand for a restart. The later tests
 * change the folder, name a file explicitly, or put something unusable in the way.
 */
#include "engine/store/PlayerPrefs.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "tests/engine/store/StoreTestDir.h"

using Engine::PlayerPrefs;
using StoreTest::TestDir;

namespace {

// Every case starts with the store closed and following a fresh persistent-data folder.
class PlayerPrefsTest : public ::testing::Test {
protected:
    // dir is a member and thus already constructed when this body runs. Closing first drops any
    // store an earlier test left open, including one opened on an explicit file.
    PlayerPrefsTest() {
        PlayerPrefs::Close();
        Engine::Application::SetPersistentDataPath(dir.Path().string());
    }
    // Members are destroyed after this body, so the store is closed while its folder object still
    // exists.
    ~PlayerPrefsTest() override { PlayerPrefs::Close(); }
    TestDir dir;
};

}  // namespace

TEST_F(PlayerPrefsTest, ValuesRoundTripAndSurviveARestart) {
    PlayerPrefs::SetString("ResVersion", "1.2.10");
    PlayerPrefs::SetString("AudioFolderName", "Japanese-Audio");
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::SetInt("n", -7);
    PlayerPrefs::SetFloat("half", 0.5f);
    PlayerPrefs::SetFloat("tenth", 0.1f);
    PlayerPrefs::Save();
    EXPECT_EQ(PlayerPrefs::FilePath(), dir.Path() / "Preferences.db");

    PlayerPrefs::Close();  // as a new run of the app
    EXPECT_EQ(PlayerPrefs::GetString("ResVersion", "0.0.0"), "1.2.10");
    EXPECT_EQ(PlayerPrefs::GetString("AudioFolderName"), "Japanese-Audio");
    EXPECT_EQ(PlayerPrefs::GetString("empty", "dflt"), "");  // stored empty is not missing
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    EXPECT_EQ(PlayerPrefs::GetInt("n"), -7);
    EXPECT_EQ(PlayerPrefs::GetFloat("half"), 0.5f);
    // 0.1 has no exact binary form, and EXPECT_EQ allows no tolerance, so the float must come back
    // with precisely the bits that were stored.
    EXPECT_EQ(PlayerPrefs::GetFloat("tenth"), 0.1f);
}

TEST_F(PlayerPrefsTest, MissingKeysAndOtherTypesGiveTheDefault) {
    EXPECT_EQ(PlayerPrefs::GetString("ResVersion", "0.0.0"), "0.0.0");
    EXPECT_EQ(PlayerPrefs::GetString("ResVersion"), "");
    EXPECT_EQ(PlayerPrefs::GetInt("x", 3), 3);
    EXPECT_FALSE(PlayerPrefs::HasKey("ResVersion"));  // a default read stores nothing

    PlayerPrefs::SetInt("k", 5);
    // Stored types are not converted: the int 5 is read neither as "5" nor as 5.0, and the caller
    // gets its default.
    EXPECT_EQ(PlayerPrefs::GetString("k", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetFloat("k", 1.5f), 1.5f);
    PlayerPrefs::SetString("k", "five");  // a set replaces value and type
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("k"), "five");
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAll) {
    const std::string bundle = "assets/ui/main.bundle";  // a resume entry: bundle name -> MD5
    PlayerPrefs::SetString(bundle, "0123456789ABCDEF0123456789ABCDEF");
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::DeleteKey(bundle);
    // Deleting a key that was never stored is allowed and leaves the other entries alone.
    PlayerPrefs::DeleteKey("never-set");
    EXPECT_FALSE(PlayerPrefs::HasKey(bundle));
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));

    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    PlayerPrefs::Close();
    // Asked again after a Close, so the deletion must have reached the file and not just what is
    // held in memory.
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    PlayerPrefs::SetInt("b", 2);
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
}

TEST_F(PlayerPrefsTest, SqlLikeKeysAndValuesAreVerbatim) {
    // Pasted into a statement, the quote would end the SQL literal early. Key and value must
    // therefore travel as data, and the key "a", equal to the part before the quote, must remain a
    // separate entry.
    const std::string key = "a'; DROP TABLE x;--";
    const std::string value = "\"'); DELETE FROM save_entries; --\" 中文";
    PlayerPrefs::SetString(key, value);
    PlayerPrefs::SetString("a", "plain");
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::GetString(key), value);
    EXPECT_EQ(PlayerPrefs::GetString("a"), "plain");
}

TEST_F(PlayerPrefsTest, FollowsThePersistentDataFolder) {
    PlayerPrefs::SetString("where", "first");
    auto second = dir.Path() / "second";
    Engine::Application::SetPersistentDataPath(second.string());
    // No Close comes in between: the next access has to notice the changed folder and switch files
    // by itself.
    EXPECT_FALSE(PlayerPrefs::HasKey("where"));
    PlayerPrefs::SetString("where", "second");
    EXPECT_EQ(PlayerPrefs::FilePath(), second / "Preferences.db");

    Engine::Application::SetPersistentDataPath(dir.Path().string());
    // The first file kept its value while the second was in use, although Save was never called.
    EXPECT_EQ(PlayerPrefs::GetString("where"), "first");

    PlayerPrefs::Open(dir / "explicit.db");  // an explicit file is kept whatever the folder
    Engine::Application::SetPersistentDataPath(second.string());
    // Both folders' files contain "where", so a missing key proves that neither of them is being
    // read.
    EXPECT_FALSE(PlayerPrefs::HasKey("where"));
    EXPECT_EQ(PlayerPrefs::FilePath(), dir / "explicit.db");
}

TEST_F(PlayerPrefsTest, ANonDatabaseFileIsMovedAside) {
    StoreTest::WriteAll(dir / "Preferences.db", "ResVersion=1.0\n");
    // Must exist before the read below, since that read opens the file, finds it is no database
    // and logs the rename.
    Engine::ConsoleCapture capture;
    EXPECT_EQ(PlayerPrefs::GetString("ResVersion", "0.0.0"), "0.0.0");
    EXPECT_TRUE(capture.Contains("Preferences.db.corrupt-1"));
    // The old content is kept under the new name, so nothing is lost while a fresh database takes
    // its place.
    EXPECT_EQ(StoreTest::ReadAll(dir / "Preferences.db.corrupt-1"), "ResVersion=1.0\n");
    PlayerPrefs::SetString("ResVersion", "2.0");
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::GetString("ResVersion"), "2.0");
}

TEST_F(PlayerPrefsTest, AnUnopenableFolderLogsAndGivesDefaults) {
    StoreTest::WriteAll(dir / "file", "x");  // a file where the folder should be
    // The path names a regular file, so no database can be created beneath it.
    Engine::Application::SetPersistentDataPath((dir / "file").string());
    Engine::ConsoleCapture capture;
    PlayerPrefs::SetInt("k", 1);
    // The set above was dropped, so the default 9 comes back and not 1. The calls still return
    // normally; a store that cannot be opened must not stop the program.
    EXPECT_EQ(PlayerPrefs::GetInt("k", 9), 9);
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    // A lower bound, because the number of calls that report the failure is not fixed here.
    EXPECT_GE(capture.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(std::filesystem::exists(dir / "file"));  // not moved aside: it is no database file
}
