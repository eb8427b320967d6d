#pragma once
// A prepared SQLite statement (finalized on destruction) and the error of the SQLite layer.
// Values are only ever bound as parameters.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& message) : std::runtime_error(message), m_Code(code) {}
    int Code() const { return m_Code; }  // the SQLite primary result code

private:
    int m_Code;
};

class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, std::string_view sql);  // throws SqliteError

    SqliteStatement& BindText(int index, std::string_view text);  // 1-based, as in SQL
    SqliteStatement& BindInt(int index, int64_t value);
    SqliteStatement& BindDouble(int index, double value);

    bool Step();   // true: a row is ready; false: done. Throws SqliteError.
    void Reset();  // ready to run again, bindings cleared

    // Resets the statement when it leaves scope, so a read that stopped at a row does not keep
    // the file's read lock (which would block other connections' writes).
    class Use {
    public:
        explicit Use(SqliteStatement& s) : m_S(s) {}
        ~Use() { m_S.Reset(); }
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;
        SqliteStatement* operator->() const { return &m_S; }
        SqliteStatement& operator*() const { return m_S; }

    private:
        SqliteStatement& m_S;
    };

    enum class ColumnKind { Integer, Real, Text, Blob, Null };
    ColumnKind Kind(int column) const;  // 0-based
    int64_t Int(int column) const;
    double Double(int column) const;
    std::string_view Text(int column) const;  // valid until the next Step/Reset

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* s) const;
    };
    [[noreturn]] void Fail(int code) const;

    sqlite3* m_Db;
    std::unique_ptr<sqlite3_stmt, Finalizer> m_Stmt;
};

}  // namespace Engine
