#pragma once
// FakeDownloadManager: a downloader for tests of its callers, put in GameEntry::Download. It
// copies bundle files from a source folder (a content server's folder) into the persistent-data
// folder and records each with ResourceManager::SaveVersion, as the real one does, one frame
// after the call. Names the server list does not know are skipped (multi) or get no callback
// (single), as with the real one. Names told to fail are given up: reported to the failure
// callback (multi: once at the end, with every name given up), and, for a list, the completion
// follows when completeAfterFailure is set.
//
//   auto fake = std::make_shared<FakeDownloadManager>(serverFolder);
//   fake->Fail("download/ui/icons.assetbundle");
//   Quarn::GameEntry::Download = fake;

#include "src/boot/DownloadManager.h"

#include <filesystem>
#include <list>
#include <set>
#include <string>
#include <vector>

class FakeDownloadManager : public Quarn::DownloadManager {
public:
    explicit FakeDownloadManager(std::filesystem::path source) : m_Source(std::move(source)) {}

    void Fail(const std::string& name) { m_Fail.insert(name); }
    bool completeAfterFailure = false;

    // Every name asked for, in call order (single and multi).
    std::vector<std::string> requested;
    int multiCalls = 0;
    int singleCalls = 0;

    void BeginDownloadSingle(const std::string& name, Quarn::BaseAction<std::string, uint64_t, float> onUpdate,
                             Quarn::BaseAction<std::string> onComplete,
                             Quarn::BaseAction<std::string> onFailed = {}) override;
    void BeginDownloadMulit(const std::list<std::string>& names,
                            Quarn::BaseAction<int32_t, int32_t, uint64_t, uint64_t> onDownloadMulitUpdate,
                            Quarn::BaseAction<> onDownloadMulitComplete,
                            Quarn::BaseAction<std::vector<std::string>> onDownloadMulitFailed = {}) override;

private:
    // Copies one file and records it; false when it is to fail or cannot be copied.
    bool Fetch(const std::string& name);

    std::filesystem::path m_Source;
    std::set<std::string> m_Fail;
};
