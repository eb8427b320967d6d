// The framework core's classes as scripts see them.

#include "src/core/BindCore.h"
#include "src/base/ScriptNames.h"
#include "src/core/AboutUs.h"
#include "src/core/BaseParams.h"
#include "src/core/CacheDataManager.h"
#include "src/core/ChannelConfigEntity.h"
#include "src/core/ClassObjectPool.h"
#include "src/core/CommonEvent.h"
#include "src/core/CommonEventId.h"
#include "src/core/ConstDefine.h"
#include "src/core/CustomParameters.h"
#include "src/core/DataManager.h"
#include "src/core/EasySaveManager.h"
#include "src/core/EditorGlobalConfig.h"
#include "src/core/EventManager.h"
#include "src/core/FsmBase.h"
#include "src/core/FsmManager.h"
#include "src/core/GameObjManager.h"
#include "src/core/LevelSetting.h"
#include "src/core/LogCategory.h"
#include "src/core/MacroSettings.h"
#include "src/core/ManagerBase.h"
#include "src/core/PVEMapDataManager.h"
#include "src/core/ParamsSettings.h"
#include "src/core/QuarnComponent.h"
#include "src/core/SafeInteger.h"
#include "src/core/SettingManager.h"
#include "src/core/SocketEvent.h"
#include "src/core/SysDataManager.h"
#include "src/core/SysEventId.h"
#include "src/core/TaskGroup.h"
#include "src/core/TaskManager.h"
#include "src/core/TaskRoutine.h"
#include "src/core/TimeAction.h"
#include "src/core/TimeManager.h"
#include "src/core/UserDataManager.h"
#include "src/core/VarBoxes.h"
#include "src/core/VarColor.h"
#include "src/core/VariableBase.h"

