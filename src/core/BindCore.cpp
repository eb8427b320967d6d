// The framework core's classes as scripts see them.

#include "src/core/BaseParams.h"
#include "src/core/CommonEvent.h"
#include "src/core/CommonEventId.h"
#include "src/core/ConstDefine.h"
#include "src/core/EventManager.h"
#include "src/core/LogCategory.h"
#include "src/core/SocketEvent.h"
#include "src/core/SysEventId.h"
#include "src/core/TaskGroup.h"
#include "src/core/TaskManager.h"
#include "src/core/TaskRoutine.h"
#include "src/core/TimeAction.h"
#include "src/core/TimeManager.h"
#include "src/core/VarBoxes.h"
#include "src/core/BindCore.h"
#include "src/base/ScriptNames.h"

namespace Quarn::Script {
namespace {

// One template serves the five value boxes. It compiles only for a Box that has a Value, a
// RefernceCount and a static Alloc callable both with no argument and with a value. Scripts can
// write Value, but the count is bound read-only.
template <class Box>
void BindVarBox(Engine::ScriptRegistry& reg) {
    // Alloc is overloaded, so the cast picks the form without arguments. The second entry is a
    // captureless lambda, which the unary plus turns into a plain function pointer; its parameter
    // takes the type of Value, and the argument is moved on into the box.
    BindClass<Box>(reg)
        .Field("Value", &Box::Value)
        .ReadOnlyField("RefernceCount", &Box::RefernceCount)
        .Static("Alloc", static_cast<std::shared_ptr<Box> (*)()>(&Box::Alloc))
        .Static(
            "Alloc", +[](decltype(Box::Value) v) { return Box::Alloc(std::move(v)); });
}

void BindEvents(Engine::ScriptRegistry& reg) {
    // Dispatch has two overloads and its bare address would be ambiguous, so each cast names one:
    // with a payload, and with the key alone. The other methods are bound without a cast; giving
    // one of them an overload in C++ stops its line compiling until a cast is added.
    BindClass<CommonEvent>(reg)
        .Method("AddEventListener", &CommonEvent::AddEventListener)
        .Method("RemoveEventListener", &CommonEvent::RemoveEventListener)
        .Method("Dispatch", static_cast<void (CommonEvent::*)(uint16_t, const std::any&)>(&CommonEvent::Dispatch))
        .Method("Dispatch", static_cast<void (CommonEvent::*)(uint16_t)>(&CommonEvent::Dispatch))
        .Method("HasListener", &CommonEvent::HasListener)
        .Method("ListenerCount", &CommonEvent::ListenerCount);
    // The Dispatch with a body goes through a lambda that fixes the script-side argument as a byte
    // vector, taken by reference, and leaves it to the C++ call to fit it to the parameter of
    // SocketEvent::Dispatch. The form with the key alone needs only the cast.
    BindClass<SocketEvent>(reg)
        .Field("NetIdList", &SocketEvent::NetIdList)
        .Method("AddEventListener", &SocketEvent::AddEventListener)
        .Method("RemoveEventListener", &SocketEvent::RemoveEventListener)
        .Method(
            "Dispatch", +[](SocketEvent& e, uint16_t key, const std::vector<uint8_t>& body) { e.Dispatch(key, body); })
        .Method("Dispatch", static_cast<void (SocketEvent::*)(uint16_t)>(&SocketEvent::Dispatch))
        .Method("HasListener", &SocketEvent::HasListener)
        .Method("ListenerCount", &SocketEvent::ListenerCount);
    // Both members are bound read-only: scripts reach the two dispatchers through the manager but
    // do not replace them. Inside the address expressions CommonEvent and SocketEvent are the
    // manager's members, not the classes of the same names.
    BindClass<EventManager>(reg)
        .ReadOnlyField("CommonEvent", &EventManager::CommonEvent)
        .ReadOnlyField("SocketEvent", &EventManager::SocketEvent);

    // The binding object is kept in a variable so that the loop below can add the constants to
    // this one class.
    auto sys = BindClass<SysEventId>(reg);
    // C++ cannot list a class's constants by itself, so each id stands beside its script name, and
    // a new id stays unknown to scripts until a pair is added. The ids are uint16_t, the key type
    // that Dispatch takes. The strings are the names scripts use, so changing a spelling here
    // breaks the scripts that refer to it.
    for (auto [name, id] : std::initializer_list<std::pair<const char*, uint16_t>>{
             {"PlayerAction", SysEventId::PlayerAction},
             {"LoadDataTableComplete", SysEventId::LoadDataTableComplete},
             {"LoadOneDataTableComplete", SysEventId::LoadOneDataTableComplete},
             {"LoadLuaDataTableComplete", SysEventId::LoadLuaDataTableComplete},
             {"LoadingProgressChange", SysEventId::LoadingProgressChange},
             {"LoadAnimOver", SysEventId::LoadAnimOver},
             {"FingerSlide", SysEventId::FingerSlide},
             {"FingerFail", SysEventId::FingerFail},
             {"CheckVersionBeginDownload", SysEventId::CheckVersionBeginDownload},
             {"CheckVersionDownloadUpdate", SysEventId::CheckVersionDownloadUpdate},
             {"CheckVersionDownloadComplete", SysEventId::CheckVersionDownloadComplete},
             {"PreloadBegin", SysEventId::PreloadBegin},
             {"PreloadUpdate", SysEventId::PreloadUpdate},
             {"PreloadComplete", SysEventId::PreloadComplete},
             {"CloseCheckVersionUI", SysEventId::CloseCheckVersionUI},
             {"LuaFullGc", SysEventId::LuaFullGc},
             {"DestotySocketType", SysEventId::DestotySocketType}})
        sys.Constant(name, id);
    BindClass<CommonEventId>(reg).Constant("RegComplete", CommonEventId::RegComplete);
    BindEnum<LogCategory>(reg)
        .Value("Normal", LogCategory::Normal)
        .Value("Procedure", LogCategory::Procedure)
        .Value("Proto", LogCategory::Proto)
        .Value("Resource", LogCategory::Resource);
}

void BindTimers(Engine::ScriptRegistry& reg) {
    using TA = TimeAction;
    // SetTimeout is bound twice under one name. A pointer to a member function carries no default
    // arguments, so the shorter call with just a delay and a callback needs the lambda, which
    // passes on what SetTimeout returns. The callbacks are plain writable fields, so a script can
    // also assign them directly.
    BindClass<TA>(reg)
        .Field("TimeName", &TA::TimeName)
        .Field("IsRuning", &TA::IsRuning)
        .Field("OnStarAction", &TA::OnStarAction)
        .Field("OnUpdateAction", &TA::OnUpdateAction)
        .Field("OnCompleteAction", &TA::OnCompleteAction)
        .Field("Obj", &TA::Obj)
        .Method("Init", &TA::Init)
        .Method("SetTimeout", &TA::SetTimeout)
        .Method(
            "SetTimeout", +[](TA& t, float delay, BaseAction<std::any> done) { return t.SetTimeout(delay, done); })
        .Method("Run", &TA::Run)
        .Method("Stop", &TA::Stop)
        .Method("Stop2", &TA::Stop2)
        .Method("Pause", &TA::Pause)
        .Method("Resume", &TA::Resume);
    // No constructor is bound for routines or for the groups below; scripts get them from
    // TaskManager, through CreateTaskRoutine and CreateTaskGroup.
    BindClass<TaskRoutine>(reg)
        .Field("TaskRoutineId", &TaskRoutine::TaskRoutineId)
        .Field("CurrTask", &TaskRoutine::CurrTask)
        .Field("StopTask", &TaskRoutine::StopTask)
        .Field("Complete", &TaskRoutine::Complete)
        .Field("TaskData", &TaskRoutine::TaskData)
        .Method("Enter", &TaskRoutine::Enter)
        .Method("Leave", &TaskRoutine::Leave);
    BindClass<TaskGroup>(reg)
        .Field("OnComplete", &TaskGroup::OnComplete)
        .Method("AddTask", &TaskGroup::AddTask)
        .Method("Run", &TaskGroup::Run)
        .Method("Dispose", &TaskGroup::Dispose)
        .Property("Count", &TaskGroup::Count);
    BindClass<TaskManager>(reg)
        .Method("CreateTaskGroup", &TaskManager::CreateTaskGroup)
        .Method("CreateTaskRoutine", &TaskManager::CreateTaskRoutine)
        .Method("RemoveTaskGroup", &TaskManager::RemoveTaskGroup)
        .Property("Count", &TaskManager::Count);
    // CreateTimeAction is likewise the way to a TimeAction here, since that class is bound without
    // a constructor.
    BindClass<TimeManager>(reg)
        .Method("CreateTimeAction", &TimeManager::CreateTimeAction)
        .Method("RegisterTimeAction", &TimeManager::RegisterTimeAction)
        .Method("RemoveTimeAction", &TimeManager::RemoveTimeAction)
        .Method("RemoveTimeActionByName", &TimeManager::RemoveTimeActionByName)
        .Method("Yield", &TimeManager::Yield)
        .Property("Count", &TimeManager::Count);
}

void BindHolders(Engine::ScriptRegistry& reg) {
    using P = BaseParams;
    // The one class in this file bound with a constructor, so a script can make its own bag, which
    // starts zeroed by the member initializers. A bag from the pool may still hold old values
    // until Reset is called. The 25 slots are listed one by one: a new slot has to be added to
    // BaseParams, to its Reset and here.
    BindClass<P>(reg)
        .Constructor<>()
        .Method("Reset", &P::Reset)
        .Field("IntParam1", &P::IntParam1)
        .Field("IntParam2", &P::IntParam2)
        .Field("IntParam3", &P::IntParam3)
        .Field("IntParam4", &P::IntParam4)
        .Field("IntParam5", &P::IntParam5)
        .Field("ULongParam1", &P::ULongParam1)
        .Field("ULongParam2", &P::ULongParam2)
        .Field("ULongParam3", &P::ULongParam3)
        .Field("ULongParam4", &P::ULongParam4)
        .Field("ULongParam5", &P::ULongParam5)
        .Field("FloatParam1", &P::FloatParam1)
        .Field("FloatParam2", &P::FloatParam2)
        .Field("FloatParam3", &P::FloatParam3)
        .Field("FloatParam4", &P::FloatParam4)
        .Field("FloatParam5", &P::FloatParam5)
        .Field("StringParam1", &P::StringParam1)
        .Field("StringParam2", &P::StringParam2)
        .Field("StringParam3", &P::StringParam3)
        .Field("StringParam4", &P::StringParam4)
        .Field("StringParam5", &P::StringParam5)
        .Field("ActionParam1", &P::ActionParam1)
        .Field("ActionParam2", &P::ActionParam2)
        .Field("ActionParam3", &P::ActionParam3)
        .Field("ActionParam4", &P::ActionParam4)
        .Field("ActionParam5", &P::ActionParam5);
    // Each box type needs its own call, because a template is instantiated per type; a box without
    // a line here is unknown to scripts.
    BindVarBox<VarBool>(reg);
    BindVarBox<VarInt>(reg);
    BindVarBox<VarLong>(reg);
    BindVarBox<VarFloat>(reg);
    BindVarBox<VarString>(reg);

    auto k = BindClass<ConstDefine>(reg);
    // Every value goes to the scripts as text, even under names such as targetFrameRate or
    // Http_Retry, so a script that wants a number has to convert it. The std::string is built from
    // a C string, so none of these constants may be null.
    for (auto [name, value] : std::initializer_list<std::pair<const char*, const char*>>{
             {"VersionFileName", ConstDefine::VersionFileName},
             {"VersionFileNameTxt", ConstDefine::VersionFileNameTxt},
             {"ResourceVersion", ConstDefine::ResourceVersion},
             {"AssetInfoName", ConstDefine::AssetInfoName},
             {"AssetInfoNameJson", ConstDefine::AssetInfoNameJson},
             {"DataTableAssetBundlePath", ConstDefine::DataTableAssetBundlePath},
             {"XLuaAssetBundlePath", ConstDefine::XLuaAssetBundlePath},
             {"CusShadersAssetBundlePath", ConstDefine::CusShadersAssetBundlePath},
             {"AudioAssetBundlePath", ConstDefine::AudioAssetBundlePath},
             {"targetFrameRate", ConstDefine::targetFrameRate},
             {"Http_Retry", ConstDefine::Http_Retry},
             {"Http_RetryInterval", ConstDefine::Http_RetryInterval},
             {"Download_Retry", ConstDefine::Download_Retry},
             {"Download_RetryInterval", ConstDefine::Download_RetryInterval},
             {"Download_RoutineCount", ConstDefine::Download_RoutineCount},
             {"Download_FlushSize", ConstDefine::Download_FlushSize},
             {"Pool_ReleaseClassObjectInterval", ConstDefine::Pool_ReleaseClassObjectInterval},
             {"Pool_ReleaseAssetBundleInterval", ConstDefine::Pool_ReleaseAssetBundleInterval},
             {"Pool_ReleaseAssetInterval", ConstDefine::Pool_ReleaseAssetInterval},
             {"UI_PoolMaxCount", ConstDefine::UI_PoolMaxCount},
             {"UI_Expire", ConstDefine::UI_Expire},
             {"UI_ClearInterval", ConstDefine::UI_ClearInterval},
             {"Lua_DataTableLife", ConstDefine::Lua_DataTableLife},
             {"Audio_ReleaseInterval", ConstDefine::Audio_ReleaseInterval}})
        k.Constant(name, std::string(value));
}

}  // namespace

// The three binders above are local to this source, which makes this the one way in. It keeps no
// state of its own: everything goes into the registry it is given.
void BindCore(Engine::ScriptRegistry& registry) {
    BindEvents(registry);
    BindTimers(registry);
    BindHolders(registry);
}

}  // namespace Quarn::Script
