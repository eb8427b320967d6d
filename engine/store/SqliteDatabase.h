#pragma once
// A SQLite database handle for the stores: RAII over sqlite3 and its prepared statements, write
// transactions, and opening that moves an unusable file aside instead of failing.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/store/SqliteStatement.h"

struct sqlite3;

namespace Engine {

class SqliteDatabase {
public:
    // Opens (creating) `file` in write-ahead-log mode with synchronous=NORMAL (a committed write
    // survives the process being killed at any point; after a power loss the file opens intact,
    // possibly without its last commits), then runs `schemaSql` and prepares every statement of `statements`.
    // A file this open makes is made without syncs (it holds nothing to lose yet); its commits
    // sync as any other's.
    // When the file is not a usable database for them (not a database, failing its integrity
    // check, or a layout the statements do not fit), it is renamed "<name>.corrupt-<n>" (with its
    // journal), a console error says so, and a new empty database is made in its place.
    // Throws SqliteError when even that fails (unwritable folder, disk full).
    SqliteDatabase(std::filesystem::path file, std::string_view schemaSql, std::vector<std::string> statements);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // The statement at `index` of the list given at opening, ready to bind; reset again when the
    // returned handle leaves scope.
    SqliteStatement::Use Statement(size_t index);

    // Runs `write` inside BEGIN IMMEDIATE ... COMMIT; rolls back and rethrows when it throws.
    template <class F>
    void Write(F&& write) {
        Exec("BEGIN IMMEDIATE");
        try {
            write();
            Exec("COMMIT");
        } catch (...) {
            Rollback();
            throw;
        }
    }

    void Exec(const char* sql);
    const std::filesystem::path& FilePath() const { return m_File; }

    // Removes a closed database file with its journal, log and shared-memory files; `ec` is the
    // error of removing the file itself.
    static void RemoveFiles(const std::filesystem::path& file, std::error_code& ec);

    // The path an unusable file is moved to: "<name>.corrupt-<n>" with the first free n from 1.
    static std::filesystem::path CorruptPath(const std::filesystem::path& file);

private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };
    enum class OpenResult { Ok, Unusable };

    OpenResult TryOpen(std::string_view schemaSql, std::string& why);
    void Close();
    void MoveAside(const std::string& why);
    void Rollback() noexcept;

    std::filesystem::path m_File;
    std::vector<std::string> m_Sql;
    std::unique_ptr<sqlite3, Closer> m_Db;
    std::vector<SqliteStatement> m_Statements;  // finalized before the handle closes
};

}  // namespace Engine
