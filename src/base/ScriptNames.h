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
class GoogleLogin;
struct TipFormData;
class StringUtil;
class StringSlice;
class EasySaveManager;
enum class ProtoCategory : int32_t;
class StringFastBuilder;
struct AssetEntity;
struct AssetDependsEntity;
class GameUtil;
class EncryptUtil;
class BitUtil;
class SecurityUtil;
class DeviceUtil;
class StringHelper;
class StringBuilder;
class StringBuilderExtension;
struct AssetBundleInfoEntity;
class CustomJsonSerializer;
class FontManager;
enum class AssetCategory : uint8_t;
class CheckUpdate;
class HotFixLanguageSwitch;
class LoadZip;
class CheckLanguageZip;
class HttpForUpdate;
class CheckRotate;

class ProtoIdDefine;
class SocketProtoListener;
class HttpFields;
class FlyerSDK;
class ChangePlayBack;

namespace GameInfo {
class RemoteAddress;
struct DomainWeight;
}  // namespace GameInfo

namespace protobuf {
class Item;
class Welcome;
class LoginRequest;
class LoginResponse;
enum OS : int;
}  // namespace protobuf

namespace Engine {
class Object;
class CatalogIdList;
template <class T>
class AsyncOperationHandle;
}  // namespace Engine

namespace Quarn {
class GameEntry;
class SocketManager;
class SocketTcpRoutine;
class AccountBinding;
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
class VarByte;
class VarBytes;
class VarGameObject;
class VarTransform;
class QuarnComponent;
class QuarnBaseComponent;
class IUpdateComponent;
class ProcedureBase;
class ProcedureLaunch;
class ProcedureCheckVersion;
class ProcedurePreload;
class ProcedureChangeScene;
class ProcedureLogin;
class ProcedureSelectRole;
class ProcedureEnterGame;
class ProcedureWorldMap;
class ProcedureGameLevel;
class MusicComponent;
class SoundComponent;
class ButtonSound;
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
class CommonFunc;
class GlobalTools;
struct LuaCom;
struct LuaComGroup;
enum class LogCategory;
}  // namespace Quarn

namespace Quarn::Extension {
class GameDB;
}  // namespace Quarn::Extension

namespace Quarn {
class DataTableEntityBase;
class Sys_PrefabEntity;
class Sys_SceneEntity;
class Sys_SceneDetailEntity;
class Sys_UIFormEntity;
class Sys_PrefabDBModel;
class Sys_SceneDBModel;
class Sys_SceneDetailDBModel;
class Sys_UIFormDBModel;
class TextTableDBModel;
class LocalizationDBModel;
class PlotLocalizationDBModel;
class EventPlotLocalizationDBModel;
class GuidePlotLocalizationDBModel;
class BattlePlotLocalizationDBModel;
class RoleStoryDBModel;
class AllTypeLocalizationDBModel;
class VariableBase;
class EncrypUtil;
class DateTimeUtil;
struct UIGroup;
struct UIFormId;
class UIEffectManager;
class ManagerBase;
class FsmBase;
class FsmManager;
class ClassObjectPool;
class ChannelConfigEntity;
class CacheDataManager;
class SysDataManager;
class UserDataManager;
class PVEMapDataManager;
class DataManager;
class SettingManager;
class GameObjManager;
struct GeneralParamData;
struct TestWebAccount;
struct GradeParamData;
class ParamsSettings;
struct SafeInteger;
class EditorGlobalConfig;
class AboutUs;
struct MacroData;
class MacroSettings;
struct TextData;
struct TextLevel;
struct LevelData;
class LevelSetting;
class CustomParameters;
class VarColor;
class PoolManager;
class ResourcePool;
class ResourceEntity;
class GameObjectPool;
struct GameObjectPoolEntity;
class AddressableManager;
class Classification;
class ResourceManager;
class ResourceLoaderManager;
class TextureTpSheetManager;
class QuarnSceneManager;
}  // namespace Quarn

namespace Engine {
class RectTransform;
class Canvas;
class CanvasScaler;
class CanvasGroup;
class Camera;
class LayerMask;
class EventSystem;
class PointerEventData;
struct RaycastResult;
class SpriteRenderer;
class Font;
class Sprite;
class SpriteArray;
class Texture2D;
class TextAsset;
class SkeletonData;
class SkeletonAnimation;
class AnimationState;
class TrackEntry;
class VideoPlayer;
enum class RenderMode;
enum class PointerButton;
namespace UI {
class Graphic;
class Image;
class Text;
class Selectable;
class Button;
template <class... Args>
class UIEvent;
enum class FontStyle;
enum class TextAnchor;
enum class HorizontalWrapMode;
enum class VerticalWrapMode;
}  // namespace UI
namespace Tweening {
class Tween;
class Sequence;
class Tweens;
template <class T>
class Tweener;
enum class Ease : int32_t;
enum class LoopType;
}  // namespace Tweening
struct Vector2;
struct Vector3;
struct Color;
}  // namespace Engine

