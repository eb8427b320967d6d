#pragma once
// The save-game store: typed values under string keys in one SQLite file.
//
//   Engine::SaveGameStore store;                    // <persistent-data folder>/SaveFile.db
//   store.Save("SocketType", 0);
//   int32_t t = store.Load<int32_t>("SocketType");  // throws SaveGameError when missing
//   float v = store.Load("MusicVolume", 1.0f);       // the default when missing
//   if (store.KeyExists("LoginMode")) store.DeleteKey("LoginMode");
//
// Types (SaveValue.h): int32, float, bool, string, object, array of objects, list of strings.
// Floats round-trip bit for bit (0.1f reads back as 0.1f). Keys and strings are arbitrary UTF-8
// without NUL; every key is bound as a parameter, never spliced into SQL.
//
// Reading:
//   Load<T>(key)           throws SaveGameError: KeyNotFound, TypeMismatch (saved as another type),
//                          or Corrupt (the stored bytes do not decode).
//   Load(key, default)     the default when the key is missing or its value does not decode (a
//                          console error then);
//                          still throws TypeMismatch when the key holds another type, since that
//                          is a caller's error, not a missing value.
// Writing: every Save/DeleteKey is one transaction, so a crash keeps the old value or the new one;
// once Save returns, the write survives the process being killed (the file is in write-ahead-log
// mode, see SqliteDatabase.h).
// A failed read or write throws SaveGameError (Storage) whose text names the file, the key and
// SQLite's reason; the store does not log it, whoever catches it does.
//
// Opening: a file that SQLite cannot use as this store's database (not a database, a damaged one,
// or one with a foreign table layout) is renamed "<name>.corrupt-<n>" with a console error, and
// the store starts empty in a new file. Main thread only.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/SaveGameError.h"
#include "engine/store/SaveValue.h"

namespace Engine {

class SqliteDatabase;

class SaveGameStore {
public:
    static constexpr std::string_view DefaultFileName = "SaveFile.db";

    // The default file in Application's persistent-data folder.
    SaveGameStore();
    // An explicit file (its folder is created when missing).
    explicit SaveGameStore(std::filesystem::path file);
    ~SaveGameStore();
    SaveGameStore(SaveGameStore&&) noexcept;
    SaveGameStore& operator=(SaveGameStore&&) noexcept;

    void Save(std::string_view key, const SaveValue& value);

    // The stored value, or nullopt when missing or undecodable (the latter logged).
    std::optional<SaveValue> LoadValue(std::string_view key) const;

    template <class T>
    T Load(std::string_view key) const {
        SaveValue::TypeOf<T>();
        return LoadExisting(key).Get<T>();
    }
    template <class T>
    T Load(std::string_view key, const T& defaultValue) const {
        SaveValue::TypeOf<T>();
        std::optional<SaveValue> v = LoadValue(key);
        if (!v) return defaultValue;
        return v->Get<T>();
    }
    std::string Load(std::string_view key, const char* defaultValue) const {
        return Load<std::string>(key, std::string(defaultValue));
    }

    // The type a key was saved with; nullopt when missing.
    std::optional<SaveType> TypeOfKey(std::string_view key) const;

    bool KeyExists(std::string_view key) const;
    void DeleteKey(std::string_view key);      // a missing key is fine
    std::vector<std::string> GetKeys() const;  // in key order

    // Deletes every key in one transaction.
    void DeleteAllKeys();
    // Removes the file; the store stays usable and starts empty.
    void DeleteFile();

    const std::filesystem::path& FilePath() const { return m_File; }

private:
    SaveValue LoadExisting(std::string_view key) const;
    void Open();

    std::filesystem::path m_File;
    std::unique_ptr<SqliteDatabase> m_Db;
};

}  // namespace Engine
