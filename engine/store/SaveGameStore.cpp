/*
 * Stores typed values in one SQLite table, a row per key holding a type tag and the value. Save
 * writes the tag and picks the column form from the value's type; ReadRow reverses this and checks
 * that tag and column agree before it builds a SaveValue. LoadValue and LoadExisting share ReadRow
 * but differ in how they report a missing or undecodable row. SQLite errors leave the methods as
 * SaveGameError with reason Storage.
 */
#include "engine/store/SaveGameStore.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/store/SaveValueCodec.h"
#include "engine/store/SqliteDatabase.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

// One row per key: the type tag (SaveType) and the value, stored natively for the scalars
// (INTEGER, REAL, TEXT) and as JSON text for the composites.
constexpr std::string_view kSchema =
    "CREATE TABLE IF NOT EXISTS save_entries("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;";

// Indexes into the list from Statements(); both must keep the same order, or a call would run
// another statement.
enum Stmt : size_t { kSelect, kUpsert, kDelete, kKeys, kType, kDeleteAll };

// The upsert replaces type and value together, so a key saved first as an int and then as a string
// never keeps the old tag.
std::vector<std::string> Statements() {
    return {
        "SELECT type, value FROM save_entries WHERE key = ?1",
        "INSERT INTO save_entries(key, type, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
        "DELETE FROM save_entries WHERE key = ?1",
        "SELECT key FROM save_entries ORDER BY key",
        "SELECT type FROM save_entries WHERE key = ?1",
        "DELETE FROM save_entries",
    };
}

// SQLite keeps NaN as NULL, so a NaN float is written as this text instead.
constexpr std::string_view kNaNText = "NaN";

}  // namespace

SaveGameStore::SaveGameStore() : SaveGameStore(fs::path(Application::persistentDataPath()) / DefaultFileName) {}

// A failed open throws out of the constructor, so no store object comes into being without its
// database.
SaveGameStore::SaveGameStore(fs::path file) : m_File(std::move(file)) {
    Open();
}

// Defined here, where SqliteDatabase is a complete type, because destroying or replacing m_Db
// deletes one.
SaveGameStore::~SaveGameStore() = default;
SaveGameStore::SaveGameStore(SaveGameStore&&) noexcept = default;
SaveGameStore& SaveGameStore::operator=(SaveGameStore&&) noexcept = default;

void SaveGameStore::Open() {
    try {
        m_Db = std::make_unique<SqliteDatabase>(m_File, kSchema, Statements());
    } catch (const SqliteError& e) {
        throw SaveGameError(SaveGameError::Reason::Storage, e.what());
    }
}

void SaveGameStore::Save(std::string_view key, const SaveValue& value) {
    try {
        m_Db->Write([&] {
            SqliteStatement::Use s = m_Db->Statement(kUpsert);
            // The enum's number itself goes into the file, so renumbering SaveType would make
            // existing rows read as other types.
            s->BindText(1, key).BindInt(2, static_cast<int64_t>(value.Type()));
            std::visit(
                [&](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    // The types are compared exactly, so a bool can't slip into the int32_t branch
                    // through conversion.
                    if constexpr (std::is_same_v<T, int32_t>)
                        s->BindInt(3, v);
                    else if constexpr (std::is_same_v<T, bool>)
                        s->BindInt(3, v ? 1 : 0);
                    else if constexpr (std::is_same_v<T, float>) {
                        // Widening a float to double is exact: 0.1f is stored as about
                        // 0.10000000149 and narrows back to the same float.
                        if (std::isnan(v))
                            s->BindText(3, kNaNText);
                        else
                            s->BindDouble(3, static_cast<double>(v));
                    } else if constexpr (std::is_same_v<T, std::string>)
                        s->BindText(3, v);
                    else
                        s->BindText(3, SaveValueCodec::Encode(value));
                },
                value.Raw());
            s->Step();
        });
    } catch (const SqliteError& e) {
        throw SaveGameError(SaveGameError::Reason::Storage,
                            fmt::format("{}: saving \"{}\" failed: {}", m_File.string(), key, e.what()));
    }
}

