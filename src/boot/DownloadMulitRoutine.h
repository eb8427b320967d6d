#pragma once
// DownloadMulitRoutine: downloads a list of bundle files through a fixed number of parallel
// DownloadRoutines (pooled, DownloadManager::DownloadRoutineCount of them at most), each taking
// the next waiting name when its file is done.
//
// Names without a server entry, and repeats of a name, are skipped. Progress is (files done,
// files to download, bytes received, bytes to download); the end is an update of (n, n, total,
// total) and then the completion, once. A list with nothing to download ends in the next tick.
// A file given up counts as done; when the list has such files it ends with onFailed (the names
// given up) in place of onComplete, or, without onFailed, with onComplete after a console error
// naming them, so no caller waits forever.
//
// A routine whose file is in place before the frame reports it hands the next waiting name to
// another pooled routine at once, so the transfers do not wait for frames; no more than the
// routine count of transfers run at a time.
//
// Started by the downloader, a name that another download is already fetching is not fetched a
// second time: this list waits for that download and counts its end.
// Main thread only.

#include "src/base/BaseAction.h"
#include "src/boot/DownloadRoutine.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Quarn {

class DownloadManager;

class DownloadMulitRoutine : public std::enable_shared_from_this<DownloadMulitRoutine> {
public:
    using UpdateAction = BaseAction<int32_t, int32_t, uint64_t, uint64_t>;
    using CompleteAction = BaseAction<std::shared_ptr<DownloadMulitRoutine>>;
    using FailedAction = BaseAction<std::shared_ptr<DownloadMulitRoutine>, std::vector<std::string>>;

    void BeginDownloadMulit(const std::list<std::string>& names, UpdateAction onDownloadMulitUpdate,
                            CompleteAction onDownloadMulitComplete, FailedAction onDownloadMulitFailed = {});
    void OnUpdate();
    // Resets the running routines (their requests aborted, their files closed), returns them to
    // the pool and empties the lists; no callback runs after it.
    void Dispose();

    int32_t DownloadMulitNeedCount() const { return m_DownloadMulitNeedCount; }
    int32_t DownloadMulitCurrCount() const { return m_DownloadMulitCurrCount; }
    uint64_t DownloadMulitTotalSize() const { return m_DownloadMulitTotalSize; }
    uint64_t DownloadMulitCurrSize() const { return m_DownloadMulitCurrSize; }
    size_t RunningRoutines() const { return m_DownloadRoutineList.size(); }

private:
    friend class DownloadManager;

    bool StartNext(const std::shared_ptr<DownloadRoutine>& routine);
    void Relieve(const std::shared_ptr<DownloadRoutine>& routine);
    void OnFileUpdate(const std::string& name, uint64_t received);
    void OnFileEnd(const std::string& name, const std::shared_ptr<DownloadRoutine>& routine, bool ok);
    void CountFile(const std::string& name, bool ok);
    void Notify();
    void Finish();

    std::list<std::shared_ptr<DownloadRoutine>> m_DownloadRoutineList;
    std::list<std::string> m_NeedDownloadList;
    UpdateAction m_OnDownloadMulitUpdate;
    CompleteAction m_OnDownloadMulitComplete;
    FailedAction m_OnDownloadMulitFailed;
    int32_t m_DownloadMulitNeedCount = 0;
    int32_t m_DownloadMulitCurrCount = 0;
    uint64_t m_DownloadMulitTotalSize = 0;
    uint64_t m_DownloadMulitCurrSize = 0;
    std::unordered_map<std::string, uint64_t> m_DownloadMulitCurrSizeDic;

    std::weak_ptr<DownloadManager> m_Owner;  // set by the downloader: shared names, settings
    std::vector<std::string> m_Failed;
    bool m_Running = false;
    bool m_FinishPending = false;  // ended while starting (or nothing to download): ends in the next tick
    bool m_Starting = false;
    uint64_t m_Generation = 0;                              // bumped by every start and Dispose: stale joins do nothing
    std::unordered_set<const DownloadRoutine*> m_Relieved;  // placed, their next name already started
};

}  // namespace Quarn
