// The journal and sync settings a database works under, whether this open made the file or
// found it: a file made without waiting for the device must not stay that way.
#include "engine/store/SqliteDatabase.h"

#include "tests/engine/store/StoreTestDir.h"

#include <gtest/gtest.h>

#include <string>

using Engine::SqliteDatabase;
using StoreTest::TestDir;

namespace {

struct Settings {
    std::string journal;
    int64_t synchronous = -1;
};

Settings Read(SqliteDatabase& db) {
    Settings s;
    if (auto q = db.Statement(0); q->Step()) s.journal = std::string(q->Text(0));
    if (auto q = db.Statement(1); q->Step()) s.synchronous = q->Int(0);
    return s;
}

TEST(SqliteDatabase, NewAndFoundFilesBothWorkUnderTheLogWithNormalSyncs) {
    TestDir dir;
    const auto file = dir / "settings.db";
    const char* schema = "CREATE TABLE IF NOT EXISTS kv (k TEXT PRIMARY KEY, v TEXT)";
    for (const char* when : {"made by this open", "found"}) {
        SCOPED_TRACE(when);
        SqliteDatabase db(file, schema, {"PRAGMA journal_mode", "PRAGMA synchronous"});
        const Settings s = Read(db);
        EXPECT_EQ(s.journal, "wal");
        EXPECT_EQ(s.synchronous, 1) << "0 is OFF: commits would not reach the device";
        db.Write([&] { db.Exec("INSERT OR REPLACE INTO kv VALUES ('a', 'b')"); });
    }
}

}  // namespace
