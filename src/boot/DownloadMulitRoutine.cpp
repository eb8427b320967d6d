#include "src/boot/DownloadMulitRoutine.h"

#include "engine/core/Console.h"
#include "engine/core/ScriptErrorLog.h"
#include "src/boot/DownloadManager.h"
#include "src/boot/DownloadObjectPool.h"
#include "src/resources/AddressableManager.h"
#include "src/resources/ResourceSlots.h"

#include <algorithm>
#include <unordered_set>

namespace Quarn {

namespace {

const AssetBundleInfoEntity* ServerEntry(const std::string& name) {
    const auto& resource = Resources.Resource;
    return resource ? resource->ResourceManager.GetAssetBundleInfo(name) : nullptr;
}

}  // namespace

void DownloadMulitRoutine::BeginDownloadMulit(const std::list<std::string>& names, UpdateAction onDownloadMulitUpdate,
                                              CompleteAction onDownloadMulitComplete,
                                              FailedAction onDownloadMulitFailed) {
    Dispose();
    m_OnDownloadMulitUpdate = std::move(onDownloadMulitUpdate);
    m_OnDownloadMulitComplete = std::move(onDownloadMulitComplete);
    m_OnDownloadMulitFailed = std::move(onDownloadMulitFailed);
    m_Running = true;

    std::unordered_set<std::string> seen;
    for (const auto& name : names) {
        if (!seen.insert(name).second) continue;
        const auto* entry = ServerEntry(name);
        if (!entry) continue;
        m_DownloadMulitTotalSize += entry->Size;
        ++m_DownloadMulitNeedCount;
        m_NeedDownloadList.push_back(name);
        m_DownloadMulitCurrSizeDic[name] = 0;
    }
    if (m_DownloadMulitNeedCount == 0) {
        m_FinishPending = true;
        return;
    }
    const auto owner = m_Owner.lock();
    const int32_t count = owner ? owner->DownloadRoutineCount() : 1;
    m_Starting = true;
    for (int32_t i = 0; i < count && !m_NeedDownloadList.empty(); ++i) {
        auto routine = DownloadObjectPool::Take<DownloadRoutine>();
        if (!StartNext(routine)) {
            DownloadObjectPool::Give(std::move(routine));
            break;
        }
        m_DownloadRoutineList.push_back(std::move(routine));
    }
    m_Starting = false;
}

bool DownloadMulitRoutine::StartNext(const std::shared_ptr<DownloadRoutine>& routine) {
    const auto owner = m_Owner.lock();
    std::weak_ptr<DownloadMulitRoutine> weak = weak_from_this();
    const uint64_t generation = m_Generation;
    auto alive = [weak, generation]() -> std::shared_ptr<DownloadMulitRoutine> {
        auto self = weak.lock();
        return self && self->m_Generation == generation ? self : nullptr;
    };
    while (!m_NeedDownloadList.empty()) {
        const std::string name = m_NeedDownloadList.front();
        m_NeedDownloadList.pop_front();
        const auto* entry = ServerEntry(name);
        if (!entry) {
            // The server list changed under this download.
            Engine::Console::Error("DownloadMulitRoutine: \"{}\" left the server list before its download", name);
            CountFile(name, false);
            continue;
        }
        if (owner && owner->Join(name, {[alive, name](uint64_t bytes, float) {
                                            if (auto self = alive()) self->OnFileUpdate(name, bytes);
                                        },
                                        [alive, name](bool ok) {
                                            if (auto self = alive()) self->CountFile(name, ok);
                                        }}))
            continue;
        if (owner) owner->Track(name);
        routine->Settings = owner ? owner->RoutineSettings() : DownloadSettings{};
        std::weak_ptr<DownloadRoutine> weakRoutine = routine;
        routine->OnPlaced = [alive, weakRoutine] {
            auto self = alive();
            auto r = weakRoutine.lock();
            if (self && r) self->Relieve(r);
        };
        std::weak_ptr<DownloadManager> weakOwner = owner;
        routine->BeginDownload(
            name, *entry,
            DownloadRoutine::UpdateAction::From([alive, weakOwner](std::string n, uint64_t bytes, float fraction) {
                if (auto self = alive()) self->OnFileUpdate(n, bytes);
                if (auto o = weakOwner.lock()) o->Progress(n, bytes, fraction);
            }),
            DownloadRoutine::CompleteAction::From(
                [alive, weakOwner](std::string n, std::shared_ptr<DownloadRoutine> r) {
                    auto own = [&] {
                        if (auto self = alive()) self->OnFileEnd(n, r, true);
                    };
                    if (auto o = weakOwner.lock())
                        o->EndTracking(n, true, own);
                    else
                        own();
                }),
            DownloadRoutine::CompleteAction::From(
                [alive, weakOwner](std::string n, std::shared_ptr<DownloadRoutine> r) {
                    auto own = [&] {
                        if (auto self = alive()) self->OnFileEnd(n, r, false);
                    };
                    if (auto o = weakOwner.lock())
                        o->EndTracking(n, false, own);
                    else
                        own();
                }));
        return true;
    }
    return false;
}

void DownloadMulitRoutine::Relieve(const std::shared_ptr<DownloadRoutine>& routine) {
    if (!m_Running || m_NeedDownloadList.empty() || m_Relieved.count(routine.get())) return;
    // Only a plain next file: the other cases report at once and wait for the tick.
    const std::string& name = m_NeedDownloadList.front();
    const auto owner = m_Owner.lock();
    if (!ServerEntry(name) || (owner && owner->IsDownloading(name))) return;
    auto next = DownloadObjectPool::Take<DownloadRoutine>();
    if (!StartNext(next)) {
        DownloadObjectPool::Give(std::move(next));
        return;
    }
    m_Relieved.insert(routine.get());
    m_DownloadRoutineList.push_back(std::move(next));
}

void DownloadMulitRoutine::OnFileUpdate(const std::string& name, uint64_t received) {
    auto it = m_DownloadMulitCurrSizeDic.find(name);
    if (it == m_DownloadMulitCurrSizeDic.end()) return;
    it->second = received;
    uint64_t sum = 0;
    for (const auto& [n, bytes] : m_DownloadMulitCurrSizeDic) sum += bytes;
    m_DownloadMulitCurrSize = std::min(sum, m_DownloadMulitTotalSize);
    Notify();
}

void DownloadMulitRoutine::OnFileEnd(const std::string& name, const std::shared_ptr<DownloadRoutine>& routine,
                                     bool ok) {
    const bool relieved = m_Relieved.erase(routine.get()) > 0;
    if (relieved || !StartNext(routine)) {
        auto it = std::find(m_DownloadRoutineList.begin(), m_DownloadRoutineList.end(), routine);
        if (it != m_DownloadRoutineList.end()) {
            m_DownloadRoutineList.erase(it);
            routine->Recycle();
            DownloadObjectPool::Give(routine);
        }
    }
    CountFile(name, ok);
}

void DownloadMulitRoutine::CountFile(const std::string& name, bool ok) {
    if (!m_Running) return;
    ++m_DownloadMulitCurrCount;
    if (!ok) m_Failed.push_back(name);
    Notify();
    if (m_DownloadMulitCurrCount < m_DownloadMulitNeedCount) return;
    if (m_Starting)
        m_FinishPending = true;
    else
        Finish();
}

void DownloadMulitRoutine::Notify() {
    if (!m_OnDownloadMulitUpdate) return;
    auto update = m_OnDownloadMulitUpdate;
    Engine::GuardScript("DownloadMulitRoutine: the progress callback of a list download", [&] {
        update(m_DownloadMulitCurrCount, m_DownloadMulitNeedCount, m_DownloadMulitCurrSize, m_DownloadMulitTotalSize);
    });
}

void DownloadMulitRoutine::Finish() {
    m_Running = false;
    m_FinishPending = false;
    m_DownloadMulitCurrSize = m_DownloadMulitTotalSize;
    Notify();
    auto self = shared_from_this();
    auto failed = std::move(m_Failed);
    m_Failed.clear();
    auto onComplete = m_OnDownloadMulitComplete;
    auto onFailed = m_OnDownloadMulitFailed;
    if (!failed.empty() && onFailed) {
        onFailed(self, std::move(failed));
        return;
    }
    if (!failed.empty()) {
        std::string list;
        for (const auto& n : failed) list += (list.empty() ? "" : ", ") + n;
        Engine::Console::Error("DownloadMulitRoutine: the list ended with {} file(s) given up: {}", failed.size(),
                               list);
    }
    if (onComplete) onComplete(self);
}

void DownloadMulitRoutine::OnUpdate() {
    if (m_FinishPending) {
        Finish();
        return;
    }
    // Over the list as it stands now: a routine that leaves it meanwhile is skipped, one that
    // joins it is ticked in the next frame.
    const uint64_t generation = m_Generation;
    const std::vector<std::shared_ptr<DownloadRoutine>> routines(m_DownloadRoutineList.begin(),
                                                                 m_DownloadRoutineList.end());
    for (const auto& routine : routines) {
        if (m_Generation != generation) break;
        if (std::find(m_DownloadRoutineList.begin(), m_DownloadRoutineList.end(), routine) ==
            m_DownloadRoutineList.end())
            continue;
        routine->OnUpdate();
    }
}

void DownloadMulitRoutine::Dispose() {
    ++m_Generation;
    m_Relieved.clear();
    for (auto& routine : m_DownloadRoutineList) {
        routine->Recycle();
        DownloadObjectPool::Give(routine);
    }
    m_DownloadRoutineList.clear();
    m_NeedDownloadList.clear();
    m_DownloadMulitCurrSizeDic.clear();
    m_Failed.clear();
    m_DownloadMulitNeedCount = 0;
    m_DownloadMulitCurrCount = 0;
    m_DownloadMulitTotalSize = 0;
    m_DownloadMulitCurrSize = 0;
    m_Running = false;
    m_FinishPending = false;
    m_OnDownloadMulitUpdate = {};
    m_OnDownloadMulitComplete = {};
    m_OnDownloadMulitFailed = {};
}

}  // namespace Quarn
