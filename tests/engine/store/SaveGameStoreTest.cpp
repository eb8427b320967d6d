/*
 * Drives the save store through its public calls, and plants raw bytes or SQL in the file where a
 * test needs content the store would not write itself. Each test works in its own TestDir, and
 * several open a second store on the same path to tell what reached the file from what a live
 * object holds. Failures show up in two ways that are checked apart: logged errors are counted by
 * a ConsoleCapture built before the call under test, and thrown ones are caught as SaveGameError
 * and compared by reason.
 */
#include "engine/store/SaveGameStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "tests/engine/store/StoreTestDir.h"

using Engine::SaveGameError;
using Engine::SaveGameStore;
using Engine::SaveObject;
using Engine::SaveType;
using Engine::SaveValue;
using StoreTest::TestDir;

namespace {

// Floats compare by bits, so -0.0 and NaN payloads are checked too.
bool SameFloat(float a, float b) {
    // With ==, 0.0f and -0.0f would pass as equal although their bits are 0x00000000 and
    // 0x80000000, and a NaN would differ from itself.
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// Only a top-level float is compared by bits; floats inside an object or a list go through
// SaveValue's own ==.
bool SameValue(const SaveValue& a, const SaveValue& b) {
    // Types are settled first, so Get<float>() below is asked of b only when b holds a float as
    // well.
    if (a.Type() != b.Type()) return false;
    if (a.Is<float>()) return SameFloat(a.Get<float>(), b.Get<float>());
    return a == b;
}

// An object full of values that are easily lost on the way through a text form: quotes, a fraction
// with no exact binary form, the smallest denormal, negative zero, an infinity, and an empty field
// name with an empty value.
SaveObject Hero() {
    SaveObject o;
    o.Set("name", "Aki \"the quick\" O'Neil").Set("level", 12).Set("speed", 0.1f).Set("half", 0.5f);
    o.Set("unlocked", true).Set("min", std::numeric_limits<int32_t>::min()).Set("tiny", FLT_TRUE_MIN);
    o.Set("big", FLT_MAX).Set("whole", 3.0f).Set("neg0", -0.0f).Set("inf", -INFINITY).Set("", "");
    return o;
}

struct Case {
    const char* key;
    SaveValue value;
};

// Keys must differ from each other. The test saves the whole table before it reads anything, so a
// repeated key would leave the earlier case compared with the later value.
std::vector<Case> RoundTripCases() {
    return {
        {"int.zero", 0},
        {"int.min", std::numeric_limits<int32_t>::min()},
        {"int.max", std::numeric_limits<int32_t>::max()},
        {"float.half", 0.5f},
        {"float.tenth", 0.1f},
        {"float.third", 1.0f / 3.0f},
        {"float.neg0", -0.0f},
        {"float.tiny", FLT_TRUE_MIN},
        {"float.max", FLT_MAX},
        {"float.inf", INFINITY},
        {"float.ninf", -INFINITY},
        {"bool.true", true},
        {"bool.false", false},
        {"string.empty", ""},
        {"string.utf8", "中文 テキスト 한국어 \xF0\x9F\x98\x80"},
        {"string.quotes", "it's \"quoted\"; DROP TABLE save_entries;--"},
        {"object", Hero()},
        {"object.empty", SaveObject{}},
        {"objects", std::vector<SaveObject>{Hero(), SaveObject{}, SaveObject().Set("x", 1)}},
        {"objects.empty", std::vector<SaveObject>{}},
        {"strings", std::vector<std::string>{"SocketType", "", "a'b", "LoginMode"}},
        {"strings.empty", std::vector<std::string>{}},
    };
}

}  // namespace

TEST(SaveGameStore, EveryTypeRoundTripsAndSurvivesARestart) {
    TestDir dir;
    const auto cases = RoundTripCases();
    {
        SaveGameStore store(dir / "SaveFile.db");
        for (const Case& c : cases) store.Save(c.key, c.value);
        for (const Case& c : cases) {
            auto v = store.LoadValue(c.key);
            ASSERT_TRUE(v) << c.key;
            EXPECT_TRUE(SameValue(*v, c.value)) << c.key;
        }
    }
    // The first store was destroyed at the end of its block, so these reads can only be answered
    // from the file.
    SaveGameStore reopened(dir / "SaveFile.db");
    for (const Case& c : cases) {
        auto v = reopened.LoadValue(c.key);
        ASSERT_TRUE(v) << c.key;
        EXPECT_TRUE(SameValue(*v, c.value)) << c.key;
        EXPECT_EQ(reopened.TypeOfKey(c.key), c.value.Type()) << c.key;
    }
    // Exact equality is intended: 0.1f has to come back as the same float, not as one close to it.
    EXPECT_EQ(reopened.Load<float>("float.half"), 0.5f);
    EXPECT_EQ(reopened.Load<float>("float.tenth"), 0.1f);
    // The fallback 0.0f differs from the expected value, so a dropped field fails here instead of
    // passing through the default.
    EXPECT_EQ(reopened.Load<SaveObject>("object").Get("tiny", 0.0f), FLT_TRUE_MIN);
    EXPECT_EQ(reopened.Load<SaveObject>("object").Get("speed", 0.0f), 0.1f);
}

TEST(SaveGameStore, NaNRoundTrips) {
    TestDir dir;
    SaveGameStore store(dir / "s.db");
    store.Save("nan", std::numeric_limits<float>::quiet_NaN());
    store.Save("obj", SaveObject().Set("nan", std::numeric_limits<float>::quiet_NaN()));
    // NaN equals nothing, itself included, so isnan is the test; the payload bits are not compared
    // here.
    EXPECT_TRUE(std::isnan(store.Load<float>("nan")));
    EXPECT_TRUE(std::isnan(store.Load<SaveObject>("obj").Get("nan", 0.0f)));
}

TEST(SaveGameStore, ObjectFieldsKeepOrderAndReplaceInPlace) {
    TestDir dir;
    SaveGameStore store(dir / "s.db");
    SaveObject o;
    // Four Set calls leave three fields: the second "a" keeps its place between "b" and "c" and
    // turns from an int into a string.
    o.Set("b", 1).Set("a", 2).Set("c", 3).Set("a", "two");
    store.Save("o", o);
    auto back = store.Load<SaveObject>("o");
    ASSERT_EQ(back.Size(), 3u);
    EXPECT_EQ(back.Fields()[0].first, "b");
    EXPECT_EQ(back.Fields()[1].first, "a");
    EXPECT_EQ(back.Get("a", ""), "two");
    EXPECT_EQ(back.Get("a", 0), 0);  // held as a string, so the int fallback
}

TEST(SaveGameStore, MissingKeysAndOtherTypes) {
    TestDir dir;
    SaveGameStore store(dir / "s.db");
    store.Save("n", 7);

    // Runs a call that must throw and hands back the reason. If nothing is thrown it records a
    // failure and returns Storage, which none of the comparisons below expect; an exception of
    // another type is not caught here.
    auto reasonOf = [](auto&& f) {
        try {
            f();
        } catch (const SaveGameError& e) {
            return e.GetReason();
        }
        ADD_FAILURE() << "no SaveGameError";
        return SaveGameError::Reason::Storage;
    };
    EXPECT_EQ(reasonOf([&] { store.Load<int32_t>("absent"); }), SaveGameError::Reason::KeyNotFound);
    EXPECT_EQ(reasonOf([&] { store.Load<float>("n"); }), SaveGameError::Reason::TypeMismatch);
    EXPECT_EQ(reasonOf([&] { store.Load<bool>("n"); }), SaveGameError::Reason::TypeMismatch);
    // A default stands in for an absent key only. "n" exists and holds an int, so asking for a
    // string still throws.
    EXPECT_EQ(reasonOf([&] { store.Load("n", std::string("x")); }), SaveGameError::Reason::TypeMismatch);
    EXPECT_EQ(reasonOf([&] { store.Load<SaveObject>("n"); }), SaveGameError::Reason::TypeMismatch);

    EXPECT_EQ(store.Load("absent", 5), 5);
    EXPECT_EQ(store.Load("absent", "dflt"), "dflt");
    EXPECT_FALSE(store.KeyExists("absent"));  // a default read stores nothing
    EXPECT_EQ(store.Load("n", 5), 7);

    store.Save("n", "now text");  // a save replaces the type too
    EXPECT_EQ(store.Load<std::string>("n"), "now text");
    EXPECT_EQ(store.TypeOfKey("n"), SaveType::String);
}

TEST(SaveGameStore, DeleteKeyKeyExistsAndDeleteFile) {
    TestDir dir;
    auto file = dir / "sub" / "SaveFile.db";  // the folder is made on open
    {
        SaveGameStore store(file);
        store.Save("a", 1);
        store.Save("b", true);
        store.Save("c", "x");
        EXPECT_TRUE(store.KeyExists("a"));
        store.DeleteKey("a");
        // Deleting a key that was not saved must pass quietly; an exception here would end the
        // test.
        store.DeleteKey("never-saved");
        EXPECT_FALSE(store.KeyExists("a"));
        // The comparison depends on order, but b, c is both the order of saving and the
        // alphabetical one, so it does not tell which of them GetKeys follows.
        EXPECT_EQ(store.GetKeys(), (std::vector<std::string>{"b", "c"}));
    }
    SaveGameStore store(file);
    EXPECT_FALSE(store.KeyExists("a"));
    EXPECT_TRUE(store.KeyExists("b"));

    store.DeleteAllKeys();
    EXPECT_TRUE(store.GetKeys().empty());
    store.Save("d", 4);

    // Called on an open store: the object has to drop its rows with the file and make a new file
    // at the next save.
    store.DeleteFile();
    EXPECT_FALSE(store.KeyExists("d"));
    store.Save("e", 5);  // usable after the file is gone
    EXPECT_EQ(SaveGameStore(file).Load<int32_t>("e"), 5);
}

TEST(SaveGameStore, SqlLikeKeysAreStoredVerbatim) {
    TestDir dir;
    const std::vector<std::string> keys = {
        "a'; DROP TABLE x;--", "x'); DROP TABLE save_entries;--", "\"double\"", "?1", "%", "_", "a", "A", "a ", "ключ",
        "' OR '1'='1",
    };
    {
        SaveGameStore store(dir / "s.db");
        // Each key stores its own index, so keys that were merged would show. If "a" and "A" were
        // one key, entry 6 would read back as 7.
        for (size_t i = 0; i < keys.size(); ++i) store.Save(keys[i], static_cast<int32_t>(i));
        store.Save("value", "'); DELETE FROM save_entries; --");
    }
    SaveGameStore store(dir / "s.db");
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(store.Load<int32_t>(keys[i]), static_cast<int32_t>(i)) << keys[i];
    EXPECT_EQ(store.Load<std::string>("value"), "'); DELETE FROM save_entries; --");
    EXPECT_EQ(store.GetKeys().size(), keys.size() + 1);
    // As a LIKE pattern "%" would match every key. Here one row goes: 11 keys and "value" make 12,
    // and 11 remain.
    store.DeleteKey("%");
    EXPECT_EQ(store.GetKeys().size(), keys.size());  // "%" is not a pattern
}

namespace {

// Returns the raw bytes of a database holding `keys` entries of 200 characters each. The inner
// block destroys the store before the read, because commits can sit in a side file of SQLite until
// the database is closed.
std::string ValidDatabaseBytes(const std::filesystem::path& scratch, int keys) {
    {
        SaveGameStore s(scratch);
        for (int i = 0; i < keys; ++i) s.Save("key" + std::to_string(i), std::string(200, 'v'));
    }
    return StoreTest::ReadAll(scratch);
}

// Goes to the file through a plain SQLite connection, past the store's own checks, and creates the
// file if it is absent. A failed ASSERT leaves only this function; the calling test carries on.
void RunSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

}  // namespace

TEST(SaveGameStore, UnusableFileIsMovedAsideAndTheStoreStartsEmpty) {
    TestDir dir;
    const std::string valid = ValidDatabaseBytes(dir / "scratch.db", 200);
    // The cases below rely on this size: half of more than 8192 bytes still keeps over 4096, and
    // the overwriting from 4096 onwards has bytes to hit.
    ASSERT_GT(valid.size(), 8192u);
    std::string badHeader = valid;
    // A SQLite file starts with a 16-byte signature, and this replaces exactly that.
    for (size_t i = 0; i < 16; ++i) badHeader[i] = 'X';
    std::string badPages = valid;  // header fine, b-tree pages overwritten
    for (size_t i = 4096; i < badPages.size(); ++i) badPages[i] = static_cast<char>(0xA5);

    struct Bad {
        const char* what;
        std::string bytes;
    };
    const std::vector<Bad> cases = {
        {"text file", "this is a text file, not a database\n"},
        {"broken header", badHeader},
        {"truncated", valid.substr(0, valid.size() / 2)},
        {"damaged pages", badPages},
        {"header only", valid.substr(0, 100)},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.what);
        auto file = dir / "SaveFile.db";
        // All cases share one path, so the previous round's database and its moved copy are
        // cleared first. With corrupt-1 still present, the next file would get another number and
        // the byte comparison would read the old copy. Removing a missing file, as in the first
        // round, is no error.
        std::filesystem::remove(file);
        std::filesystem::remove(dir / "SaveFile.db.corrupt-1");
        StoreTest::WriteAll(file, c.bytes);

        // Must be built before the store, since the error is logged while the store opens.
        Engine::ConsoleCapture capture;
        SaveGameStore store(file);
        EXPECT_TRUE(store.GetKeys().empty());
        EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 1u);
        EXPECT_TRUE(capture.Contains("moved to")) << (capture.Texts().empty() ? "" : capture.Texts()[0]);
        EXPECT_EQ(StoreTest::ReadAll(dir / "SaveFile.db.corrupt-1"), c.bytes);  // kept for inspection

