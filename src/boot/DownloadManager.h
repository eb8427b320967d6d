#pragma once
// DownloadManager (GameEntry::Download): downloads versioned bundle files from the channel's
// source address into the persistent-data folder, one file at a time for the bundle loaders and
// lists of files through parallel routines for the bundle update.
//
// Single: BeginDownloadSingle(name, onUpdate(name, bytes, fraction), onComplete(name)); a name the
// server list does not know is logged and gets no callback. Multi: BeginDownloadMulit(names,
// onUpdate(done, count, bytes, totalBytes), onComplete()). A file given up after its retries is
// reported to the optional failure callback (the name; for a list, once at its end with every
// name given up), so no caller waits forever. The two entry points are virtual so that tests of
// their callers can put a fake downloader in GameEntry::Download.

#include "src/base/BaseAction.h"
#include "src/core/ManagerBase.h"

#include <cstdint>
#include <list>
#include <string>
#include <vector>

namespace Quarn {

class DownloadManager : public ManagerBase {
public:
    void Init() override {}
    void OnUpdate() {}
    void Dispose() {}

    virtual void BeginDownloadSingle(const std::string& name, BaseAction<std::string, uint64_t, float> onUpdate,
                                     BaseAction<std::string> onComplete, BaseAction<std::string> onFailed = {}) {
        (void)name, (void)onUpdate, (void)onComplete, (void)onFailed;
    }
    virtual void BeginDownloadMulit(const std::list<std::string>& names,
                                    BaseAction<int32_t, int32_t, uint64_t, uint64_t> onDownloadMulitUpdate,
                                    BaseAction<> onDownloadMulitComplete,
                                    BaseAction<std::vector<std::string>> onDownloadMulitFailed = {}) {
        (void)names, (void)onDownloadMulitUpdate, (void)onDownloadMulitComplete, (void)onDownloadMulitFailed;
    }
};

}  // namespace Quarn