namespace {

// Missing and Corrupt stay apart so that LoadExisting can throw a different reason for each.
enum class Found { Missing, Ok, Corrupt };

// Reads the row of `key` into `out`; `why` says what is wrong with a row that does not decode.
Found ReadRow(SqliteDatabase& db, std::string_view key, std::optional<SaveValue>& out, std::string& why) {
    SqliteStatement::Use s = db.Statement(kSelect);
    s->BindText(1, key);
    // The key is the primary key, so one step finds the only possible row.
    if (!s->Step()) return Found::Missing;
    using K = SqliteStatement::ColumnKind;
    // A tag that is not an integer becomes -1 and ends in the default branch as an unknown type.
    int64_t tag = s->Kind(0) == K::Integer ? s->Int(0) : -1;
    // Taken before the value is read, since SQLite leaves a column's reported type undefined once
    // a read has converted it.
    K kind = s->Kind(1);
    switch (tag) {
        case static_cast<int64_t>(SaveType::Int): {
            // Read as 64 bits and checked before narrowing: 3000000000 is above 2147483647 and is
            // reported as corrupt instead of wrapping to a negative number.
            int64_t v = s->Int(1);
            if (kind != K::Integer || v < std::numeric_limits<int32_t>::min() ||
                v > std::numeric_limits<int32_t>::max()) {
                why = "not an int32";
                return Found::Corrupt;
            }
            out = SaveValue(static_cast<int32_t>(v));
            return Found::Ok;
        }
        case static_cast<int64_t>(SaveType::Bool): {
            // Save writes only 0 and 1, so a 2 here counts as corrupt rather than as true.
            int64_t v = s->Int(1);
            if (kind != K::Integer || (v != 0 && v != 1)) {
                why = "not a bool";
                return Found::Corrupt;
            }
            out = SaveValue(v == 1);
            return Found::Ok;
        }
        case static_cast<int64_t>(SaveType::Float): {
            // The one text accepted under the float tag; other text fails the kind check below.
            if (kind == K::Text && s->Text(1) == kNaNText) {
                out = SaveValue(std::numeric_limits<float>::quiet_NaN());
                return Found::Ok;
            }
            float v = 0;
            // An integer column is accepted as well as a real one; ToFloat then decides whether
            // the double can become a float.
            if ((kind != K::Real && kind != K::Integer) || !SaveValueCodec::ToFloat(s->Double(1), v)) {
                why = "not a float";
                return Found::Corrupt;
            }
            out = SaveValue(v);
            return Found::Ok;
        }
        case static_cast<int64_t>(SaveType::String): {
            if (kind != K::Text && kind != K::Blob) {
                why = "not a string";
                return Found::Corrupt;
            }
            // Copied into a string of its own, so the value does not depend on the statement once
            // this returns.
            out = SaveValue(std::string(s->Text(1)));
            return Found::Ok;
        }
        case static_cast<int64_t>(SaveType::Object):
        case static_cast<int64_t>(SaveType::ObjectArray):
        case static_cast<int64_t>(SaveType::StringList): {
            if (kind != K::Text) {
                why = "not text";
                return Found::Corrupt;
            }
            // The three composites share the text column, so the tag tells Decode which shape to
            // expect. An empty result means corrupt, with the cause in `why`.
            out = SaveValueCodec::Decode(static_cast<SaveType>(tag), s->Text(1), why);
            return out ? Found::Ok : Found::Corrupt;
        }
        default:
            why = "unknown type tag";
            return Found::Corrupt;
    }
}

}  // namespace

// The lenient read: a missing key gives an empty result silently, a corrupt row gives one with a
// console error, and only a database failure throws.
std::optional<SaveValue> SaveGameStore::LoadValue(std::string_view key) const {
    std::optional<SaveValue> out;
    std::string why;
    try {
        if (ReadRow(*m_Db, key, out, why) == Found::Corrupt) {
            Console::Error("{}: the value of \"{}\" does not decode ({}); read as missing", m_File.string(), key, why);
            return std::nullopt;
        }
    } catch (const SqliteError& e) {
        throw SaveGameError(SaveGameError::Reason::Storage,
                            fmt::format("{}: reading \"{}\" failed: {}", m_File.string(), key, e.what()));
    }
    return out;
}

