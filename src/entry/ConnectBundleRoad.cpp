/*
 * Plugs callbacks into the resource manager's Links so that bundle code can fetch, download and
 * change procedure without including the entry classes. The callbacks capture none of the managers
 * and look their GameEntry slot up on each call, so this can run before the managers are
 * initialised. When a slot is empty, the request callbacks report failure at once, the address
 * callback returns an empty string and the preload change does nothing.
 */
#include "src/entry/ConnectBundleRoad.h"

#include "src/boot/DownloadManager.h"
#include "src/core/DataManager.h"
#include "src/entry/GameEntry.h"
#include "src/entry/ProcedureManager.h"
#include "src/net/HttpManager.h"
#include "src/resources/ResourceManager.h"

namespace Quarn {

void ConnectBundleRoad(ResourceManager& resources) {
    BundleRoadLinks& links = resources.Links;
    links.GetBytes = [](const std::string& url, BundleRoadLinks::GetDone done) {
        // The caller waits for done, so a missing manager is answered with an error inside this
        // very call, before GetBytes returns.
        if (!GameEntry::Http) {
            done(true, {}, "no HTTP manager");
            return;
        }
        GameEntry::Http->SendData(url, HttpSendDataCallBack::From([done](std::shared_ptr<HttpCallBackArgs> args) {
                                      // A failed reply passes on no bytes, even if args holds
                                      // some; the text in Value goes along in both cases.
                                      done(args->HasError, args->HasError ? std::vector<uint8_t>() : args->Data,
                                           args->Value);
                                  }),
                                  false, true, nullptr);
    };
    links.RealSourceUrl = []() -> std::string {
        if (!GameEntry::Data || !GameEntry::Data->SysDataManager) return {};
        return GameEntry::Data->SysDataManager->CurrChannelConfig->RealSourceUrl();
    };
    links.BeginDownloadMulit = [](const std::list<std::string>& names,
                                  BaseAction<int32_t, int32_t, uint64_t, uint64_t> onUpdate, BaseAction<> onComplete,
                                  BaseAction<std::vector<std::string>> onFailed) {
        if (!GameEntry::Download) {
            // All the requested names count as failed, copied from the list into the vector that
            // onFailed takes.
            if (onFailed) onFailed(std::vector<std::string>(names.begin(), names.end()));
            return;
        }
        GameEntry::Download->BeginDownloadMulit(names, std::move(onUpdate), std::move(onComplete), std::move(onFailed));
    };
    links.BeginDownloadSingle = [](const std::string& name, BaseAction<std::string, uint64_t, float> onUpdate,
                                   BaseAction<std::string> onComplete, BaseAction<std::string> onFailed) {
        if (!GameEntry::Download) {
            if (onFailed) onFailed(name);
            return;
        }
        GameEntry::Download->BeginDownloadSingle(name, std::move(onUpdate), std::move(onComplete), std::move(onFailed));
    };
    links.EnterPreload = [] {
        if (GameEntry::Procedure) GameEntry::Procedure->ChangeState(ProcedureState::Preload);
    };
}

}  // namespace Quarn