namespace Quarn::Script {

// The script names of the classes bound here: scripts reach each as CS.<name>.
// clang-format off
template <> inline constexpr std::string_view ScriptName<EventManager> = "Quarn.EventManager";
// A class bound below needs its line in this list. The BindClass calls carry no name, and C++
// requires an explicit specialization to be declared before its first use, so the list has to stay
// ahead of the binding functions.
template <> inline constexpr std::string_view ScriptName<CommonEvent> = "Quarn.CommonEvent";
template <> inline constexpr std::string_view ScriptName<SocketEvent> = "Quarn.SocketEvent";
template <> inline constexpr std::string_view ScriptName<SysEventId> = "Quarn.SysEventId";
template <> inline constexpr std::string_view ScriptName<CommonEventId> = "Quarn.CommonEventId";
template <> inline constexpr std::string_view ScriptName<TimeManager> = "Quarn.TimeManager";
template <> inline constexpr std::string_view ScriptName<TaskManager> = "Quarn.TaskManager";
template <> inline constexpr std::string_view ScriptName<TaskGroup> = "Quarn.TaskGroup";
template <> inline constexpr std::string_view ScriptName<TaskRoutine> = "Quarn.TaskRoutine";
template <> inline constexpr std::string_view ScriptName<TimeAction> = "Quarn.TimeAction";
template <> inline constexpr std::string_view ScriptName<BaseParams> = "Quarn.BaseParams";
// The nine box types from here to VarTransform are the ones BindHolders passes to BindVarBox; a
// new box needs a line in both places.
template <> inline constexpr std::string_view ScriptName<VarBool> = "Quarn.VarBool";
template <> inline constexpr std::string_view ScriptName<VarInt> = "Quarn.VarInt";
template <> inline constexpr std::string_view ScriptName<VarLong> = "Quarn.VarLong";
template <> inline constexpr std::string_view ScriptName<VarFloat> = "Quarn.VarFloat";
template <> inline constexpr std::string_view ScriptName<VarString> = "Quarn.VarString";
template <> inline constexpr std::string_view ScriptName<VarByte> = "Quarn.VarByte";
template <> inline constexpr std::string_view ScriptName<VarBytes> = "Quarn.VarBytes";
template <> inline constexpr std::string_view ScriptName<VarGameObject> = "Quarn.VarGameObject";
template <> inline constexpr std::string_view ScriptName<VarTransform> = "Quarn.VarTransform";
template <> inline constexpr std::string_view ScriptName<QuarnComponent> = "Quarn.QuarnComponent";
template <> inline constexpr std::string_view ScriptName<ConstDefine> = "Quarn.ConstDefine";
// An enum and not a class: BindEvents hands it to BindEnum, with its name taken from the same
// list.
template <> inline constexpr std::string_view ScriptName<LogCategory> = "Quarn.LogCategory";
template <> inline constexpr std::string_view ScriptName<ManagerBase> = "Quarn.ManagerBase";
template <> inline constexpr std::string_view ScriptName<FsmBase> = "Quarn.FsmBase";
template <> inline constexpr std::string_view ScriptName<FsmManager> = "Quarn.FsmManager";
template <> inline constexpr std::string_view ScriptName<ClassObjectPool> = "Quarn.ClassObjectPool";
template <> inline constexpr std::string_view ScriptName<ChannelConfigEntity> = "Quarn.ChannelConfigEntity";
template <> inline constexpr std::string_view ScriptName<CacheDataManager> = "Quarn.CacheDataManager";
template <> inline constexpr std::string_view ScriptName<SysDataManager> = "Quarn.SysDataManager";
template <> inline constexpr std::string_view ScriptName<UserDataManager> = "Quarn.UserDataManager";
template <> inline constexpr std::string_view ScriptName<PVEMapDataManager> = "Quarn.PVEMapDataManager";
template <> inline constexpr std::string_view ScriptName<DataManager> = "Quarn.DataManager";
template <> inline constexpr std::string_view ScriptName<SettingManager> = "Quarn.SettingManager";
template <> inline constexpr std::string_view ScriptName<GameObjManager> = "Quarn.GameObjManager";
template <> inline constexpr std::string_view ScriptName<GeneralParamData> = "Quarn.GeneralParamData";
template <> inline constexpr std::string_view ScriptName<TestWebAccount> = "Quarn.TestWebAccount";
template <> inline constexpr std::string_view ScriptName<GradeParamData> = "Quarn.GradeParamData";
template <> inline constexpr std::string_view ScriptName<ParamsSettings> = "Quarn.ParamsSettings";
template <> inline constexpr std::string_view ScriptName<SafeInteger> = "Quarn.SafeInteger";
template <> inline constexpr std::string_view ScriptName<EditorGlobalConfig> = "Quarn.EditorGlobalConfig";
template <> inline constexpr std::string_view ScriptName<AboutUs> = "Quarn.AboutUs";
template <> inline constexpr std::string_view ScriptName<MacroData> = "Quarn.MacroData";
template <> inline constexpr std::string_view ScriptName<MacroSettings> = "Quarn.MacroSettings";
template <> inline constexpr std::string_view ScriptName<TextData> = "Quarn.TextData";
template <> inline constexpr std::string_view ScriptName<TextLevel> = "Quarn.TextLevel";
template <> inline constexpr std::string_view ScriptName<LevelData> = "Quarn.LevelData";
template <> inline constexpr std::string_view ScriptName<LevelSetting> = "Quarn.LevelSetting";
template <> inline constexpr std::string_view ScriptName<CustomParameters> = "Quarn.CustomParameters";
// Despite its prefix this is not one of the boxes: BindManagers binds it as an Engine::Component,
// not through BindVarBox.
template <> inline constexpr std::string_view ScriptName<VarColor> = "Quarn.VarColor";
template <> inline constexpr std::string_view ScriptName<VariableBase> = "Quarn.VariableBase";
// The leading :: picks the class in the global namespace. Its script name has no "Quarn." prefix,
// unlike the others here, so scripts reach it as CS.EasySaveManager.
template <> inline constexpr std::string_view ScriptName<::EasySaveManager> = "EasySaveManager";
// clang-format on
namespace {

// Binds one box type. Box must derive from VariableBase, have a Value member and offer a static
// Alloc both without arguments and with a value. Scripts see the two as one overloaded name:
// Alloc() gives a box with no value passed in, and on a VarInt Alloc(5) moves the 5 into it.
template <class Box>
void BindVarBox(Engine::ScriptRegistry& reg) {
    // The template keyword is needed because the builder's type depends on Box. The static_cast
    // selects the Alloc without arguments, whose address would be ambiguous otherwise, and the
    // unary plus turns the lambda into a plain function pointer. decltype(Box::Value) gives the
    // parameter each box's own value type.
    BindClass<Box>(reg)
        .template Base<VariableBase>()
        .Field("Value", &Box::Value)
        .ReadOnlyField("RefernceCount", &Box::RefernceCount)
        .Static("Alloc", static_cast<std::shared_ptr<Box> (*)()>(&Box::Alloc))
        .Static(
            "Alloc", +[](decltype(Box::Value) v) { return Box::Alloc(std::move(v)); });
}

// Binds the two dispatchers, the manager that holds them, the event numbers and the log
// categories.
void BindEvents(Engine::ScriptRegistry& reg) {
    // Dispatch has two forms, so each is cast to its exact member type; the other methods have a
    // single form and can be named directly as template arguments. One Dispatch carries data in a
    // std::any, the other sends the id alone.
    BindClass<CommonEvent>(reg)
        .Method<&CommonEvent::AddEventListener>("AddEventListener")
        .Method<&CommonEvent::RemoveEventListener>("RemoveEventListener")
        .Method("Dispatch", static_cast<void (CommonEvent::*)(uint16_t, const std::any&)>(&CommonEvent::Dispatch))
        .Method("Dispatch", static_cast<void (CommonEvent::*)(uint16_t)>(&CommonEvent::Dispatch))
        .Method<&CommonEvent::HasListener>("HasListener")
        .Method<&CommonEvent::ListenerCount>("ListenerCount");
    // Same shape as CommonEvent, but the data is a SocketEvent::Body. NetIdList is a writable
    // field, so scripts can change it as well as read it.
    BindClass<SocketEvent>(reg)
        .Field("NetIdList", &SocketEvent::NetIdList)
        .Method<&SocketEvent::AddEventListener>("AddEventListener")
        .Method<&SocketEvent::RemoveEventListener>("RemoveEventListener")
        .Method("Dispatch", static_cast<void (SocketEvent::*)(uint16_t, SocketEvent::Body)>(&SocketEvent::Dispatch))
        .Method("Dispatch", static_cast<void (SocketEvent::*)(uint16_t)>(&SocketEvent::Dispatch))
        .Method<&SocketEvent::HasListener>("HasListener")
        .Method<&SocketEvent::ListenerCount>("ListenerCount");
    // Read-only, so scripts can call into both dispatchers but cannot put another object in their
    // place. &EventManager::CommonEvent names the member, although a class has the same name.
    BindClass<EventManager>(reg)
        .ReadOnlyField("CommonEvent", &EventManager::CommonEvent)
        .ReadOnlyField("SocketEvent", &EventManager::SocketEvent);

    // The builder is kept in a variable because the loop below adds the constants one at a time
    // instead of in a chain.
    auto sys = BindClass<SysEventId>(reg);
    // Each pair ties a script name to the C++ constant itself, so a changed number needs no edit
    // here, while a new event needs its own pair. The ids are uint16_t, the type both Dispatch
    // functions take. The names are what scripts write, letter for letter, DestotySocketType
    // included.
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
             {"CheckVersionDownloadFail", SysEventId::CheckVersionDownloadFail},
             {"DestotySocketType", SysEventId::DestotySocketType}})
        sys.Constant(name, id);
    BindClass<CommonEventId>(reg).Constant("RegComplete", CommonEventId::RegComplete);
    // An enumerator added to LogCategory has no name in scripts until it gets a Value line here.
    BindEnum<LogCategory>(reg)
        .Value("Normal", LogCategory::Normal)
        .Value("Procedure", LogCategory::Procedure)
        .Value("Proto", LogCategory::Proto)
        .Value("Resource", LogCategory::Resource);
}

