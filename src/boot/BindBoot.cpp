// The boot scene's components as scripts see them. Asynchronous steps start when called and
// return nothing (their routines run on the component); EmptyDirectory raises a script error when
// the folder cannot be emptied. A catalog handle reads as a copy with its state.

#include "src/boot/BindBoot.h"

#include "src/base/BindOperationHandle.h"
#include "src/base/ScriptNames.h"
#include "src/boot/BootDirectory.h"
#include "src/boot/ChangePlayBack.h"
#include "src/boot/CheckLanguageZip.h"
#include "src/boot/CheckRotate.h"
#include "src/boot/CheckUpdate.h"
#include "src/boot/DownloadManager.h"
#include "src/boot/DownloadMulitRoutine.h"
#include "src/boot/DownloadRoutine.h"
#include "src/boot/HotFixLanguageSwitch.h"
#include "src/boot/HttpForUpdate.h"
#include "src/boot/LoadZip.h"

#include "engine/platform/VideoPlayer.h"
#include "engine/script/ScriptConvert.h"

namespace Quarn::Script {

// The script names of the classes bound here: scripts reach each as CS.<name>.
// clang-format off
template <> inline constexpr std::string_view ScriptName<::CheckUpdate> = "CheckUpdate";
// C++ wants each of these specialisations declared before the first use that would instantiate the
// general template, so a newly bound class gets its name here, above the binding functions.
template <> inline constexpr std::string_view ScriptName<::HotFixLanguageSwitch> = "HotFixLanguageSwitch";
template <> inline constexpr std::string_view ScriptName<::LoadZip> = "LoadZip";
template <> inline constexpr std::string_view ScriptName<::CheckLanguageZip> = "CheckLanguageZip";
template <> inline constexpr std::string_view ScriptName<::HttpForUpdate> = "HttpForUpdate";
template <> inline constexpr std::string_view ScriptName<::CheckRotate> = "CheckRotate";
// The specialisation is for the handle's full template type, while scripts see a plain name
// without template arguments. Each further result type needs its own line with its own name.
template <> inline constexpr std::string_view ScriptName<Engine::AsyncOperationHandle<Engine::Object>> = "Engine.CatalogOperationHandle";
template <> inline constexpr std::string_view ScriptName<Engine::AsyncOperationHandle<Engine::CatalogIdList>> = "Engine.CatalogIdListHandle";
template <> inline constexpr std::string_view ScriptName<::ChangePlayBack> = "ChangePlayBack";
template <> inline constexpr std::string_view ScriptName<Engine::VideoPlayer> = "Engine.VideoPlayer";
template <> inline constexpr std::string_view ScriptName<Quarn::DownloadManager> = "Quarn.DownloadManager";
template <> inline constexpr std::string_view ScriptName<Quarn::DownloadRoutine> = "Quarn.DownloadRoutine";
// The spelling "Mulit" is part of the script interface, here and in the method names below.
// Scripts look the class up by this exact text, so correcting it on this side alone would break
// them.
template <> inline constexpr std::string_view ScriptName<Quarn::DownloadMulitRoutine> = "Quarn.DownloadMulitRoutine";
// clang-format on
namespace {

// Takes and returns plain text so that scripts never handle a filesystem path. Nothing is caught
// here: the filesystem_error of BootDirectory passes through to the binding layer. Three of the
// classes below expose this same function as a static.
std::string EmptyDirectory(const std::string& path) {
    return BootDirectory::EmptyDirectory(path).string();
}

// The downloader and its routines: the lists of names are script arrays; the failure callbacks
// are optional last arguments.
void BindDownload(Engine::ScriptRegistry& reg) {
    using DM = Quarn::DownloadManager;
    using SingleUpdate = BaseAction<std::string, uint64_t, float>;
    using MulitUpdate = BaseAction<int32_t, int32_t, uint64_t, uint64_t>;
    using Names = std::vector<std::string>;
    // No constructor is bound, so scripts cannot create a manager through this binding, unlike the
    // two routine classes below. Methods registered twice under one name are overloads that differ
    // in the number of arguments.
    BindClass<DM>(reg)
        .Property<&DM::FlushSize>("FlushSize")
        .Property<&DM::DownloadRoutineCount>("DownloadRoutineCount")
        .Property<&DM::Retry>("Retry")
        .Property<&DM::RetryInterval>("RetryInterval")
        .Method(
            "BeginDownloadSingle",
            +[](DM& d, const std::string& name, SingleUpdate onUpdate, BaseAction<std::string> onComplete) {
                // The short form exists because a function pointer carries no default arguments:
                // leaving onFailed out in C++ lets the manager's own default apply. The plus sign
                // turns the lambda into such a plain pointer, so these wrappers can capture
                // nothing.
                d.BeginDownloadSingle(name, std::move(onUpdate), std::move(onComplete));
            })
        .Method(
            "BeginDownloadSingle",
            +[](DM& d, const std::string& name, SingleUpdate onUpdate, BaseAction<std::string> onComplete,
                BaseAction<std::string> onFailed) {
                // The callbacks arrive by value and are moved on, so the wrapper keeps no copy of
                // them.
                d.BeginDownloadSingle(name, std::move(onUpdate), std::move(onComplete), std::move(onFailed));
            })
        .Method(
            "BeginDownloadMulit",
            +[](DM& d, const Names& names, MulitUpdate onUpdate, BaseAction<> onComplete) {
                // The script array arrives as a vector, and the braces build the container that
                // the manager's method takes from its range. The names are copied, so later
                // changes to the script's array do not reach the download. An empty array gives an
                // empty range, which is passed on without a check.
                d.BeginDownloadMulit({names.begin(), names.end()}, std::move(onUpdate), std::move(onComplete));
            })
        .Method(
            "BeginDownloadMulit",
            +[](DM& d, const Names& names, MulitUpdate onUpdate, BaseAction<> onComplete, BaseAction<Names> onFailed) {
                // Here the failure callback takes a list of names, where the one of
                // BeginDownloadSingle takes a single string.
                d.BeginDownloadMulit({names.begin(), names.end()}, std::move(onUpdate), std::move(onComplete),
                                     std::move(onFailed));
            });

    using DR = Quarn::DownloadRoutine;
    // With the default constructor bound, a script can make a routine of its own. It then has to
    // supply the AssetBundleInfoEntity itself, which the manager's methods do not ask for.
    BindClass<DR>(reg)
        .Constructor<>()
        .Method(
            "BeginDownload",
            +[](DR& r, const std::string& name, const AssetBundleInfoEntity& entry, DR::UpdateAction onUpdate,
                DR::CompleteAction onComplete) {
                r.BeginDownload(name, entry, std::move(onUpdate), std::move(onComplete));
            })
        .Method(
            "BeginDownload",
            +[](DR& r, const std::string& name, const AssetBundleInfoEntity& entry, DR::UpdateAction onUpdate,
                DR::CompleteAction onComplete, DR::CompleteAction onFailed) {
                // onComplete and onFailed have the same type, so the compiler would not notice if
                // the two were swapped. Keep the order the same in the parameter list and in the
                // call.
                r.BeginDownload(name, entry, std::move(onUpdate), std::move(onComplete), std::move(onFailed));
            })
        .Method<&DR::OnUpdate>("OnUpdate")
        .Method<&DR::Reset>("Reset");

    using MR = Quarn::DownloadMulitRoutine;
    // Constructed by scripts like the single routine, but released with Dispose where that one
    // offers Reset.
    BindClass<MR>(reg)
        .Constructor<>()
        .Method(
            "BeginDownloadMulit",
            +[](MR& r, const Names& names, MR::UpdateAction onUpdate, MR::CompleteAction onComplete) {
                // Only the form without a failure callback is bound for this class. A script that
                // wants the list of failed names has to go through BeginDownloadMulit of the
                // manager.
                r.BeginDownloadMulit({names.begin(), names.end()}, std::move(onUpdate), std::move(onComplete));
            })
        .Method<&MR::OnUpdate>("OnUpdate")
        .Method<&MR::Dispose>("Dispose");
}

}  // namespace

// Registers all boot classes in the registry it is given and keeps no state of its own. Each chain
// ties a C++ member to the text by which scripts know it: renaming the C++ member is harmless as
// long as the text stays, while changing the text breaks the scripts that use it.
void BindBoot(Engine::ScriptRegistry& reg) {
    BindDownload(reg);
    BindOperationHandle<Engine::CatalogOperationHandle>(reg);
    // Written out as the template type, the same one that has the name
    // "Engine.CatalogIdListHandle" above.
    BindOperationHandle<Engine::AsyncOperationHandle<Engine::CatalogIdList>>(reg);

    using CU = ::CheckUpdate;
    // The fields are bound by member pointer, so scripts work on the component's own data,
    // progress flags such as _isInitDone and _isChecking included. InitAsync and CheckCatalogAsync
    // go through wrappers that return nothing, so a script call gives back no result to wait on.
    // To learn that the catalog check has ended, a script uses the overload with onDone.
    // EmptyDirectory is the free function at the top, not a member of CheckUpdate.
    BindClass<CU>(reg)
        .Base<Engine::Component>()
        .Field("GameVersion", &CU::GameVersion)
        .Field("httpForUpdate", &CU::httpForUpdate)
        .Field("_catalogPath", &CU::_catalogPath)
        .Field("_isInitDone", &CU::_isInitDone)
        .Field("_isChecking", &CU::_isChecking)
        .Field("_catalogHandle", &CU::_catalogHandle)
        .Field("_catalogs", &CU::_catalogs)
        .Field("downloadSize", &CU::downloadSize)
        .Field("totalSize", &CU::totalSize)
        .Field("_downloadHandle", &CU::_downloadHandle)
        .Field("bg", &CU::bg)
        .Field("tip", &CU::tip)
        .Field("tipText", &CU::tipText)
        .Field("sureBtn", &CU::sureBtn)
        .Field("spineAnim", &CU::spineAnim)
        .Field("actionEffect", &CU::actionEffect)
        .Field("progressContent", &CU::progressContent)
        .Field("percentText", &CU::percentText)
        .Field("progressText", &CU::progressText)
        .Field("isPlayAnim", &CU::isPlayAnim)
        .Field("playCount", &CU::playCount)
        .Field("checkRotate", &CU::checkRotate)
        .Field("loadingAnim", &CU::loadingAnim)
        .Field("passBtn", &CU::passBtn)
        .Field("LoadZipUI", &CU::LoadZipUI)
        .Method(
            "InitAsync", +[](CU& c) { c.InitAsync(); })
        .Method(
            "CheckCatalogAsync", +[](CU& c) { c.CheckCatalogAsync(); })
        .Method(
            "CheckCatalogAsync", +[](CU& c, CU::DoneCallBack onDone) { c.CheckCatalogAsync(std::move(onDone)); })
        .Method<&CU::ShowTip>("ShowTip")
        .Static<&EmptyDirectory>("EmptyDirectory");

    using HF = ::HotFixLanguageSwitch;
    // Instance belongs to the class and not to an object, so scripts read it from the class
    // itself, and it has to be set before they can go on to uiList or GetTipString.
    BindClass<HF>(reg)
        .Base<Engine::Component>()
        .StaticField("Instance", &HF::Instance)
        .Field("uiList", &HF::uiList)
        .Field("languageType", &HF::languageType)
        .Method(
            "GetTipString", +[](const HF& h, const std::string& tipName, const std::string& defaultTip) {
                // The language is not an argument here, only the name of the tip and the text to
                // fall back on. The component is taken as const, so asking for a tip cannot change
                // it.
                return h.GetTipString(tipName, defaultTip);
            });

    using LZ = ::LoadZip;
    // The version, path and folder fields carry the same names as those of CheckLanguageZip below,
    // but they belong to a separate component: setting them on one does not change the other.
    BindClass<LZ>(reg)
        .Base<Engine::Component>()
        .Field("selectLanguage", &LZ::selectLanguage)
        .Field("progressContent", &LZ::progressContent)
        .Field("progressBar", &LZ::progressBar)
        .Field("LoadUI", &LZ::LoadUI)
        .Field("version", &LZ::version)
        .Field("localFilePath", &LZ::localFilePath)
        .Field("audioFolderName", &LZ::audioFolderName)
        .Field("imageFolderName", &LZ::imageFolderName)
        .Field("videoFolderName", &LZ::videoFolderName)
        .Method<&LZ::StartCheck>("StartCheck")
        .Method<&LZ::StartDownload>("StartDownload")
        .Method<&LZ::NextStep>("NextStep")
        .Static<&EmptyDirectory>("EmptyDirectory");

    using CL = ::CheckLanguageZip;
    // CheckUpdate overwrites localFilePath and, once the version file is read, version.
    // DoDecompressFunc replaces the three folder names with those chosen for the language. A value
    // set by a script therefore lasts only until the next such call. Calling DoDecompressFunc
    // directly uses version and localFilePath as they stand, and NextStep leaves the scene without
    // any check.
    BindClass<CL>(reg)
        .Base<Engine::Component>()
        .Field("version", &CL::version)
        .Field("localFilePath", &CL::localFilePath)
        .Field("audioFolderName", &CL::audioFolderName)
        .Field("imageFolderName", &CL::imageFolderName)
        .Field("videoFolderName", &CL::videoFolderName)
        .Field("LoadUI", &CL::LoadUI)
        .Method<&CL::CheckUpdate>("CheckUpdate")
        .Method<&CL::DoDecompressFunc>("DoDecompressFunc")
        .Method<&CL::NextStep>("NextStep")
        .Static<&EmptyDirectory>("EmptyDirectory");

    using HU = ::HttpForUpdate;
    // The shorter overloads of SendData and SendHttpData pass a null fields pointer, so a request
    // without fields looks the same to the component whichever form the script chose. SendData
    // takes two flags in a row, isPost before isGetData, and their order must match in wrapper and
    // call.
    BindClass<HU>(reg)
        .Base<Engine::Component>()
        .Field("Retry", &HU::Retry)
        .Field("RetryInterval", &HU::RetryInterval)
        .Field("Timeout", &HU::Timeout)
        .Property<&HU::IsBusy>("IsBusy")
        .Method(
            "SendData", +[](HU& h, const std::string& url, HttpSendDataCallBack callBack, bool isPost,
                            bool isGetData) { h.SendData(url, std::move(callBack), isPost, isGetData, nullptr); })
        .Method(
            "SendData",
            +[](HU& h, const std::string& url, HttpSendDataCallBack callBack, bool isPost, bool isGetData,
                std::shared_ptr<HttpFields> fields) {
                // The fields travel as a shared pointer that is moved on, so the request can keep
                // them alive after the script call has returned.
                h.SendData(url, std::move(callBack), isPost, isGetData, std::move(fields));
            })
        .Method(
            "SendHttpData", +[](HU& h, const std::string& url, HttpSendDataCallBack callBack,
                                bool isPost) { h.SendHttpData(url, std::move(callBack), isPost, nullptr); })
        .Method(
            "SendHttpData", +[](HU& h, const std::string& url, HttpSendDataCallBack callBack, bool isPost,
                                std::shared_ptr<HttpFields> fields) {
                // SendHttpData has no isGetData flag, so its fields come fourth and not fifth.
                h.SendHttpData(url, std::move(callBack), isPost, std::move(fields));
            });

    using VP = Engine::VideoPlayer;
    // Scripts also reach this class through the mp field of ChangePlayBack. Both forms of
    // OpenFromPersistent hand the player's result back to the script; the one without autoPlay
    // leaves that choice to the C++ default.
    BindClass<VP>(reg)
        .Base<Engine::Component>()
        .Field("duration", &VP::duration)
        .Field("loop", &VP::loop)
        .Method(
            "OpenFromPersistent", +[](VP& p, const std::string& path) { return p.OpenFromPersistent(path); })
        .Method(
            "OpenFromPersistent",
            +[](VP& p, const std::string& path, bool autoPlay) { return p.OpenFromPersistent(path, autoPlay); })
        .Property<&VP::openedPath>("openedPath")
        .Method<&VP::Play>("Play")
        .Method<&VP::Pause>("Pause")
        .Method<&VP::Stop>("Stop")
        .Method<&VP::Rewind>("Rewind")
        .Method<&VP::SetPlaybackRate>("SetPlaybackRate")
        .Property<&VP::playbackRate>("playbackRate")
        .Property<&VP::isPlaying>("isPlaying")
        .Property<&VP::currentTime>("currentTime");

    using CP = ::ChangePlayBack;
    // AddStartEvent and AddEndEvent assign to startEvent and endEvent, so a second call replaces
    // the first callback and does not join it. Writing the field has the same effect. A player put
    // into mp by a script is picked up when the component next uses it. OnMediaPlayerEvent is not
    // bound, so scripts cannot fake a player event through it.
    BindClass<CP>(reg)
        .Base<Engine::Component>()
        .Field("mp", &CP::mp)
        .Field("startEvent", &CP::startEvent)
        .Field("endEvent", &CP::endEvent)
        .Method<&CP::Play>("Play")
        .Method<&CP::PlayLocalAnim>("PlayLocalAnim")
        .Method<&CP::SetPlayBack>("SetPlayBack")
        .Method<&CP::AddStartEvent>("AddStartEvent")
        .Method<&CP::AddEndEvent>("AddEndEvent");

    using CR = ::CheckRotate;
    // Play and Stop are bound straight from their member pointers, so a change to their C++
    // parameters also changes what scripts must pass.
    BindClass<CR>(reg)
        .Base<Engine::Component>()
        .Field("isPlay", &CR::isPlay)
        .Field("waitTime", &CR::waitTime)
        .Field("waitT", &CR::waitT)
        .Field("checkUpdate", &CR::checkUpdate)
        .Method<&CR::Play>("Play")
        .Method<&CR::Stop>("Stop");
}

}  // namespace Quarn::Script
