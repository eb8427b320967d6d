/*
 * Compiles one SQL text and runs it: the constructor prepares it, the Bind calls fill parameters
 * and return the statement so they chain, Step moves from row to row, and the column getters read
 * the current row. Failures in preparing, binding or stepping become SqliteError. The connection
 * is borrowed and must outlive the statement, and a stepped statement needs Reset before it is
 * bound again.
 */
#include "engine/store/SqliteStatement.h"

#include <sqlite3.h>

#include <fmt/format.h>

namespace Engine {

void SqliteStatement::Finalizer::operator()(sqlite3_stmt* s) const {
    sqlite3_finalize(s);
}

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : m_Db(db) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr);
    m_Stmt.reset(stmt);
    // SQL that is empty or holds just a comment prepares with SQLITE_OK but yields no statement,
    // hence the second test.
    if (rc != SQLITE_OK || !stmt)
        throw SqliteError(rc & 0xff, fmt::format("cannot prepare \"{}\": {}", sql, sqlite3_errmsg(db)));
}

void SqliteStatement::Fail(int code) const {
    // The low byte is the primary code: the extended code 2067 (unique constraint) becomes 19.
    throw SqliteError(code & 0xff, fmt::format("\"{}\": {}", sqlite3_sql(m_Stmt.get()), sqlite3_errmsg(m_Db)));
}

SqliteStatement& SqliteStatement::BindText(int index, std::string_view text) {
    // SQLITE_TRANSIENT: SQLite copies the bytes, so the caller's view may die before Step.
    int rc = sqlite3_bind_text(m_Stmt.get(), index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) Fail(rc);
    return *this;
}

SqliteStatement& SqliteStatement::BindInt(int index, int64_t value) {
    int rc = sqlite3_bind_int64(m_Stmt.get(), index, value);
    if (rc != SQLITE_OK) Fail(rc);
    return *this;
}

SqliteStatement& SqliteStatement::BindDouble(int index, double value) {
    int rc = sqlite3_bind_double(m_Stmt.get(), index, value);
    if (rc != SQLITE_OK) Fail(rc);
    return *this;
}

bool SqliteStatement::Step() {
    int rc = sqlite3_step(m_Stmt.get());
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail(rc);
}

void SqliteStatement::Reset() {
    // The result is ignored because it repeats the error of the last Step. Resetting keeps the
    // bindings, so they are cleared separately.
    sqlite3_reset(m_Stmt.get());
    sqlite3_clear_bindings(m_Stmt.get());
}

SqliteStatement::ColumnKind SqliteStatement::Kind(int column) const {
    // Ask before Int, Double or Text on the same column: after a conversion SQLite leaves the type
    // undefined.
    switch (sqlite3_column_type(m_Stmt.get(), column)) {
        case SQLITE_INTEGER:
            return ColumnKind::Integer;
        case SQLITE_FLOAT:
            return ColumnKind::Real;
        case SQLITE_TEXT:
            return ColumnKind::Text;
        case SQLITE_BLOB:
            return ColumnKind::Blob;
        default:
            return ColumnKind::Null;
    }
}

int64_t SqliteStatement::Int(int column) const {
    return sqlite3_column_int64(m_Stmt.get(), column);
}

double SqliteStatement::Double(int column) const {
    return sqlite3_column_double(m_Stmt.get(), column);
}

std::string_view SqliteStatement::Text(int column) const {
    const unsigned char* p = sqlite3_column_text(m_Stmt.get(), column);
    // Asked after the text, since sqlite3_column_text may convert the value and this counts the
    // converted bytes.
    int n = sqlite3_column_bytes(m_Stmt.get(), column);
    if (!p || n <= 0) return {};
    return std::string_view(reinterpret_cast<const char*>(p), static_cast<size_t>(n));
}

}  // namespace Engine
