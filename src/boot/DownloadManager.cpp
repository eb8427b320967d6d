#include "src/boot/DownloadManager.h"

#include "engine/core/Console.h"
#include "engine/core/ScriptErrorLog.h"
#include "src/boot/DownloadObjectPool.h"
#include "src/core/ConstDefine.h"
#include "src/core/FrameworkSlots.h"
#include "src/core/ParamsSettings.h"
#include "src/resources/AddressableManager.h"
#include "src/resources/ResourceSlots.h"

#include <algorithm>
#include <utility>

namespace Quarn {

namespace {

template <class F>
void Guarded(const std::string& what, const std::string& name, F&& f) {
    Engine::GuardScript([&] { return "DownloadManager: the " + what + " of the download of \"" + name + "\""; },
                        std::forward<F>(f));
}

}  // namespace

void DownloadManager::Init() {
    const auto& settings = Framework.ParamsSettings;
    if (settings) {
        const auto grade = Framework.CurrDeviceGrade;
        m_FlushSize = settings->GetGradeParamData(ConstDefine::Download_FlushSize, grade);
        m_DownloadRoutineCount = settings->GetGradeParamData(ConstDefine::Download_RoutineCount, grade);
        m_Retry = settings->GetGradeParamData(ConstDefine::Download_Retry, grade);
        m_RetryInterval = settings->GetGradeParamData(ConstDefine::Download_RetryInterval, grade);
    } else {
        m_DownloadRoutineCount = 0;
    }
    if (m_DownloadRoutineCount < 1) {
        Engine::Console::Warning("DownloadManager: \"{}\" is {}: the list downloads run 1 routine",
                                 ConstDefine::Download_RoutineCount, m_DownloadRoutineCount);
        m_DownloadRoutineCount = 1;
    }
}

void DownloadManager::OnUpdate() {
    // Each list as it stands now: a routine that leaves it meanwhile is skipped, one that joins it
    // is ticked in the next frame; a Dispose from a callback ends the walk.
    const uint64_t disposals = m_Disposals;
    const std::vector<std::shared_ptr<DownloadRoutine>> singles(m_DownloadSingleRoutineList.begin(),
                                                                m_DownloadSingleRoutineList.end());
    for (const auto& routine : singles) {
        if (m_Disposals != disposals) return;
        if (std::find(m_DownloadSingleRoutineList.begin(), m_DownloadSingleRoutineList.end(), routine) ==
            m_DownloadSingleRoutineList.end())
            continue;
        Engine::Console::Error("singleRoutine ={}", routine->CurrFileUrl());
        routine->OnUpdate();
    }
    const std::vector<std::shared_ptr<DownloadMulitRoutine>> lists(m_DownloadMulitRoutineList.begin(),
                                                                   m_DownloadMulitRoutineList.end());
    for (const auto& routine : lists) {
        if (m_Disposals != disposals) return;
        if (std::find(m_DownloadMulitRoutineList.begin(), m_DownloadMulitRoutineList.end(), routine) ==
            m_DownloadMulitRoutineList.end())
            continue;
        routine->OnUpdate();
    }
}

void DownloadManager::Dispose() {
    ++m_Disposals;
    for (auto& routine : std::exchange(m_DownloadSingleRoutineList, {})) {
        routine->Recycle();
        DownloadObjectPool::Give(std::move(routine));
    }
    for (auto& routine : std::exchange(m_DownloadMulitRoutineList, {})) {
        routine->Dispose();
        routine->m_Owner.reset();
        DownloadObjectPool::Give(std::move(routine));
    }
    m_InFlight.clear();
}

void DownloadManager::BeginDownloadSingle(const std::string& name, BaseAction<std::string, uint64_t, float> onUpdate,
                                          BaseAction<std::string> onComplete, BaseAction<std::string> onFailed) {
    const auto& resource = Resources.Resource;
    const AssetBundleInfoEntity* entry = resource ? resource->ResourceManager.GetAssetBundleInfo(name) : nullptr;
    if (!entry) {
        Engine::Console::Error("无效资源包=>{}", name);
        return;
    }
    auto end = [name, onComplete, onFailed](bool ok) {
        if (ok && onComplete) Guarded("onComplete", name, [&] { onComplete(name); });
        if (!ok && onFailed) Guarded("onFailed", name, [&] { onFailed(name); });
    };
    if (Join(name, {[name, onUpdate](uint64_t bytes, float fraction) {
                        if (onUpdate) Guarded("onUpdate", name, [&] { onUpdate(name, bytes, fraction); });
                    },
                    end}))
        return;

    auto routine = DownloadObjectPool::Take<DownloadRoutine>();
    routine->Settings = RoutineSettings();
    m_DownloadSingleRoutineList.push_back(routine);
    Track(name);
    std::weak_ptr<DownloadManager> weak = weak_from_this();
    auto finished = [weak, end](const std::string& n, const std::shared_ptr<DownloadRoutine>& r, bool ok) {
        auto self = weak.lock();
        if (!self) return end(ok);
        self->EndSingle(r);
        self->EndTracking(n, ok, [&] { end(ok); });
    };
    routine->BeginDownload(
        name, *entry,
        DownloadRoutine::UpdateAction::From([weak, onUpdate](std::string n, uint64_t bytes, float fraction) {
            if (onUpdate) Guarded("onUpdate", n, [&] { onUpdate(n, bytes, fraction); });
            if (auto self = weak.lock()) self->Progress(n, bytes, fraction);
        }),
        DownloadRoutine::CompleteAction::From(
            [finished](std::string n, std::shared_ptr<DownloadRoutine> r) { finished(n, r, true); }),
        DownloadRoutine::CompleteAction::From(
            [finished](std::string n, std::shared_ptr<DownloadRoutine> r) { finished(n, r, false); }));
}

void DownloadManager::BeginDownloadMulit(const std::list<std::string>& names,
                                         BaseAction<int32_t, int32_t, uint64_t, uint64_t> onDownloadMulitUpdate,
                                         BaseAction<> onDownloadMulitComplete,
                                         BaseAction<std::vector<std::string>> onDownloadMulitFailed) {
    auto routine = DownloadObjectPool::Take<DownloadMulitRoutine>();
    routine->m_Owner = weak_from_this();
    m_DownloadMulitRoutineList.push_back(routine);
    std::weak_ptr<DownloadManager> weak = weak_from_this();
    DownloadMulitRoutine::FailedAction failed;
    if (onDownloadMulitFailed)
        failed = DownloadMulitRoutine::FailedAction::From(
            [weak, onDownloadMulitFailed](std::shared_ptr<DownloadMulitRoutine> r, std::vector<std::string> names) {
                if (auto self = weak.lock()) self->EndMulit(r);
                Engine::GuardScript("DownloadManager: the onFailed of a list download",
                                    [&] { onDownloadMulitFailed(std::move(names)); });
            });
    routine->BeginDownloadMulit(
        names,
        DownloadMulitRoutine::UpdateAction::From(
            [onDownloadMulitUpdate](int32_t done, int32_t count, uint64_t bytes, uint64_t total) {
                if (onDownloadMulitUpdate) onDownloadMulitUpdate(done, count, bytes, total);
            }),
        DownloadMulitRoutine::CompleteAction::From(
            [weak, onDownloadMulitComplete](std::shared_ptr<DownloadMulitRoutine> r) {
                if (auto self = weak.lock()) self->EndMulit(r);
                if (onDownloadMulitComplete)
                    Engine::GuardScript("DownloadManager: the onComplete of a list download",
                                        [&] { onDownloadMulitComplete(); });
            }),
        std::move(failed));
}

bool DownloadManager::Join(const std::string& name, Joined joined) {
    auto it = m_InFlight.find(name);
    if (it == m_InFlight.end()) return false;
    it->second.push_back(std::move(joined));
    return true;
}

void DownloadManager::Track(const std::string& name) {
    m_InFlight.try_emplace(name);
}

void DownloadManager::Progress(const std::string& name, uint64_t bytes, float fraction) {
    auto it = m_InFlight.find(name);
    if (it == m_InFlight.end()) return;
    const auto joined = it->second;  // a callback may end or join downloads
    for (const auto& j : joined)
        if (j.onUpdate) j.onUpdate(bytes, fraction);
}

void DownloadManager::EndTracking(const std::string& name, bool ok, const std::function<void()>& first) {
    std::vector<Joined> joined;
    if (auto it = m_InFlight.find(name); it != m_InFlight.end()) {
        joined = std::move(it->second);
        m_InFlight.erase(it);
    }
    // The name is free again before anyone hears: a new request for it starts a new download.
    first();
    for (const auto& j : joined)
        if (j.onEnd) j.onEnd(ok);
}

void DownloadManager::EndSingle(const std::shared_ptr<DownloadRoutine>& routine) {
    auto it = std::find(m_DownloadSingleRoutineList.begin(), m_DownloadSingleRoutineList.end(), routine);
    if (it == m_DownloadSingleRoutineList.end()) return;
    m_DownloadSingleRoutineList.erase(it);
    routine->Recycle();
    DownloadObjectPool::Give(routine);
}

void DownloadManager::EndMulit(const std::shared_ptr<DownloadMulitRoutine>& routine) {
    auto it = std::find(m_DownloadMulitRoutineList.begin(), m_DownloadMulitRoutineList.end(), routine);
    if (it == m_DownloadMulitRoutineList.end()) return;
    m_DownloadMulitRoutineList.erase(it);
    routine->Dispose();
    routine->m_Owner.reset();
    DownloadObjectPool::Give(routine);
}

}  // namespace Quarn
