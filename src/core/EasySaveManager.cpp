/*
 * Keeps saved settings in three places that must agree: the store on disk, the list of key names,
 * and the in-memory cache built from that list. Every path first goes through Store(), which picks
 * the folder, and then loads if needed. New keys are written, registered and reloaded in that
 * order.
 */
#include "src/core/EasySaveManager.h"

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/store/SaveGameStore.h"

#include <algorithm>

namespace {
// Every static of the manager in one record (beside the store's full type): a reset is one
// assignment, and a static added here is reset with the others.
struct EasySaveState {
    std::vector<std::string> saveDataNameList;
    std::unordered_map<std::string, Engine::SaveValue> cacheData;
    std::unique_ptr<Engine::SaveGameStore> store;
    std::filesystem::path storeFolder;
    bool loaded = false;
};
EasySaveState s_State;
}  // namespace

// These references bind to members of s_State, which is defined above them and so is constructed
// first; assigning to the record keeps them valid.
std::vector<std::string>& EasySaveManager::saveDataNameList = s_State.saveDataNameList;
std::unordered_map<std::string, Engine::SaveValue>& EasySaveManager::cacheData = s_State.cacheData;
std::unique_ptr<Engine::SaveGameStore>& EasySaveManager::m_Store = s_State.store;
std::filesystem::path& EasySaveManager::m_StoreFolder = s_State.storeFolder;
bool& EasySaveManager::m_Loaded = s_State.loaded;

Engine::SaveGameStore& EasySaveManager::Store() {
    std::filesystem::path folder = Engine::Application::persistentDataPath();
    if (!m_Store || folder != m_StoreFolder) {
        // The old store is destroyed before its successor is constructed; assigning directly would
        // have both open for a moment.
        m_Store.reset();
        m_Store = std::make_unique<Engine::SaveGameStore>();
        m_StoreFolder = folder;
        m_Loaded = false;
    }
    return *m_Store;
}

void EasySaveManager::EnsureLoaded() {
    // Called for its side effect: a changed folder clears m_Loaded, so the test below must come
    // after it.
    Store();
    if (!m_Loaded) GetLoadData();
}

void EasySaveManager::GetLoadData() {
    auto& store = Store();
    m_Loaded = true;
    cacheData.clear();
    saveDataNameList.clear();
    std::string registryKey(SaveDataNameListKey);
    bool haveRegistry = false;
    if (store.KeyExists(registryKey)) {
        auto value = store.LoadValue(registryKey);
        if (value && value->Is<std::vector<std::string>>()) {
            saveDataNameList = value->Get<std::vector<std::string>>();
            haveRegistry = true;
        } else {
            Engine::Console::Error("EasySaveManager: the stored \"{}\" is not a list of key names; starting a new one",
                                   registryKey);
        }
    }
    if (!haveRegistry) store.Save(registryKey, Engine::SaveValue(saveDataNameList));
    for (const auto& key : saveDataNameList) {
        // A name listed twice is read once. A listed name without a stored value gets no cache
        // entry, so GetData treats it as a miss and stores the default.
        if (cacheData.count(key)) continue;
        if (auto value = store.LoadValue(key)) cacheData.emplace(key, std::move(*value));
    }
}

void EasySaveManager::Save(const std::string& key, const Engine::SaveValue& value) {
    Store().Save(key, value);
}

// The name must be registered before the reload, which caches listed keys only. With "a" listed,
// storing "b" writes b, saves the list [a, b], then rereads both.
void EasySaveManager::StoreNew(const std::string& key, const Engine::SaveValue& value) {
    Save(key, value);
    SaveDataNameListAdd(key);
    GetLoadData();
}

void EasySaveManager::SaveDataNameListAdd(const std::string& key) {
    // Without the load, the list saved below could hold this key alone and lose the earlier names.
    EnsureLoaded();
    if (std::find(saveDataNameList.begin(), saveDataNameList.end(), key) == saveDataNameList.end())
        saveDataNameList.push_back(key);
    Save(std::string(SaveDataNameListKey), Engine::SaveValue(saveDataNameList));
}

void EasySaveManager::DeleteAllData() {
    auto& store = Store();
    if (!m_Loaded) GetLoadData();
    cacheData.clear();
    // Only registered keys are deleted; anything else in the store stays.
    for (const auto& key : saveDataNameList)
        if (store.KeyExists(key)) store.DeleteKey(key);
    std::string registryKey(SaveDataNameListKey);
    store.DeleteKey(registryKey);
    saveDataNameList.clear();
    store.Save(registryKey, Engine::SaveValue(saveDataNameList));
}

void EasySaveManager::ResetStaticState() {
    m_Store.reset();  // the store closes before the rest goes
    // Clears memory only; saved values remain, and the next access reopens the store and reloads.
    s_State = {};
}