// Binds the timer and task classes. None of them gets a Constructor line; what scripts are given
// instead are the Create methods of TaskManager and TimeManager.
void BindTimers(Engine::ScriptRegistry& reg) {
    using TA = TimeAction;
    // IsRuning is read straight from the field but written through SetIsRuning, so an assignment
    // in a script runs the class's setter. SetTimeout is bound a second time through a lambda
    // taking just the delay and the callback, because a member pointer carries no default
    // arguments and the first binding expects the full list.
    BindClass<TA>(reg)
        .Field("TimeName", &TA::TimeName)
        .Property(
            "IsRuning", +[](const TA& t) { return t.IsRuning; }, &TA::SetIsRuning)
        .Field("OnStarAction", &TA::OnStarAction)
        .Field("OnUpdateAction", &TA::OnUpdateAction)
        .Field("OnCompleteAction", &TA::OnCompleteAction)
        .Field("Obj", &TA::Obj)
        .Method<&TA::Init>("Init")
        .Method<&TA::SetTimeout>("SetTimeout")
        .Method(
            "SetTimeout", +[](TA& t, float delay, BaseAction<std::any> done) { return t.SetTimeout(delay, done); })
        .Method<&TA::Run>("Run")
        .Method<&TA::Stop>("Stop")
        .Method<&TA::Stop2>("Stop2")
        .Method<&TA::Pause>("Pause")
        .Method<&TA::Resume>("Resume");
    // The five fields can be assigned, so a script can set up a routine by filling them in before
    // Enter is called.
    BindClass<TaskRoutine>(reg)
        .Field("TaskRoutineId", &TaskRoutine::TaskRoutineId)
        .Field("CurrTask", &TaskRoutine::CurrTask)
        .Field("StopTask", &TaskRoutine::StopTask)
        .Field("Complete", &TaskRoutine::Complete)
        .Field("TaskData", &TaskRoutine::TaskData)
        .Method<&TaskRoutine::Enter>("Enter")
        .Method<&TaskRoutine::Leave>("Leave");
    // Count is a property without a setter: scripts read it like a field and cannot assign it.
    // OnComplete is a plain field, so assigning it replaces whatever was there before.
    BindClass<TaskGroup>(reg)
        .Field("OnComplete", &TaskGroup::OnComplete)
        .Method<&TaskGroup::AddTask>("AddTask")
        .Method<&TaskGroup::Run>("Run")
        .Method<&TaskGroup::CheckTask>("CheckTask")
        .Method<&TaskGroup::CreateAllTask>("CreateAllTask")
        .Method<&TaskGroup::Dispose>("Dispose")
        .Property<&TaskGroup::Count>("Count");
    // Groups can be created and removed from scripts; for single routines only the creation is
    // bound.
    BindClass<TaskManager>(reg)
        .Method<&TaskManager::CreateTaskGroup>("CreateTaskGroup")
        .Method<&TaskManager::CreateTaskRoutine>("CreateTaskRoutine")
        .Method<&TaskManager::RemoveTaskGroup>("RemoveTaskGroup")
        .Property<&TaskManager::Count>("Count");
    // RemoveTimeAction and RemoveTimeActionByName are separate members with names of their own, so
    // neither needs the cast that an overload like Dispatch does.
    BindClass<TimeManager>(reg)
        .Method<&TimeManager::CreateTimeAction>("CreateTimeAction")
        .Method<&TimeManager::EnqueueTimeAction>("EnqueueTimeAction")
        .Method<&TimeManager::RegisterTimeAction>("RegisterTimeAction")
        .Method<&TimeManager::RemoveTimeAction>("RemoveTimeAction")
        .Method<&TimeManager::RemoveTimeActionByName>("RemoveTimeActionByName")
        .Method<&TimeManager::Yield>("Yield")
        .Property<&TimeManager::Count>("Count");
}