// The UI back end and its companions, the scene loaders, and the pieces the UI utilities use.
namespace Engine {
class SceneInstance;
namespace UI {
class MeshText;
}  // namespace UI
}  // namespace Engine
namespace Quarn {
class UIManager;
class UILayer;
class UIPool;
class MessageBox;
class SceneLoaderRoutine;
class UIButton;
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
template <> inline constexpr std::string_view ScriptName<VarByte> = "Quarn.VarByte";
template <> inline constexpr std::string_view ScriptName<VarBytes> = "Quarn.VarBytes";
template <> inline constexpr std::string_view ScriptName<VarGameObject> = "Quarn.VarGameObject";
template <> inline constexpr std::string_view ScriptName<VarTransform> = "Quarn.VarTransform";
template <> inline constexpr std::string_view ScriptName<QuarnComponent> = "Quarn.QuarnComponent";
template <> inline constexpr std::string_view ScriptName<QuarnBaseComponent> = "Quarn.QuarnBaseComponent";
template <> inline constexpr std::string_view ScriptName<IUpdateComponent> = "Quarn.IUpdateComponent";
template <> inline constexpr std::string_view ScriptName<ProcedureBase> = "Quarn.ProcedureBase";
template <> inline constexpr std::string_view ScriptName<ProcedureLaunch> = "Quarn.ProcedureLaunch";
template <> inline constexpr std::string_view ScriptName<ProcedureCheckVersion> = "Quarn.ProcedureCheckVersion";
template <> inline constexpr std::string_view ScriptName<ProcedurePreload> = "Quarn.ProcedurePreload";
template <> inline constexpr std::string_view ScriptName<ProcedureChangeScene> = "Quarn.ProcedureChangeScene";
template <> inline constexpr std::string_view ScriptName<ProcedureLogin> = "Quarn.ProcedureLogin";
template <> inline constexpr std::string_view ScriptName<ProcedureSelectRole> = "Quarn.ProcedureSelectRole";
template <> inline constexpr std::string_view ScriptName<ProcedureEnterGame> = "Quarn.ProcedureEnterGame";
template <> inline constexpr std::string_view ScriptName<ProcedureWorldMap> = "Quarn.ProcedureWorldMap";
template <> inline constexpr std::string_view ScriptName<ProcedureGameLevel> = "Quarn.ProcedureGameLevel";
template <> inline constexpr std::string_view ScriptName<MusicComponent> = "Quarn.MusicComponent";
template <> inline constexpr std::string_view ScriptName<SoundComponent> = "Quarn.SoundComponent";
template <> inline constexpr std::string_view ScriptName<ButtonSound> = "Quarn.ButtonSound";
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
template <> inline constexpr std::string_view ScriptName<CommonFunc> = "Quarn.CommonFunc";
template <> inline constexpr std::string_view ScriptName<GlobalTools> = "Quarn.GlobalTools";
template <> inline constexpr std::string_view ScriptName<LuaCom> = "Quarn.LuaCom";
template <> inline constexpr std::string_view ScriptName<LuaComGroup> = "Quarn.LuaComGroup";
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
template <> inline constexpr std::string_view ScriptName<::GoogleLogin> = "GoogleLogin";
template <> inline constexpr std::string_view ScriptName<::TipFormData> = "TipFormData";
template <> inline constexpr std::string_view ScriptName<SocketManager> = "Quarn.SocketManager";
template <> inline constexpr std::string_view ScriptName<SocketTcpRoutine> = "Quarn.SocketTcpRoutine";
template <> inline constexpr std::string_view ScriptName<AccountBinding> = "Quarn.AccountBinding";
template <> inline constexpr std::string_view ScriptName<::ProtoIdDefine> = "ProtoIdDefine";
template <> inline constexpr std::string_view ScriptName<::SocketProtoListener> = "SocketProtoListener";
template <> inline constexpr std::string_view ScriptName<::HttpFields> = "HttpFields";
template <> inline constexpr std::string_view ScriptName<::FlyerSDK> = "FlyerSDK";
template <> inline constexpr std::string_view ScriptName<::ChangePlayBack> = "ChangePlayBack";
template <> inline constexpr std::string_view ScriptName<Engine::VideoPlayer> = "Engine.VideoPlayer";
template <> inline constexpr std::string_view ScriptName<GameInfo::RemoteAddress> = "GameInfo.RemoteAddress";
template <> inline constexpr std::string_view ScriptName<GameInfo::DomainWeight> = "GameInfo.DomainWeight";
template <> inline constexpr std::string_view ScriptName<protobuf::Item> = "Protobuf.Item";
template <> inline constexpr std::string_view ScriptName<protobuf::Welcome> = "Protobuf.Welcome";
template <> inline constexpr std::string_view ScriptName<protobuf::LoginRequest> = "Protobuf.LoginRequest";
template <> inline constexpr std::string_view ScriptName<protobuf::LoginResponse> = "Protobuf.LoginResponse";
template <> inline constexpr std::string_view ScriptName<protobuf::OS> = "Protobuf.OS";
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
template <> inline constexpr std::string_view ScriptName<VarColor> = "Quarn.VarColor";
template <> inline constexpr std::string_view ScriptName<::StringUtil> = "StringUtil";
template <> inline constexpr std::string_view ScriptName<VariableBase> = "Quarn.VariableBase";
template <> inline constexpr std::string_view ScriptName<::StringSlice> = "StringSlice";
template <> inline constexpr std::string_view ScriptName<::EasySaveManager> = "EasySaveManager";
template <> inline constexpr std::string_view ScriptName<::ProtoCategory> = "ProtoCategory";
template <> inline constexpr std::string_view ScriptName<::StringFastBuilder> = "StringFastBuilder";
template <> inline constexpr std::string_view ScriptName<::AssetEntity> = "AssetEntity";
template <> inline constexpr std::string_view ScriptName<::AssetDependsEntity> = "AssetDependsEntity";
template <> inline constexpr std::string_view ScriptName<Extension::GameDB> = "Quarn.Extension.GameDB";
template <> inline constexpr std::string_view ScriptName<DataTableEntityBase> = "Quarn.DataTableEntityBase";
template <> inline constexpr std::string_view ScriptName<Sys_PrefabEntity> = "Quarn.Sys_PrefabEntity";
template <> inline constexpr std::string_view ScriptName<Sys_SceneEntity> = "Quarn.Sys_SceneEntity";
template <> inline constexpr std::string_view ScriptName<Sys_SceneDetailEntity> = "Quarn.Sys_SceneDetailEntity";
template <> inline constexpr std::string_view ScriptName<Sys_UIFormEntity> = "Quarn.Sys_UIFormEntity";
template <> inline constexpr std::string_view ScriptName<Sys_PrefabDBModel> = "Quarn.Sys_PrefabDBModel";
template <> inline constexpr std::string_view ScriptName<Sys_SceneDBModel> = "Quarn.Sys_SceneDBModel";
template <> inline constexpr std::string_view ScriptName<Sys_SceneDetailDBModel> = "Quarn.Sys_SceneDetailDBModel";
template <> inline constexpr std::string_view ScriptName<Sys_UIFormDBModel> = "Quarn.Sys_UIFormDBModel";
template <> inline constexpr std::string_view ScriptName<TextTableDBModel> = "Quarn.TextTableDBModel";
template <> inline constexpr std::string_view ScriptName<LocalizationDBModel> = "Quarn.LocalizationDBModel";
template <> inline constexpr std::string_view ScriptName<PlotLocalizationDBModel> = "Quarn.PlotLocalizationDBModel";
template <> inline constexpr std::string_view ScriptName<EventPlotLocalizationDBModel> = "Quarn.EventPlotLocalizationDBModel";
template <> inline constexpr std::string_view ScriptName<GuidePlotLocalizationDBModel> = "Quarn.GuidePlotLocalizationDBModel";
template <> inline constexpr std::string_view ScriptName<BattlePlotLocalizationDBModel> = "Quarn.BattlePlotLocalizationDBModel";
template <> inline constexpr std::string_view ScriptName<RoleStoryDBModel> = "Quarn.RoleStoryDBModel";
template <> inline constexpr std::string_view ScriptName<AllTypeLocalizationDBModel> = "Quarn.AllTypeLocalizationDBModel";
template <> inline constexpr std::string_view ScriptName<::GameUtil> = "GameUtil";
template <> inline constexpr std::string_view ScriptName<::EncryptUtil> = "EncryptUtil";
template <> inline constexpr std::string_view ScriptName<::BitUtil> = "BitUtil";
template <> inline constexpr std::string_view ScriptName<::SecurityUtil> = "SecurityUtil";
template <> inline constexpr std::string_view ScriptName<::DeviceUtil> = "DeviceUtil";
template <> inline constexpr std::string_view ScriptName<::StringHelper> = "StringHelper";
template <> inline constexpr std::string_view ScriptName<::StringBuilder> = "System.Text.StringBuilder";
template <> inline constexpr std::string_view ScriptName<::StringBuilderExtension> = "StringBuilderExtension";
template <> inline constexpr std::string_view ScriptName<::AssetBundleInfoEntity> = "AssetBundleInfoEntity";
template <> inline constexpr std::string_view ScriptName<::CustomJsonSerializer> = "CustomJsonSerializer";
template <> inline constexpr std::string_view ScriptName<::FontManager> = "FontManager";
template <> inline constexpr std::string_view ScriptName<EncrypUtil> = "Quarn.EncrypUtil";
template <> inline constexpr std::string_view ScriptName<DateTimeUtil> = "Quarn.DateTimeUtil";
template <> inline constexpr std::string_view ScriptName<UIGroup> = "Quarn.UIGroup";
template <> inline constexpr std::string_view ScriptName<UIFormId> = "Quarn.UIFormId";
template <> inline constexpr std::string_view ScriptName<UIEffectManager> = "Quarn.UIEffectManager";
template <> inline constexpr std::string_view ScriptName<PoolManager> = "Quarn.PoolManager";
template <> inline constexpr std::string_view ScriptName<ResourcePool> = "Quarn.ResourcePool";
template <> inline constexpr std::string_view ScriptName<ResourceEntity> = "Quarn.ResourceEntity";
template <> inline constexpr std::string_view ScriptName<GameObjectPool> = "Quarn.GameObjectPool";
template <> inline constexpr std::string_view ScriptName<GameObjectPoolEntity> = "Quarn.GameObjectPoolEntity";
template <> inline constexpr std::string_view ScriptName<AddressableManager> = "Quarn.AddressableManager";
template <> inline constexpr std::string_view ScriptName<Classification> = "Quarn.Classification";
template <> inline constexpr std::string_view ScriptName<ResourceManager> = "Quarn.ResourceManager";
template <> inline constexpr std::string_view ScriptName<ResourceLoaderManager> = "Quarn.ResourceLoaderManager";
template <> inline constexpr std::string_view ScriptName<TextureTpSheetManager> = "Quarn.TextureTpSheetManager";
template <> inline constexpr std::string_view ScriptName<QuarnSceneManager> = "Quarn.QuarnSceneManager";
// The engine's UI toolkit, content assets, tweens and skeletons (bound in src/script).
template <> inline constexpr std::string_view ScriptName<Engine::RectTransform> = "Engine.RectTransform";
template <> inline constexpr std::string_view ScriptName<Engine::Canvas> = "Engine.Canvas";
template <> inline constexpr std::string_view ScriptName<Engine::RenderMode> = "Engine.RenderMode";
template <> inline constexpr std::string_view ScriptName<Engine::CanvasScaler> = "Engine.CanvasScaler";
template <> inline constexpr std::string_view ScriptName<Engine::CanvasGroup> = "Engine.CanvasGroup";
template <> inline constexpr std::string_view ScriptName<Engine::Camera> = "Engine.Camera";
template <> inline constexpr std::string_view ScriptName<Engine::LayerMask> = "Engine.LayerMask";
template <> inline constexpr std::string_view ScriptName<Engine::EventSystem> = "Engine.EventSystem";
template <> inline constexpr std::string_view ScriptName<Engine::PointerEventData> = "Engine.PointerEventData";
template <> inline constexpr std::string_view ScriptName<Engine::PointerButton> = "Engine.PointerButton";
template <> inline constexpr std::string_view ScriptName<Engine::RaycastResult> = "Engine.RaycastResult";
template <> inline constexpr std::string_view ScriptName<Engine::SpriteRenderer> = "Engine.SpriteRenderer";
template <> inline constexpr std::string_view ScriptName<Engine::Font> = "Engine.Font";
template <> inline constexpr std::string_view ScriptName<Engine::Sprite> = "Engine.Sprite";
template <> inline constexpr std::string_view ScriptName<Engine::SpriteArray> = "Engine.SpriteArray";
template <> inline constexpr std::string_view ScriptName<Engine::Texture2D> = "Engine.Texture2D";
template <> inline constexpr std::string_view ScriptName<Engine::TextAsset> = "Engine.TextAsset";
template <> inline constexpr std::string_view ScriptName<Engine::UI::Graphic> = "Engine.UI.Graphic";
template <> inline constexpr std::string_view ScriptName<Engine::UI::Image> = "Engine.UI.Image";
template <> inline constexpr std::string_view ScriptName<Engine::UI::Text> = "Engine.UI.Text";
template <> inline constexpr std::string_view ScriptName<Engine::UI::FontStyle> = "Engine.UI.FontStyle";
template <> inline constexpr std::string_view ScriptName<Engine::UI::TextAnchor> = "Engine.UI.TextAnchor";
template <> inline constexpr std::string_view ScriptName<Engine::UI::HorizontalWrapMode> = "Engine.UI.HorizontalWrapMode";
template <> inline constexpr std::string_view ScriptName<Engine::UI::VerticalWrapMode> = "Engine.UI.VerticalWrapMode";
template <> inline constexpr std::string_view ScriptName<Engine::UI::Selectable> = "Engine.UI.Selectable";
template <> inline constexpr std::string_view ScriptName<Engine::UI::Button> = "Engine.UI.Button";
template <> inline constexpr std::string_view ScriptName<Engine::UI::UIEvent<>> = "Engine.UI.UIEvent";
template <> inline constexpr std::string_view ScriptName<Engine::Tweening::Tween> = "Engine.Tweening.Tween";
template <> inline constexpr std::string_view ScriptName<Engine::Tweening::Sequence> = "Engine.Tweening.Sequence";
template <> inline constexpr std::string_view ScriptName<Engine::Tweening::Tweens> = "Engine.Tweening.Tweens";
template <> inline constexpr std::string_view ScriptName<Engine::Tweening::Tweener<float>> = "Engine.Tweening.FloatTweener";
template <> inline constexpr std::string_view ScriptName<Engine::Tweening::Tweener<Engine::Vector2>> = "Engine.Tweening.Vector2Tweener";
template <> inline constexpr std::string_view ScriptName<Engine::Tweening::Tweener<Engine::Vector3>> = "Engine.Tweening.Vector3Tweener";
template <> inline constexpr std::string_view ScriptName<Engine::Tweening::Tweener<Engine::Color>> = "Engine.Tweening.ColorTweener";
template <> inline constexpr std::string_view ScriptName<Engine::Tweening::Ease> = "Engine.Tweening.Ease";
template <> inline constexpr std::string_view ScriptName<Engine::Tweening::LoopType> = "Engine.Tweening.LoopType";
template <> inline constexpr std::string_view ScriptName<Engine::SkeletonData> = "Engine.SkeletonData";
template <> inline constexpr std::string_view ScriptName<Engine::SkeletonAnimation> = "Engine.SkeletonAnimation";
template <> inline constexpr std::string_view ScriptName<Engine::AnimationState> = "Engine.AnimationState";
template <> inline constexpr std::string_view ScriptName<Engine::TrackEntry> = "Engine.TrackEntry";
template <> inline constexpr std::string_view ScriptName<UIManager> = "Quarn.UIManager";
template <> inline constexpr std::string_view ScriptName<UILayer> = "Quarn.UILayer";
template <> inline constexpr std::string_view ScriptName<UIPool> = "Quarn.UIPool";
template <> inline constexpr std::string_view ScriptName<MessageBox> = "Quarn.MessageBox";
template <> inline constexpr std::string_view ScriptName<SceneLoaderRoutine> = "Quarn.SceneLoaderRoutine";
template <> inline constexpr std::string_view ScriptName<Engine::AsyncOperationHandle<Engine::SceneInstance>> = "Engine.SceneOperationHandle";
template <> inline constexpr std::string_view ScriptName<UIButton> = "Quarn.UIButton";
template <> inline constexpr std::string_view ScriptName<Engine::UI::MeshText> = "Engine.UI.MeshText";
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

// An enum declared inside a bound class: CS.<the class's name>.<name>.
template <class E, class Outer>
Engine::EnumBuilder<E> BindNestedEnum(Engine::ScriptRegistry& registry, std::string_view name) {
    static_assert(!ScriptName<Outer>.empty(), "give the class its script name in src/base/ScriptNames.h");
    return registry.Enum<E>(std::string(ScriptName<Outer>) + "." + std::string(name));
}

}  // namespace Quarn::Script
