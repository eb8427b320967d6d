#pragma once
// EasySaveManager (GameEntry::EasySave): the player's saved settings, typed values under string
// keys in the save-game store, with an in-memory cache and a persisted registry of every key
// written ("saveDataNameList"). Reads of known keys are served from memory; the first read of a
// key stores the caller's default, so the first read fixes the value.
//
// The store loads itself on first use (from the persistent-data folder in force), so a read or
// write made before Init (the audio manager reads at its own creation) sees every saved key and
// cannot drop the others from the registry. Init reloads. Opening the store again happens by
// itself when the persistent-data folder changes.
//
// Storage errors of the store reach the caller (SaveGameError); reading a key as another type
// than it was saved with throws SaveGameError (TypeMismatch). A registry that is not a list of
// names is reported on the console and replaced by an empty one.

#include "engine/store/SaveValue.h"
#include "src/core/ManagerBase.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {
class SaveGameStore;
}

class EasySaveManager : public Quarn::ManagerBase {
public:
    static constexpr std::string_view SaveDataNameListKey = "saveDataNameList";

    // Both live in the manager's one state record (EasySaveManager.cpp), reset as a whole.
    static std::vector<std::string>& saveDataNameList;
    static std::unordered_map<std::string, Engine::SaveValue>& cacheData;

    void Init() override { GetLoadData(); }
    void OnUpdate() {}
    void Dispose() {}

    // Rebuilds the cache from storage.
    static void GetLoadData();

    template <class T>
    static T GetData(const std::string& key, const T& defaultData) {
        EnsureLoaded();
        auto it = cacheData.find(key);
        if (it != cacheData.end()) return it->second.Get<T>();
        StoreNew(key, Engine::SaveValue(defaultData));
        return defaultData;
    }
    template <class T>
    static void SetData(const std::string& key, const T& data) {
        EnsureLoaded();
        auto it = cacheData.find(key);
        if (it != cacheData.end()) {
            it->second = Engine::SaveValue(data);
            Save(key, it->second);
            return;
        }
        StoreNew(key, Engine::SaveValue(data));
    }

    static void SaveDataNameListAdd(const std::string& key);
    static void DeleteAllData();

    // The stored value whatever type it was saved with (a read "as an object"); on a miss the
    // default is stored, with its own type, as GetData does.
    static Engine::SaveValue GetValueData(const std::string& key, const Engine::SaveValue& defaultData) {
        EnsureLoaded();
        auto it = cacheData.find(key);
        if (it != cacheData.end()) return it->second;
        StoreNew(key, defaultData);
        return defaultData;
    }

    // Typed front for scripts and the other managers.
    static Engine::SaveObject GetOBJData(const std::string& key, const Engine::SaveObject& d) {
        return GetData(key, d);
    }
    static void SetOBJData(const std::string& key, const Engine::SaveObject& v) { SetData(key, v); }
    static std::vector<Engine::SaveObject> GetData(const std::string& key, const std::vector<Engine::SaveObject>& d) {
        return GetData<std::vector<Engine::SaveObject>>(key, d);
    }
    static void SetData(const std::string& key, const std::vector<Engine::SaveObject>& v) {
        SetData<std::vector<Engine::SaveObject>>(key, v);
    }
    static int32_t GetIntData(const std::string& key, int32_t d) { return GetData(key, d); }
    static void SetIntData(const std::string& key, int32_t v) { SetData(key, v); }
    static std::string GetStringData(const std::string& key, const std::string& d) { return GetData(key, d); }
    static void SetStringData(const std::string& key, const std::string& v) { SetData(key, v); }
    static bool GetBoolData(const std::string& key, bool d) { return GetData(key, d); }
    static void SetBoolData(const std::string& key, bool v) { SetData(key, v); }
    static float GetFloatData(const std::string& key, float d) { return GetData(key, d); }
    static void SetFloatData(const std::string& key, float v) { SetData(key, v); }

    // Closes the store and forgets the cache and registry (host restart, tests).
    static void ResetStaticState();

private:
    static void EnsureLoaded();
    static Engine::SaveGameStore& Store();
    static void Save(const std::string& key, const Engine::SaveValue& value);
    static void StoreNew(const std::string& key, const Engine::SaveValue& value);

    static std::unique_ptr<Engine::SaveGameStore>& m_Store;
    static std::filesystem::path& m_StoreFolder;
    static bool& m_Loaded;
};
