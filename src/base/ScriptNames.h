#pragma once
// The script name of every host class: scripts reach the class as CS.<name>. One line per class,
// kept in one place so the names scripts rely on cannot drift between registration files. A
// class bound without a line here does not compile (BindClass).

#include "engine/script/ScriptRegistry.h"

#include <cstdint>
#include <string>
#include <string_view>

class DataTableManager;
class MMO_MemoryStream;
class XXTEAUtil;
class ZlibHelper;
class Crc16;
class HttpManager;
class HttpCallBackArgs;
enum class AssetCategory : uint8_t;
class CheckUpdate;
class HotFixLanguageSwitch;
class LoadZip;
class CheckLanguageZip;
class HttpForUpdate;
class CheckRotate;

namespace Engine {
class Object;
class CatalogIdList;
template <class T>
class AsyncOperationHandle;
}  // namespace Engine

namespace Quarn {
class GameEntry;
class EventManager;
class CommonEvent;
class SocketEvent;
class SysEventId;
class CommonEventId;
class TimeManager;
class TaskManager;
class TaskGroup;
class TaskRoutine;
class TimeAction;
class BaseParams;
class VarBool;
class VarInt;
class VarLong;
class VarFloat;
class VarString;
class ConstDefine;
class ProcedureManager;
class LuaManager;
class LocalizationManager;
class LuaComponent;
class JsonData;
struct RetValue;
class LuaForm;
class QuarnUIManager;
class AudioManager;
class UIAnimBase;
class UIWaitCloseAnim;
class UIFormBase;
struct LuaCom;
struct LuaComGroup;
enum class LuaComType : int32_t;
enum class LogCategory;
}  // namespace Quarn

namespace Quarn::Script {

template <class T>
inline constexpr std::string_view ScriptName{};

// clang-format off
template <> inline constexpr std::string_view ScriptName<GameEntry> = "Quarn.GameEntry";
template <> inline constexpr std::string_view ScriptName<EventManager> = "Quarn.EventManager";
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
template <> inline constexpr std::string_view ScriptName<VarBool> = "Quarn.VarBool";
template <> inline constexpr std::string_view ScriptName<VarInt> = "Quarn.VarInt";
template <> inline constexpr std::string_view ScriptName<VarLong> = "Quarn.VarLong";
template <> inline constexpr std::string_view ScriptName<VarFloat> = "Quarn.VarFloat";
template <> inline constexpr std::string_view ScriptName<VarString> = "Quarn.VarString";
template <> inline constexpr std::string_view ScriptName<ConstDefine> = "Quarn.ConstDefine";
template <> inline constexpr std::string_view ScriptName<ProcedureManager> = "Quarn.ProcedureManager";
template <> inline constexpr std::string_view ScriptName<LuaManager> = "Quarn.LuaManager";
template <> inline constexpr std::string_view ScriptName<LocalizationManager> = "Quarn.LocalizationManager";
template <> inline constexpr std::string_view ScriptName<LuaComponent> = "Quarn.LuaComponent";
template <> inline constexpr std::string_view ScriptName<JsonData> = "Quarn.JsonData";
template <> inline constexpr std::string_view ScriptName<RetValue> = "Quarn.RetValue";
template <> inline constexpr std::string_view ScriptName<LogCategory> = "Quarn.LogCategory";
template <> inline constexpr std::string_view ScriptName<LuaForm> = "Quarn.LuaForm";
template <> inline constexpr std::string_view ScriptName<QuarnUIManager> = "Quarn.QuarnUIManager";
template <> inline constexpr std::string_view ScriptName<AudioManager> = "Quarn.AudioManager";
template <> inline constexpr std::string_view ScriptName<UIAnimBase> = "Quarn.UIAnimBase";
template <> inline constexpr std::string_view ScriptName<UIWaitCloseAnim> = "Quarn.UIWaitCloseAnim";
template <> inline constexpr std::string_view ScriptName<UIFormBase> = "Quarn.UIFormBase";
template <> inline constexpr std::string_view ScriptName<LuaCom> = "Quarn.LuaCom";
template <> inline constexpr std::string_view ScriptName<LuaComGroup> = "Quarn.LuaComGroup";
template <> inline constexpr std::string_view ScriptName<LuaComType> = "Quarn.LuaComType";
template <> inline constexpr std::string_view ScriptName<::DataTableManager> = "DataTableManager";
template <> inline constexpr std::string_view ScriptName<::MMO_MemoryStream> = "MMO_MemoryStream";
template <> inline constexpr std::string_view ScriptName<::XXTEAUtil> = "XXTEAUtil";
template <> inline constexpr std::string_view ScriptName<::ZlibHelper> = "ZlibHelper";
template <> inline constexpr std::string_view ScriptName<::Crc16> = "Crc16";
template <> inline constexpr std::string_view ScriptName<::HttpManager> = "HttpManager";
template <> inline constexpr std::string_view ScriptName<::HttpCallBackArgs> = "HttpCallBackArgs";
template <> inline constexpr std::string_view ScriptName<::AssetCategory> = "AssetCategory";
template <> inline constexpr std::string_view ScriptName<::CheckUpdate> = "CheckUpdate";
template <> inline constexpr std::string_view ScriptName<::HotFixLanguageSwitch> = "HotFixLanguageSwitch";
template <> inline constexpr std::string_view ScriptName<::LoadZip> = "LoadZip";
template <> inline constexpr std::string_view ScriptName<::CheckLanguageZip> = "CheckLanguageZip";
template <> inline constexpr std::string_view ScriptName<::HttpForUpdate> = "HttpForUpdate";
template <> inline constexpr std::string_view ScriptName<::CheckRotate> = "CheckRotate";
template <> inline constexpr std::string_view ScriptName<Engine::AsyncOperationHandle<Engine::Object>> = "Engine.CatalogOperationHandle";
template <> inline constexpr std::string_view ScriptName<Engine::AsyncOperationHandle<Engine::CatalogIdList>> = "Engine.CatalogIdListHandle";
// clang-format on

template <class T>
Engine::ClassBuilder<T> BindClass(Engine::ScriptRegistry& registry) {
    static_assert(!ScriptName<T>.empty(), "give the class its script name in src/base/ScriptNames.h");
    return registry.Class<T>(std::string(ScriptName<T>));
}
template <class E>
Engine::EnumBuilder<E> BindEnum(Engine::ScriptRegistry& registry) {
    static_assert(!ScriptName<E>.empty(), "give the enum its script name in src/base/ScriptNames.h");
    return registry.Enum<E>(std::string(ScriptName<E>));
}

}  // namespace Quarn::Script
