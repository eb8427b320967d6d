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
//
// A name already being downloaded (by a single or a multi download) is not fetched twice: the
// second request joins the first and hears of its end (and, for a single, its progress).
//
// Init reads "Download_FlushSize" (KiB), "Download_RoutineCount", "Download_Retry" and
// "Download_RetryInterval" (seconds of game time) from the settings table for the device grade;
// a routine count below 1 reads 1 with a console warning. Every frame OnUpdate ticks the single
// routines, then the multi-file routines, each list as it stood when its walk began (a routine
// that left it meanwhile is skipped). Dispose aborts every running request, closes the files (the
// temporary files and their preferences stay for a later resume) and empties both lists.
//
// Every callback of a caller runs inside OnUpdate, guarded: what it raises is logged with the
// download it belongs to, and the downloads go on. Main thread only.

#include "src/base/BaseAction.h"
#include "src/boot/DownloadMulitRoutine.h"
#include "src/boot/DownloadRoutine.h"
#include "src/core/ManagerBase.h"

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Quarn {

class DownloadManager : public ManagerBase, public std::enable_shared_from_this<DownloadManager> {
public:
    void Init() override;
    void OnUpdate();
    void Dispose();

    virtual void BeginDownloadSingle(const std::string& name, BaseAction<std::string, uint64_t, float> onUpdate,
                                     BaseAction<std::string> onComplete, BaseAction<std::string> onFailed = {});
    virtual void BeginDownloadMulit(const std::list<std::string>& names,
                                    BaseAction<int32_t, int32_t, uint64_t, uint64_t> onDownloadMulitUpdate,
                                    BaseAction<> onDownloadMulitComplete,
                                    BaseAction<std::vector<std::string>> onDownloadMulitFailed = {});

    int32_t FlushSize() const { return m_FlushSize; }
    int32_t DownloadRoutineCount() const { return m_DownloadRoutineCount; }
    int32_t Retry() const { return m_Retry; }
    int32_t RetryInterval() const { return m_RetryInterval; }
    DownloadSettings RoutineSettings() const { return {m_FlushSize, m_Retry, m_RetryInterval}; }

    const std::list<std::shared_ptr<DownloadRoutine>>& DownloadSingleRoutineList() const {
        return m_DownloadSingleRoutineList;
    }
    const std::list<std::shared_ptr<DownloadMulitRoutine>>& DownloadMulitRoutineList() const {
        return m_DownloadMulitRoutineList;
    }
    // Whether a download of the name runs now.
    bool IsDownloading(const std::string& name) const { return m_InFlight.count(name) != 0; }

private:
    friend class DownloadMulitRoutine;

    // A request that joined the download of a name already running.
    struct Joined {
        std::function<void(uint64_t bytes, float fraction)> onUpdate;
        std::function<void(bool ok)> onEnd;
    };
    bool Join(const std::string& name, Joined joined);
    void Track(const std::string& name);
    void Progress(const std::string& name, uint64_t bytes, float fraction);
    // Forgets the name's download, runs first (its own caller), then tells the requests that joined.
    void EndTracking(const std::string& name, bool ok, const std::function<void()>& first);
    void EndSingle(const std::shared_ptr<DownloadRoutine>& routine);
    void EndMulit(const std::shared_ptr<DownloadMulitRoutine>& routine);

    int32_t m_FlushSize = 0;
    int32_t m_DownloadRoutineCount = 1;
    int32_t m_Retry = 1;
    int32_t m_RetryInterval = 0;
    std::list<std::shared_ptr<DownloadRoutine>> m_DownloadSingleRoutineList;
    std::list<std::shared_ptr<DownloadMulitRoutine>> m_DownloadMulitRoutineList;
    std::unordered_map<std::string, std::vector<Joined>> m_InFlight;
    uint64_t m_Disposals = 0;  // a Dispose during a walk ends it
};

}  // namespace Quarn
