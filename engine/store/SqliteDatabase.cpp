#include "engine/store/SqliteDatabase.h"

#include <sqlite3.h>

#include <fmt/format.h>

#include <system_error>

#include "engine/core/Console.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCompanionSuffixes[] = {"-journal", "-wal", "-shm"};

void Pragma(sqlite3* db, const char* sql) {
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        std::string msg = err ? err : sqlite3_errstr(rc);
        sqlite3_free(err);
        throw SqliteError(rc & 0xff, msg);
    }
}

}  // namespace

void SqliteDatabase::Closer::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

SqliteDatabase::SqliteDatabase(fs::path file, std::string_view schemaSql, std::vector<std::string> statements)
    : m_File(std::move(file)), m_Sql(std::move(statements)) {
    if (m_File.has_parent_path()) {
        std::error_code ec;
        fs::create_directories(m_File.parent_path(), ec);  // a failure shows as an open error below
    }
    std::string why;
    if (TryOpen(schemaSql, why) == OpenResult::Ok) return;
    MoveAside(why);
    if (TryOpen(schemaSql, why) == OpenResult::Ok) return;
    Close();
    throw SqliteError(SQLITE_CORRUPT, fmt::format("{}: a new database cannot be made: {}", m_File.string(), why));
}

SqliteDatabase::~SqliteDatabase() {
    Close();
}

void SqliteDatabase::Close() {
    m_Statements.clear();
    m_Db.reset();
}

SqliteDatabase::OpenResult SqliteDatabase::TryOpen(std::string_view schemaSql, std::string& why) {
    Close();
    // A database this open makes holds nothing yet, so it is made without waiting for the device
    // (making one syncs a rollback journal, the folder and the file, each a wait on a busy disk):
    // power lost before its first checkpoint loses what it was given since, as with any commit
    // of the log, and a file left unusable is moved aside at the next open.
    bool fresh = true;
    for (const char* suffix : {"", "-journal", "-wal"}) {
        std::error_code ec;
        fs::path companion = m_File;
        companion += suffix;
        if (fs::symlink_status(companion, ec).type() != fs::file_type::not_found) fresh = false;
    }
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(m_File.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    m_Db.reset(raw);
    if (rc != SQLITE_OK) {
        int primary = rc & 0xff;
        std::string msg = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        Close();
        if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) {
            why = msg;
            return OpenResult::Unusable;
        }
        throw SqliteError(primary, fmt::format("{}: cannot open: {}", m_File.string(), msg));
    }
    sqlite3_extended_result_codes(raw, 0);
    // Another connection to the same file (a second store object, another process) may hold the
    // lock for the length of one transaction: wait for it rather than fail at once.
    sqlite3_busy_timeout(raw, 2000);
    try {
        // SQLite reads the header lazily: the integrity check is the first real read, so a text
        // file or a damaged database shows up here rather than at the first lookup.
        SqliteStatement check(raw, "PRAGMA quick_check");
        std::string verdict;
        while (check.Step()) {
            if (!verdict.empty()) verdict += "; ";
            verdict += check.Text(0);
        }
        if (verdict != "ok") {
            why = "integrity check: " + verdict;
            Close();
            return OpenResult::Unusable;
        }
        // Write-ahead log, synced at checkpoints only: a commit is one append to the log, it
        // survives the process dying at any point, and power loss may drop the last commits
        // but never corrupts the file. A file system without shared memory for the log keeps
        // the rollback journal and full syncs.
        if (fresh) Pragma(raw, "PRAGMA synchronous=OFF");
        std::string mode;
        {
            SqliteStatement wal(raw, "PRAGMA journal_mode=WAL");
            if (wal.Step()) mode = wal.Text(0);
        }
        if (mode == "wal" && !fresh) Pragma(raw, "PRAGMA synchronous=NORMAL");
        std::string schema(schemaSql);
        char* err = nullptr;
        rc = sqlite3_exec(raw, schema.c_str(), nullptr, nullptr, &err);
        if (rc != SQLITE_OK) {
            std::string msg = err ? err : sqlite3_errstr(rc);
            sqlite3_free(err);
            throw SqliteError(rc & 0xff, msg);
        }
        if (fresh) Pragma(raw, mode == "wal" ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL");
        m_Statements.reserve(m_Sql.size());
        for (const std::string& sql : m_Sql) m_Statements.emplace_back(raw, sql);
    } catch (const SqliteError& e) {
        Close();
        int c = e.Code();
        // A locked, read-only or full database is a condition of the device, not of the file:
        // moving the file aside would lose good data.
        if (c == SQLITE_BUSY || c == SQLITE_LOCKED || c == SQLITE_READONLY || c == SQLITE_FULL || c == SQLITE_IOERR ||
            c == SQLITE_CANTOPEN || c == SQLITE_NOMEM || c == SQLITE_PERM)
            throw SqliteError(c, fmt::format("{}: {}", m_File.string(), e.what()));
        why = e.what();
        return OpenResult::Unusable;
    }
    return OpenResult::Ok;
}

fs::path SqliteDatabase::CorruptPath(const fs::path& file) {
    for (int n = 1;; ++n) {
        fs::path p = file;
        p += ".corrupt-" + std::to_string(n);
        std::error_code ec;
        if (!fs::exists(p, ec) && !ec) return p;
    }
}

void SqliteDatabase::MoveAside(const std::string& why) {
    Close();
    fs::path target = CorruptPath(m_File);
    std::error_code ec;
    fs::rename(m_File, target, ec);
    if (ec) {
        Console::Error("{}: not a usable database ({}); it cannot be moved aside ({}), so it is replaced",
                       m_File.string(), why, ec.message());
        fs::remove(m_File, ec);
    } else {
        Console::Error("{}: not a usable database ({}); moved to {} and started empty", m_File.string(), why,
                       target.string());
    }
    // A journal or log left beside a damaged file belongs to it, not to the new database.
    for (const char* suffix : kCompanionSuffixes) {
        fs::path companion = m_File;
        companion += suffix;
        if (!fs::exists(companion, ec)) continue;
        fs::path moved = target;
        moved += suffix;
        fs::rename(companion, moved, ec);
        if (ec) fs::remove(companion, ec);
    }
}

void SqliteDatabase::RemoveFiles(const fs::path& file, std::error_code& ec) {
    fs::remove(file, ec);
    for (const char* suffix : kCompanionSuffixes) {
        fs::path companion = file;
        companion += suffix;
        std::error_code ignored;
        fs::remove(companion, ignored);
    }
}

SqliteStatement::Use SqliteDatabase::Statement(size_t index) {
    return SqliteStatement::Use(m_Statements.at(index));
}

void SqliteDatabase::Exec(const char* sql) {
    char* err = nullptr;
    int rc = sqlite3_exec(m_Db.get(), sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        std::string msg = err ? err : sqlite3_errstr(rc);
        sqlite3_free(err);
        throw SqliteError(rc & 0xff, fmt::format("{}: {}: {}", m_File.string(), sql, msg));
    }
}

void SqliteDatabase::Rollback() noexcept {
    if (m_Db && !sqlite3_get_autocommit(m_Db.get())) sqlite3_exec(m_Db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace Engine
