/*
 * Keeps one process-wide SaveGameStore and routes each preference read and write through it.
 * Store() decides on every access which file should be open and returns null when that file could
 * not be opened. Store errors are caught here and logged, so callers see a default, false or an
 * ignored write instead of a SaveGameError.
 */
#include "engine/store/Preferences.h"

#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/store/SaveGameStore.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

// The preferences keep only ints, floats and strings; they share the save-game store's file
// layout. The store is opened at first use and again whenever the folder it follows changes.
struct PrefsState {
    // Empty both before first use and after a failed open; `failed` tells the two apart.
    std::optional<SaveGameStore> store;
    fs::path file;       // the file in use, or the one that failed to open
    std::string folder;  // the persistent-data folder `file` was made from
    // While set, changes of the persistent-data folder are ignored; Close() clears it.
    bool explicitFile = false;
    bool failed = false;  // `file` could not be opened; not retried until the path changes
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

void OpenFile(PrefsState& st, fs::path file) {
    // The old store goes first, so a failed open can't leave calls working on the previous file.
    st.store.reset();
    st.file = std::move(file);
    st.failed = false;
    try {
        st.store.emplace(st.file);
    } catch (const SaveGameError& e) {
        Console::Error("Preferences: {}; reads give their defaults", e.what());
        st.failed = true;  // writes are logged as ignored
    }
}

SaveGameStore* Store() {
    PrefsState& st = State();
    if (!st.explicitFile) {
        const std::string& folder = Application::persistentDataPath();
        // With folder A open, a change to B reopens there. A failed open in A is not repeated on
        // each call, but the change to B still triggers a new attempt.
        if ((!st.store && !st.failed) || folder != st.folder) {
            st.folder = folder;
            OpenFile(st, fs::path(folder) / Preferences::FileName);
        }
    }
    // Points into the optional, so it is valid only until the next OpenFile or Close.
    return st.store ? &*st.store : nullptr;
}

void LogClosed(std::string_view what, std::string_view key) {
    Console::Error("Preferences: {} \"{}\" ignored: {} is not open", what, key, State().file.string());
}

template <class T>
T Get(std::string_view key, T defaultValue) {
    SaveGameStore* store = Store();
    if (!store) return defaultValue;
    try {
        std::optional<SaveValue> v = store->LoadValue(key);
        // An empty result covers a missing key and a value that does not decode. A stored int 3
        // asked for as a float also ends at the default, not at 3.0.
        if (v)
            if (const T* typed = v->TryGet<T>()) return *typed;
    } catch (const SaveGameError& e) {
        Console::Error("Preferences: {}; the default is used", e.what());
    }
    return defaultValue;
}

void Set(std::string_view key, const SaveValue& value) {
    SaveGameStore* store = Store();
    if (!store) return LogClosed("setting", key);
    try {
        store->Save(key, value);
    } catch (const SaveGameError& e) {
        Console::Error("Preferences: {}; the old value stays", e.what());
    }
}

}  // namespace

void Preferences::SetString(std::string_view key, std::string_view value) {
    Set(key, SaveValue(value));
}
std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    return Get<std::string>(key, std::string(defaultValue));
}
void Preferences::SetInt(std::string_view key, int32_t value) {
    Set(key, SaveValue(value));
}
int32_t Preferences::GetInt(std::string_view key, int32_t defaultValue) {
    return Get<int32_t>(key, defaultValue);
}
void Preferences::SetFloat(std::string_view key, float value) {
    Set(key, SaveValue(value));
}
float Preferences::GetFloat(std::string_view key, float defaultValue) {
    return Get<float>(key, defaultValue);
}

bool Preferences::HasKey(std::string_view key) {
    SaveGameStore* store = Store();
    if (!store) return false;
    try {
        // Checks for a row only, not its type: after SetInt this is true, yet GetString still
        // returns its default.
        return store->KeyExists(key);
    } catch (const SaveGameError& e) {
        Console::Error("Preferences: {}", e.what());
        return false;
    }
}

void Preferences::DeleteKey(std::string_view key) {
    SaveGameStore* store = Store();
    if (!store) return LogClosed("deleting", key);
    try {
        store->DeleteKey(key);
    } catch (const SaveGameError& e) {
        Console::Error("Preferences: {}", e.what());
    }
}

void Preferences::DeleteAll() {
    SaveGameStore* store = Store();
    if (!store) return LogClosed("deleting", "*");
    try {
        store->DeleteAllKeys();
    } catch (const SaveGameError& e) {
        Console::Error("Preferences: {}", e.what());
    }
}

void Preferences::Save() {}

void Preferences::Open(const fs::path& file) {
    PrefsState& st = State();
    // Stays set even if the open fails, so later calls don't fall back to the persistent-data
    // file.
    st.explicitFile = true;
    OpenFile(st, file);
}

void Preferences::Close() {
    PrefsState& st = State();
    st.store.reset();
    st.file.clear();
    // With the store, folder and both flags cleared, the next Store() call sees the state of first
    // use and opens again.
    st.folder.clear();
    st.explicitFile = false;
    st.failed = false;
}

fs::path Preferences::FilePath() {
    // Opens nothing itself; after a failed open it names the file that failed.
    return State().file;
}

}  // namespace Engine