        store.Save("k", 1);
        EXPECT_EQ(SaveGameStore(file).Load<int32_t>("k"), 1);
    }
}

TEST(SaveGameStore, ForeignLayoutIsMovedAsideWithoutOverwritingEarlierOnes) {
    TestDir dir;
    auto file = dir / "SaveFile.db";
    StoreTest::WriteAll(dir / "SaveFile.db.corrupt-1", "older");
    // A sound database whose table has the store's table name but two columns instead of three, so
    // the layout alone has to give it away.
    RunSql(file, "CREATE TABLE save_entries(a, b); INSERT INTO save_entries VALUES(1, 2);");
    Engine::ConsoleCapture capture;
    SaveGameStore store(file);
    EXPECT_TRUE(capture.Contains("SaveFile.db.corrupt-2"));
    EXPECT_EQ(StoreTest::ReadAll(dir / "SaveFile.db.corrupt-1"), "older");
    EXPECT_TRUE(std::filesystem::exists(dir / "SaveFile.db.corrupt-2"));
    store.Save("k", 2);
    EXPECT_EQ(store.Load<int32_t>("k"), 2);
}

TEST(SaveGameStore, UndecodableValuesReadAsMissingWithAnError) {
    TestDir dir;
    auto file = dir / "s.db";
    { SaveGameStore(file).Save("good", 1); }
    // Each row is a key, a type tag and a value, and all but the last fail to decode. For example
    // 4294967296 is 2^32, which would turn into 0 if cut to 32 bits, and 1e300 is beyond FLT_MAX.
    // The 100000 open brackets would exhaust the stack of a parser that recurses without a depth
    // limit.
    const std::string sql =
        "INSERT INTO save_entries VALUES('json', 5, '{not json');"
        "INSERT INTO save_entries VALUES('nested', 5, '{\"a\":{\"b\":1}}');"
        "INSERT INTO save_entries VALUES('bigint', 1, 4294967296);"
        "INSERT INTO save_entries VALUES('intastext', 1, 'seven');"
        "INSERT INTO save_entries VALUES('bool2', 3, 2);"
        "INSERT INTO save_entries VALUES('hugefloat', 2, 1e300);"
        "INSERT INTO save_entries VALUES('fieldrange', 5, '{\"f\":1e300}');"
        "INSERT INTO save_entries VALUES('arrayofint', 6, '[1,2]');"
        "INSERT INTO save_entries VALUES('listofint', 7, '[\"a\",2]');"
        "INSERT INTO save_entries VALUES('deep', 6, '" +
        std::string(100000, '[') +
        "');"
        "INSERT INTO save_entries VALUES('tag', 99, 1);"
        "INSERT INTO save_entries VALUES('texttag', 'one', 1);"
        "INSERT INTO save_entries VALUES('nearmax', 2, 3.4028235e38);";  // rounds to FLT_MAX
    RunSql(file, sql.c_str());
    SaveGameStore store(file);
    for (const char* key : {"json", "nested", "bigint", "intastext", "bool2", "hugefloat", "fieldrange", "arrayofint",
                            "listofint", "deep", "tag", "texttag"}) {
        SCOPED_TRACE(key);
        Engine::ConsoleCapture capture;
        EXPECT_FALSE(store.LoadValue(key));
        EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 1u);
        EXPECT_TRUE(capture.Contains(key));
        EXPECT_EQ(store.Load(key, 42), 42);  // the default, not a type error
        // Empties the capture so that the zero count further down covers the throwing Load alone.
        capture.Clear();
        try {
            store.Load<int32_t>(key);
            ADD_FAILURE() << "no error";
        } catch (const SaveGameError& e) {
            EXPECT_EQ(e.GetReason(), SaveGameError::Reason::Corrupt);
            // The message has to name both the file and the key, as the catcher has nothing else
            // to find the row by.
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(key), std::string::npos) << e.what();
        }
        EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 0u);  // thrown, not logged: the catcher logs
        EXPECT_TRUE(store.KeyExists(key));                      // the row stays until overwritten
    }
    EXPECT_EQ(store.Load<int32_t>("good"), 1);
    // As a double, 3.4028235e38 lies slightly above FLT_MAX, so a range check made before rounding
    // to float would wrongly refuse it.
    EXPECT_EQ(store.Load<float>("nearmax"), FLT_MAX);
    // An ordinary save over an undecodable row makes the key readable again.
    store.Save("json", SaveObject().Set("ok", true));
    EXPECT_TRUE(store.Load<SaveObject>("json").Get("ok", false));
}

TEST(SaveGameStore, DefaultFileIsInThePersistentDataFolder) {
    TestDir dir;
    // Has to come before the store is built, because the default constructor is given no path and
    // takes its folder from here.
    Engine::Application::SetPersistentDataPath(dir.Path().string());
    { SaveGameStore().Save("SocketType", 0); }
    EXPECT_TRUE(std::filesystem::exists(dir / "SaveFile.db"));
    EXPECT_EQ(SaveGameStore(dir / "SaveFile.db").Load<int32_t>("SocketType"), 0);
}

TEST(SaveGameStore, TwoStoresOnOneFileSeeEachOthersWrites) {
    TestDir dir;
    SaveGameStore a(dir / "s.db");
    SaveGameStore b(dir / "s.db");
    a.Save("k", 1);
    EXPECT_EQ(b.Load<int32_t>("k"), 1);  // b's read must not keep the file locked
    EXPECT_EQ(b.GetKeys().size(), 1u);
    a.Save("k", 2);
    a.DeleteKey("k");
    b.Save("j", 3);
    EXPECT_EQ(a.Load<int32_t>("j"), 3);
    // b read "k" as 1 earlier, so this fails if b answers from memory instead of from the file.
    EXPECT_FALSE(b.KeyExists("k"));
}
