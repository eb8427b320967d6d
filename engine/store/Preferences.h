#pragma once
// The preferences store: small strings, ints and floats under string keys, kept in one SQLite
// file ("Preferences.db") in Application's persistent-data folder.
//
//   Engine::Preferences::SetString("ResVersion", "1.2.0");
//   std::string v = Engine::Preferences::GetString("ResVersion", "0.0.0");
//   if (Engine::Preferences::HasKey(bundleName)) Engine::Preferences::DeleteKey(bundleName);
//
// Behaviour game code relies on:
// - A Get of a missing key, or of a key set with another type, returns the default.
// - A Set replaces the key's value and type. Every Set/Delete is one committed transaction, so
//   Save() has nothing left to write (kept for callers that call it after a batch).
// - Keys and strings are arbitrary UTF-8 without NUL, bound as parameters, never spliced into SQL.
// - The file is opened at first use. When Application's persistent-data folder changes, the next
//   call opens the file of the new folder; tests may also Open() an explicit file or Close().
// - A file that is not a usable database is renamed "<name>.corrupt-<n>" with a console error and
//   the store starts empty. A failed read or write is logged; a read then returns the default.
// Main thread only.

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

class Preferences {
public:
    static constexpr std::string_view FileName = "Preferences.db";

    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int32_t value);
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();

    // Opens an explicit file instead of the persistent-data one (tests, tools).
    static void Open(const std::filesystem::path& file);
    // Closes the file; the next call opens the persistent-data one again.
    static void Close();
    // The file in use (empty before first use).
    static std::filesystem::path FilePath();
};

}  // namespace Engine
