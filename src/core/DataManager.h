#pragma once
// DataManager (GameEntry::Data): the holder of the cache, system and user data holders, each
// created with it. Ticked every frame (an empty tick); Dispose disposes the system and the user
// holder.

#include "src/core/CacheDataManager.h"
#include "src/core/ManagerBase.h"
#include "src/core/SysDataManager.h"
#include "src/core/UserDataManager.h"

#include <memory>

namespace Quarn {

class DataManager : public ManagerBase {
public:
    std::shared_ptr<Quarn::CacheDataManager> CacheDataManager = std::make_shared<Quarn::CacheDataManager>();
    std::shared_ptr<Quarn::SysDataManager> SysDataManager = std::make_shared<Quarn::SysDataManager>();
    std::shared_ptr<Quarn::UserDataManager> UserDataManager = std::make_shared<Quarn::UserDataManager>();

    void Init() override {}
    void OnUpdate() {}
    void Dispose() {
        SysDataManager->Dispose();
        UserDataManager->Dispose();
    }

private:
    [[maybe_unused]] float m_NextRunTime = 0;  // not used
};

}  // namespace Quarn