// The strict read: a missing key, a corrupt row and a database failure each throw with their own
// reason.
SaveValue SaveGameStore::LoadExisting(std::string_view key) const {
    std::optional<SaveValue> out;
    std::string why;
    Found found;
    try {
        found = ReadRow(*m_Db, key, out, why);
    } catch (const SqliteError& e) {
        throw SaveGameError(SaveGameError::Reason::Storage,
                            fmt::format("{}: reading \"{}\" failed: {}", m_File.string(), key, e.what()));
    }
    if (found == Found::Missing)
        throw SaveGameError(SaveGameError::Reason::KeyNotFound, fmt::format("key \"{}\" is not saved", key));
    if (found == Found::Corrupt) {
        throw SaveGameError(SaveGameError::Reason::Corrupt,
                            fmt::format("{}: the value of \"{}\" does not decode ({})", m_File.string(), key, why));
    }
    // Each path of ReadRow that returns Ok has filled `out`, so it can be dereferenced here.
    return std::move(*out);
}

std::optional<SaveType> SaveGameStore::TypeOfKey(std::string_view key) const {
    try {
        SqliteStatement::Use s = m_Db->Statement(kType);
        s->BindText(1, key);
        if (!s->Step()) return std::nullopt;
        int64_t tag = s->Int(0);
        // Relies on Int being the lowest and StringList the highest SaveType; a type added outside
        // that range would be reported as no type.
        if (tag < static_cast<int64_t>(SaveType::Int) || tag > static_cast<int64_t>(SaveType::StringList))
            return std::nullopt;
        return static_cast<SaveType>(tag);
    } catch (const SqliteError& e) {
        throw SaveGameError(SaveGameError::Reason::Storage,
                            fmt::format("{}: reading \"{}\" failed: {}", m_File.string(), key, e.what()));
    }
}

bool SaveGameStore::KeyExists(std::string_view key) const {
    try {
        SqliteStatement::Use s = m_Db->Statement(kType);
        s->BindText(1, key);
        // Looks for the row without decoding it, so a key whose value LoadValue rejects still
        // exists here.
        return s->Step();
    } catch (const SqliteError& e) {
        throw SaveGameError(SaveGameError::Reason::Storage,
                            fmt::format("{}: reading \"{}\" failed: {}", m_File.string(), key, e.what()));
    }
}

void SaveGameStore::DeleteKey(std::string_view key) {
    try {
        m_Db->Write([&] {
            SqliteStatement::Use s = m_Db->Statement(kDelete);
            s->BindText(1, key);
            // Deleting a key that is not stored removes no row and is not an error.
            s->Step();
        });
    } catch (const SqliteError& e) {
        throw SaveGameError(SaveGameError::Reason::Storage,
                            fmt::format("{}: deleting \"{}\" failed: {}", m_File.string(), key, e.what()));
    }
}

std::vector<std::string> SaveGameStore::GetKeys() const {
    std::vector<std::string> keys;
    try {
        // Keys come in SQLite's default byte order, so "B" is listed before "a".
        SqliteStatement::Use s = m_Db->Statement(kKeys);
        while (s->Step()) keys.emplace_back(s->Text(0));
    } catch (const SqliteError& e) {
        throw SaveGameError(SaveGameError::Reason::Storage,
                            fmt::format("{}: listing keys failed: {}", m_File.string(), e.what()));
    }
    return keys;
}

void SaveGameStore::DeleteAllKeys() {
    try {
        // Removes the rows but keeps the file and its table, unlike DeleteFile.
        m_Db->Write([&] { m_Db->Statement(kDeleteAll)->Step(); });
    } catch (const SqliteError& e) {
        throw SaveGameError(SaveGameError::Reason::Storage,
                            fmt::format("{}: deleting every key failed: {}", m_File.string(), e.what()));
    }
}

void SaveGameStore::DeleteFile() {
    // The connection must close before its files go; Windows, for one, normally refuses to delete
    // an open database.
    m_Db.reset();
    std::error_code ec;
    SqliteDatabase::RemoveFiles(m_File, ec);
    // A failed removal is only logged, and the store reopens either way, so the old entries may
    // still be there afterwards.
    if (ec) Console::Error("{}: cannot delete: {}", m_File.string(), ec.message());
    Open();
}

}  // namespace Engine