// Binds what carries values around: the parameter bag, the counted boxes with their base, and the
// text constants of ConstDefine.
void BindHolders(Engine::ScriptRegistry& reg) {
    using P = BaseParams;
    // Scripts may construct a bag themselves as well as receive one. A reused bag needs Reset
    // before it is filled, because a slot that is not written keeps its last value: if IntParam1
    // held 7 for one event and the next producer skips it, listeners read 7 again. A slot added to
    // BaseParams needs a line here and a place in Reset.
    BindClass<P>(reg)
        .Constructor<>()
        .Method<&P::Reset>("Reset")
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
    // The count is read-only for scripts, which can affect it through Retain and Release but not
    // by assignment. The spelling RefernceCount is the one scripts must use, here and on each box.
    BindClass<VariableBase>(reg)
        .ReadOnlyField("RefernceCount", &VariableBase::RefernceCount)
        .Method<&VariableBase::Retain>("Retain")
        .Method<&VariableBase::Release>("Release");
    // Each call creates the whole set of bindings for one box type, so a change in BindVarBox
    // reaches all nine at once.
    BindVarBox<VarBool>(reg);
    BindVarBox<VarInt>(reg);
    BindVarBox<VarLong>(reg);
    BindVarBox<VarFloat>(reg);
    BindVarBox<VarString>(reg);
    BindVarBox<VarByte>(reg);
    BindVarBox<VarBytes>(reg);
    BindVarBox<VarGameObject>(reg);
    BindVarBox<VarTransform>(reg);

    auto k = BindClass<ConstDefine>(reg);
    // Every value reaches scripts as text, also those that look like numbers: targetFrameRate, the
    // retry counts and the intervals are strings here just like the paths, so a script that
    // compares one with a number has to convert it first. None of them may be null, since a
    // std::string cannot be built from a null pointer.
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

// The data managers, state machines, settings components and their records. The generic members
// (Fsm<T>, the typed pool queues) stay host-side; the device grade is a plain integer.
void BindManagers(Engine::ScriptRegistry& reg) {
    // The base that FsmManager, DataManager, SettingManager, GameObjManager and EasySaveManager
    // name below. They list no Init of their own, so a change to this line concerns all five.
    BindClass<ManagerBase>(reg).Method<&ManagerBase::Init>("Init");

    // Both fields are open for writing. Assigning CurrStateType from a script only stores the
    // value; the binding runs no code of the state machine.
    BindClass<FsmBase>(reg)
        .Field("FsmId", &FsmBase::FsmId)
        .Field("CurrStateType", &FsmBase::CurrStateType)
        .Method<&FsmBase::ShutDown>("ShutDown");
    // No call that creates a machine is bound, so scripts can check for, count and destroy the
    // machines that host code has made.
    BindClass<FsmManager>(reg)
        .Base<ManagerBase>()
        .Method<&FsmManager::DestroyFsm>("DestroyFsm")
        .Method<&FsmManager::Dispose>("Dispose")
        .Method<&FsmManager::Contains>("Contains")
        .Property<&FsmManager::Count>("Count");

    using COP = ClassObjectPool;
    // No call for taking an object out or giving one back is bound; scripts can empty the pool,
    // dispose it and read how many queues it has.
    BindClass<COP>(reg).Method<&COP::Clear>("Clear").Method<&COP::Dispose>("Dispose").Property<&COP::QueueCount>(
        "QueueCount");

    using CC = ChannelConfigEntity;
    // Scripts can construct this record and assign its fields, SourceUrl among them. RealSourceUrl
    // is a property without a setter, so it can be read but not written.
    BindClass<CC>(reg)
        .Constructor<>()
        .Field("ChannelId", &CC::ChannelId)
        .Field("InnerVersion", &CC::InnerVersion)
        .Field("ServerTime", &CC::ServerTime)
        .Field("SourceVersion", &CC::SourceVersion)
        .Field("SourceUrl", &CC::SourceUrl)
        .Field("RechargeUrl", &CC::RechargeUrl)
        .Field("TDAppId", &CC::TDAppId)
        .Field("IsOpenTD", &CC::IsOpenTD)
        .Field("PayServerNo", &CC::PayServerNo)
        .Property<&CC::RealSourceUrl>("RealSourceUrl");
    // Only Clear and Dispose are offered, as for UserDataManager and PVEMapDataManager below:
    // scripts can drop the data of these three but get no access to it through the bindings.
    BindClass<CacheDataManager>(reg).Method<&CacheDataManager::Clear>("Clear").Method<&CacheDataManager::Dispose>(
        "Dispose");
    // CurrChannelConfig can be assigned by scripts, whereas CurrServerTime has no setter and can
    // only be read.
    BindClass<SysDataManager>(reg)
        .Field("CurrChannelConfig", &SysDataManager::CurrChannelConfig)
        .Property<&SysDataManager::CurrServerTime>("CurrServerTime")
        .Method<&SysDataManager::Clear>("Clear")
        .Method<&SysDataManager::Dispose>("Dispose");
    BindClass<UserDataManager>(reg).Method<&UserDataManager::Clear>("Clear").Method<&UserDataManager::Dispose>(
        "Dispose");
    // The class is bound, yet DataManager below has no field line for it, so scripts cannot reach
    // an instance by that road.
    BindClass<PVEMapDataManager>(reg).Method<&PVEMapDataManager::Clear>("Clear").Method<&PVEMapDataManager::Dispose>(
        "Dispose");
    // The three fields have the same names as their classes; written as
    // &DataManager::SysDataManager, the name means the member and not the type. They are writable,
    // so a script could replace a whole sub-manager.
    BindClass<DataManager>(reg)
        .Base<ManagerBase>()
        .Field("CacheDataManager", &DataManager::CacheDataManager)
        .Field("SysDataManager", &DataManager::SysDataManager)
        .Field("UserDataManager", &DataManager::UserDataManager)
        .Method<&DataManager::OnUpdate>("OnUpdate")
        .Method<&DataManager::Dispose>("Dispose");
    // Nothing of its own is bound for this class or the next; the base link is all that scripts
    // get.
    BindClass<SettingManager>(reg).Base<ManagerBase>();
    BindClass<GameObjManager>(reg).Base<ManagerBase>();

    // The types marked ValueType in this function are small ones that scripts may also construct;
    // no manager or component carries the mark.
    BindClass<GeneralParamData>(reg)
        .ValueType()
        .Constructor<>()
        .Field("Key", &GeneralParamData::Key)
        .Field("Value", &GeneralParamData::Value);
    BindClass<TestWebAccount>(reg)
        .ValueType()
        .Constructor<>()
        .Field("IP", &TestWebAccount::IP)
        .Field("Port", &TestWebAccount::Port);
    // A grade outside Low, Middle and High reads the low value, as the record does.
    using Grade = ParamsSettings::DeviceGrade;
    BindClass<GradeParamData>(reg)
        .ValueType()
        .Constructor<>()
        .Field("Key", &GradeParamData::Key)
        .Field("LowValue", &GradeParamData::LowValue)
        .Field("MiddleValue", &GradeParamData::MiddleValue)
        .Field("HighValue", &GradeParamData::HighValue)
        .Method<&GradeParamData::GetValueByGrade>("GetValueByGrade");
    using PS = ParamsSettings;
    // GetGradeParamData goes through a lambda because its second parameter is an enum in C++ and a
    // plain integer in scripts. The url, test flag and parameter lists are ordinary writable
    // fields.
    BindClass<PS>(reg)
        .Base<Engine::Component>()
        .Field("WebAccountUrl", &PS::WebAccountUrl)
        .Field("TestWebAccountUrl", &PS::TestWebAccountUrl)
        .Field("IsTest", &PS::IsTest)
        .Field("GeneralParams", &PS::GeneralParams)
        .Field("GradeParams", &PS::GradeParams)
        .Method(
            "GetGradeParamData", +[](PS& p, std::string_view name, int32_t grade) {
                // 1 becomes Middle and 2 becomes High; anything else, such as 0, -1 or 7, becomes
                // Low, so no number outside the enum reaches ParamsSettings.
                return p.GetGradeParamData(name, grade == 1 ? Grade::Middle : grade == 2 ? Grade::High : Grade::Low);
            });

    using SI = SafeInteger;
    // Scripts can make one empty or from a 32-bit integer. Equality compares what RealValue
    // returns and not the stored m_iValue. Without __eq, Lua compares such objects by identity,
    // and two separate ones holding the same number would be unequal.
    BindClass<SI>(reg)
        .ValueType()
        .Constructor<>()
        .Constructor<int32_t>()
        .Field("m_iValue", &SI::m_iValue)
        .Property<&SI::RealValue>("RealValue")
        .Method<&SI::ToString>("ToString")
        .Operator(
            "__eq", +[](const SI& a, const SI& b) { return a.RealValue() == b.RealValue(); });

    auto editor = BindClass<EditorGlobalConfig>(reg);
    // Same pattern as the ConstDefine list: text values, each passed on as a std::string. The
    // names follow the C++ members exactly, so Lose_File_json keeps its capitals and
    // atlas_read_dir has none.
    for (auto [name, value] : std::initializer_list<std::pair<const char*, const char*>>{
             {"atlas_read_dir", EditorGlobalConfig::atlas_read_dir},
             {"atlas_create_json", EditorGlobalConfig::atlas_create_json},
             {"Lose_File_json", EditorGlobalConfig::Lose_File_json},
             {"Lose_Folder_json", EditorGlobalConfig::Lose_Folder_json},
             {"atlas_read_jpg_dir", EditorGlobalConfig::atlas_read_jpg_dir},
             {"atlas_create_jpg_json", EditorGlobalConfig::atlas_create_jpg_json},
             {"spine_read_dir", EditorGlobalConfig::spine_read_dir},
             {"spine_read_dir2", EditorGlobalConfig::spine_read_dir2},
             {"spine_create_json", EditorGlobalConfig::spine_create_json},
             {"effectPre_read_dir", EditorGlobalConfig::effectPre_read_dir},
             {"effectPre_create_json", EditorGlobalConfig::effectPre_create_json}})
        editor.Constant(name, std::string(value));

    using AU = AboutUs;
    // MacroSettings and ParamsSettings are string fields here, not the component classes of those
    // names that this function also binds. Qualifying them with AU picks the member.
    BindClass<AU>(reg)
        .Base<Engine::Component>()
        .Field("Name", &AU::Name)
        .Field("Version", &AU::Version)
        .Field("Author", &AU::Author)
        .Field("Contact", &AU::Contact)
        .Field("MacroSettings", &AU::MacroSettings)
        .Field("ParamsSettings", &AU::ParamsSettings)
        .Field("AssetBundleSettings", &AU::AssetBundleSettings)
        .Field("ObjectPool", &AU::ObjectPool)
        .Field("GameEntry", &AU::GameEntry)
        .Field("EventSystem", &AU::EventSystem)
        .Field("TableManager", &AU::TableManager)
        .Field("HttpManager", &AU::HttpManager)
        .Field("SocketManager", &AU::SocketManager)
        .Field("UIManager", &AU::UIManager)
        .Field("LuaManager", &AU::LuaManager)
        .Field("AudioManager", &AU::AudioManager);

    // A plain record: a script can build one, and assigning Enabled here changes the record alone,
    // since no setter stands behind the field.
    BindClass<MacroData>(reg)
        .ValueType()
        .Constructor<>()
        .Field("Enabled", &MacroData::Enabled)
        .Field("Name", &MacroData::Name)
        .Field("Macro", &MacroData::Macro);
    // The script names repeat the C++ spelling, m_Macor and SavaMacro included. Correcting one of
    // them here would break each script that uses the old form.
    BindClass<MacroSettings>(reg)
        .Base<Engine::Component>()
        .Field("m_Macor", &MacroSettings::m_Macor)
        .Field("Settings", &MacroSettings::Settings)
        .Method<&MacroSettings::SavaMacro>("SavaMacro");

    BindClass<TextData>(reg)
        .ValueType()
        .Constructor<>()
        .Field("FontSize", &TextData::FontSize)
        .Field("Vect3", &TextData::Vect3);
    // The field TextData bears the name of the record bound just above; &TextLevel::TextData is
    // the member, and the script sees it under the same word as the type.
    BindClass<TextLevel>(reg)
        .ValueType()
        .Constructor<>()
        .Field("Name", &TextLevel::Name)
        .Field("TextData", &TextLevel::TextData);
    // LevleID is the name scripts have to write, as in the C++ record.
    BindClass<LevelData>(reg)
        .ValueType()
        .Constructor<>()
        .Field("Name", &LevelData::Name)
        .Field("LevleID", &LevelData::LevleID)
        .Field("RectTran", &LevelData::RectTran);
    // TextLevel and LevelData are members of this component that share their names with the two
    // record types above, so both have to be qualified with the class.
    BindClass<LevelSetting>(reg)
        .Base<Engine::Component>()
        .Field("obj", &LevelSetting::obj)
        .Field("TextLevel", &LevelSetting::TextLevel)
        .Field("LevelData", &LevelSetting::LevelData);

    using CP = CustomParameters;
    // All of these are bare fields. A script that changes a scale or move flag only stores the new
    // value; nothing is recomputed by the binding, and the change counts when some code next reads
    // the component.
    BindClass<CP>(reg)
        .Base<Engine::Component>()
        .Field("IntParameters", &CP::IntParameters)
        .Field("NodeList", &CP::NodeList)
        .Field("GameObjectList", &CP::GameObjectList)
        .Field("CurIndex", &CP::CurIndex)
        .Field("DoNotScale", &CP::DoNotScale)
        .Field("ScaleExceptX", &CP::ScaleExceptX)
        .Field("ScaleExceptY", &CP::ScaleExceptY)
        .Field("OnlyScaleX", &CP::OnlyScaleX)
        .Field("OnlyScaleY", &CP::OnlyScaleY)
        .Field("MoveTopByScale", &CP::MoveTopByScale)
        .Field("MoveBottomByScale", &CP::MoveBottomByScale)
        .Field("MoveTop", &CP::MoveTop)
        .Field("MoveBottom", &CP::MoveBottom)
        .Field("ScaleMaxMin", &CP::ScaleMaxMin)
        .Field("ScaleMinMax", &CP::ScaleMinMax);
    // Only the base link is bound: scripts can treat a VarColor as a component but see no members
    // of its own.
    BindClass<VarColor>(reg).Base<Engine::Component>();
    // InstanceID comes without a setter, so scripts can use it to tell components apart but cannot
    // change it.
    BindClass<QuarnComponent>(reg).Base<Engine::Component>().Property<&QuarnComponent::InstanceID>("InstanceID");

    // The save store's typed front; a key never saved reads the default given (and is saved).
    using ES = ::EasySaveManager;
    // The data calls are static, so a script uses them on the class, as in
    // CS.EasySaveManager.GetIntData, while OnUpdate and Dispose need an instance. Int, string,
    // bool and float each have a Get and Set pair under names of their own, which spares the casts
    // that overloads would need. DeleteAllData is open to scripts too.
    BindClass<ES>(reg)
        .Base<ManagerBase>()
        .Constant("SaveDataNameListKey", std::string(ES::SaveDataNameListKey))
        .Static<&ES::GetLoadData>("GetLoadData")
        .Static<&ES::SaveDataNameListAdd>("SaveDataNameListAdd")
        .Static<&ES::DeleteAllData>("DeleteAllData")
        .Static<&ES::GetIntData>("GetIntData")
        .Static<&ES::SetIntData>("SetIntData")
        .Static<&ES::GetStringData>("GetStringData")
        .Static<&ES::SetStringData>("SetStringData")
        .Static<&ES::GetBoolData>("GetBoolData")
        .Static<&ES::SetBoolData>("SetBoolData")
        .Static<&ES::GetFloatData>("GetFloatData")
        .Static<&ES::SetFloatData>("SetFloatData")
        .Method<&ES::OnUpdate>("OnUpdate")
        .Method<&ES::Dispose>("Dispose");
}
}  // namespace

// The one function here that other code can call, as the four helpers sit in an unnamed namespace.
// They all add to the same registry, and scripts can use these classes only after this has run. A
// new helper has to be called from here or its classes stay unknown to scripts.
void BindCore(Engine::ScriptRegistry& registry) {
    BindEvents(registry);
    BindTimers(registry);
    BindHolders(registry);
    BindManagers(registry);
}

}  // namespace Quarn::Script
