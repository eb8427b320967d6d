#pragma once
// GameEntry: the component of the launch scene that brings the host up, and the service locator
// of its managers (static slots, one per process).
//
//  creation  publishes the editor-set grade, settings table and language; builds the 23 managers
//            and initialises 19 of them in their fixed orders; enters the procedure Launch
//            (Launch -> CheckVersion -> Login run inside that call); writes "当前语言：<name>"
//  start     time scale 1, the frame-rate target from the settings table, the UI scale ratios
//            from "UI/UIRoot", the tablet flag
//  frame     update objects, then the managers in their fixed tick order
//  fixed     timers only
//  destroy   Dispose of 16 managers in their fixed order; the slots keep their objects
//
// Each manager's frame, fixed and dispose step is guarded: what it raises is logged as that
// manager's ("GameEntry: the OnUpdate of the Time manager raised: ...", Engine::ScriptErrorLog)
// and the managers after it still tick or dispose. The creation pass is not: there a failure
// stops the pass (below).
//
// One entry component at a time: one created while Instance is another live entry component (the
// launch scene loaded again, the first entry object having outlived the scene change) writes a
// console error, builds nothing and is destroyed; its start, frames and destruction do nothing,
// and the first goes on with its managers. Once the first is destroyed, a new one comes up.
//
// A manager whose construction or Init throws stops the pass; the engine logs the exception.
// Whatever throws out of the creation (a manager, the procedures it enters, the scripts' Main
// run by Login, a store write) marks the start as failed with the exception's text: the host
// reads StartFailed / StartFailure after loading the launch scene and ends the run with it.
// Without a settings table the entry component says so on the console and publishes an empty
// table (every key reads 0). Without "UI/UIRoot" the start step stops after the frame-rate target
// with a console error.
//
// Test seam: SetManagerProbe installs a function called with the slot name right before each
// construction, Init, tick and Dispose that the entry component makes. A probe may throw to
// stand for a failing manager.

#include "engine/content/AsyncOperationHandle.h"
#include "engine/content/ComponentDeclare.h"
#include "engine/content/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/WalkList.h"
#include "engine/platform/JsonWebToken.h"
#include "src/core/FrameworkSlots.h"
#include "src/core/LogCategory.h"
#include "src/core/ParamsSettings.h"
#include "src/core/QuarnLanguage.h"
#include "src/data/TableSlots.h"
#include "src/entry/IUpdateComponent.h"
#include "src/net/NetSlots.h"
#include "src/resources/ResourceSlots.h"
#include "src/script/ScriptSlots.h"
#include "src/ui/UISlots.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace Engine {
class Camera;
class Canvas;
class CanvasScaler;
class Transform;
namespace UI {
class Image;
}
}  // namespace Engine

class DataTableManager;
class HttpManager;
class EasySaveManager;
class FontManager;

namespace Quarn {

class EventManager;
class TimeManager;
class FsmManager;
class ProcedureManager;
class SocketManager;
class DataManager;
class LocalizationManager;
class PoolManager;
class QuarnSceneManager;
class SettingManager;
class GameObjManager;
class AddressableManager;
class DownloadManager;
class QuarnUIManager;
class LuaManager;
class LuaComponent;
class TaskManager;
class UIEffectManager;
class CommonFunc;
class QuarnBaseComponent;
struct GameObjectPoolEntity;
struct UIGroup;

enum class ManagerCall { Construct, Init, OnUpdate, FixedUpdate, Dispose };

class GameEntry;

// Every static slot of the entry component in one record: a reset is one assignment, and a slot
// added here is reset with the others. GameEntry's static members are these slots.
struct GameEntryState {
    Engine::Ref<GameEntry> Instance;
    std::shared_ptr<Quarn::FsmManager> Fsm;
    std::shared_ptr<Quarn::ProcedureManager> Procedure;
    std::shared_ptr<Quarn::GameObjManager> GameObj;
    std::shared_ptr<Quarn::SettingManager> Setting;
    std::shared_ptr<Quarn::DownloadManager> Download;
    std::shared_ptr<Quarn::LuaComponent> LuaComponent;
    std::shared_ptr<::EasySaveManager> EasySave;
    std::shared_ptr<::FontManager> FontManager;
    std::shared_ptr<Quarn::UIEffectManager> UIEffectManager;
    std::shared_ptr<Quarn::CommonFunc> CommonFunc;
    bool IsTablet = false;
    float time = 0;  // the frame duration when the managers were built
    std::shared_ptr<Quarn::ProcedureManager> ProcedureManager;
    bool StartFailed = false;
    std::string StartFailure;  // what stopped the creation, when StartFailed
};

class GameEntry : public Engine::Component {
    static inline GameEntryState s_State;

public:
    GameEntry();
    ~GameEntry() override;

    // ---- editor-set fields (read only by the code) ----
    Quarn::ParamsSettings::DeviceGrade m_CurrDeviceGrade = Quarn::ParamsSettings::DeviceGrade::Low;
    Engine::Ref<Quarn::ParamsSettings> m_ParamsSettings;
    QuarnLanguage m_CurrLanguage = QuarnLanguage::Chinese;
    Engine::Ref<Engine::Transform> PoolParent;
    std::vector<GameObjectPoolEntity> GameObjectPoolGroups;
    std::vector<std::string> LockedAssetBundle;
    int32_t StandardWidth = 1080;
    int32_t StandardHeight = 1920;
    Engine::Ref<Engine::Canvas> UIRootCanvas;
    Engine::Ref<Engine::CanvasScaler> UIRootCanvasScaler;
    Engine::Ref<Engine::Camera> UICamera;
    Engine::Ref<Engine::Transform> UIEffectParent;  // the parent of the click-effect objects
    std::vector<UIGroup> UIGroups;
    bool isTestVersion = true;
    float timeScale = 1;

    // ---- static state ----
    // Event, Time, Task, Data, ParamsSettings, CurrDeviceGrade and CurrLanguage are the framework's
    // slots (FrameworkSlots), DataTable and Localization the tables' (TableSlots), Socket and Http
    // the network's (NetSlots), Pool, Scene and Resource the resources' (ResourceSlots), UI
    // and the UI scale ratios the UI's (UISlots): the lower layers reach the same objects there.
    static inline Engine::Ref<GameEntry>& Instance = s_State.Instance;
    static inline std::shared_ptr<Quarn::ParamsSettings>& ParamsSettings = Framework.ParamsSettings;
    static inline Quarn::ParamsSettings::DeviceGrade& CurrDeviceGrade = Framework.CurrDeviceGrade;
    static inline QuarnLanguage& CurrLanguage = Framework.CurrLanguage;

    static inline std::shared_ptr<Quarn::EventManager>& Event = Framework.Event;
    static inline std::shared_ptr<Quarn::TimeManager>& Time = Framework.Time;
    static inline std::shared_ptr<Quarn::FsmManager>& Fsm = s_State.Fsm;
    static inline std::shared_ptr<Quarn::ProcedureManager>& Procedure = s_State.Procedure;
    static inline std::shared_ptr<::DataTableManager>& DataTable = Tables.DataTable;
    static inline std::shared_ptr<Quarn::SocketManager>& Socket = Net.Socket;
    static inline std::shared_ptr<::HttpManager>& Http = Net.Http;
    static inline std::shared_ptr<Quarn::DataManager>& Data = Framework.Data;
    static inline std::shared_ptr<Quarn::LocalizationManager>& Localization = Tables.Localization;
    static inline std::shared_ptr<Quarn::PoolManager>& Pool = Resources.Pool;
    static inline std::shared_ptr<Quarn::QuarnSceneManager>& Scene = Resources.Scene;
    static inline std::shared_ptr<Quarn::SettingManager>& Setting = s_State.Setting;
    static inline std::shared_ptr<Quarn::GameObjManager>& GameObj = s_State.GameObj;
    static inline std::shared_ptr<Quarn::AddressableManager>& Resource = Resources.Resource;
    static inline std::shared_ptr<Quarn::DownloadManager>& Download = s_State.Download;
    static inline std::shared_ptr<Quarn::QuarnUIManager>& UI = UserInterface.UI;
    static inline std::shared_ptr<Quarn::LuaManager>& Lua = ScriptHost.Lua;
    static inline std::shared_ptr<Quarn::LuaComponent>& LuaComponent = s_State.LuaComponent;
    static inline std::shared_ptr<Quarn::TaskManager>& Task = Framework.Task;
    static inline std::shared_ptr<::EasySaveManager>& EasySave = s_State.EasySave;
    static inline std::shared_ptr<::FontManager>& FontManager = s_State.FontManager;
    static inline std::shared_ptr<Quarn::UIEffectManager>& UIEffectManager = s_State.UIEffectManager;
    static inline std::shared_ptr<Quarn::CommonFunc>& CommonFunc = s_State.CommonFunc;

    static inline Engine::Ref<Engine::Transform>& LuaTransform = UserInterface.LuaTransform;
    static inline float& UIWidthScaleRatio = UserInterface.UIWidthScaleRatio;
    static inline float& UIHeightScaleRatio = UserInterface.UIHeightScaleRatio;
    static inline float& MinScaleRatio = UserInterface.MinScaleRatio;
    static inline float& MaxScaleRatio = UserInterface.MaxScaleRatio;
    static inline bool& IsTablet = s_State.IsTablet;
    static inline float& time = s_State.time;

    // ---- registries ----
    static void RegisterUpdateComponent(std::shared_ptr<IUpdateComponent> component);
    static void RemoveUpdateComponent(const std::shared_ptr<IUpdateComponent>& component);
    static void RegisterBaseComponent(QuarnBaseComponent* component);
    static QuarnBaseComponent* GetBaseComponent(const std::type_info& type);
    template <class T>
    static T* GetBaseComponent() {
        return static_cast<T*>(GetBaseComponent(typeid(T)));
    }

    // ---- language-folder images and the token builder ----
    // The sprite loads of ReplaceImageFormLocal by form id, in load order, until the form's
    // ReleaseReplaceImage (every script-bound form calls it before it is destroyed).
    std::unordered_map<int32_t, std::vector<Engine::AsyncOperationHandle<Engine::Sprite>>> asyncOperationHandleDic;

    // Loads "Assets/Download/Language/" + the preference "ImageFolderName" + "/" + localPath into
    // the image at the child path gamePath below t, sized to the sprite's native size. A failed
    // load keeps the image's sprite and logs; either way the handle is kept for the form. A load
    // that completes after its image (or this component) is gone is released at once.
    void ReplaceImageFormLocal(const std::string& localPath, const std::string& gamePath, Engine::Transform* t,
                               int32_t uiformId);
    // Releases every sprite loaded for the form, in load order, and forgets the form.
    void ReleaseReplaceImage(int32_t uiformId);
    // The same for one instance of the form (the object being destroyed): only the sprites of
    // images below it, or of images already gone, are released; another instance of the same
    // form (one still closing while the next is open) keeps its own.
    void ReleaseReplaceImage(int32_t uiformId, const Engine::Transform* instance);
    // A routine: on the next frame, reads the image file persistentDataPath + "/Language/" +
    // ImageFolderName + "/" + localPath from disk and puts a sprite of the whole picture (pivot at
    // the centre) on the image, at its native size. A path that leaves that folder is refused.
    Engine::Routine OpenImage(std::string localPath, Engine::Ref<Engine::UI::Image> image);
    // The HS256 token of the claims name i = value i, in list order. A repeated name or fewer
    // values than names throws Quarn::ArgumentException (the key is never part of a message).
    static std::string GetJWTToken(const std::vector<std::string>& names,
                                   const std::vector<Engine::JwtClaimValue>& values, const std::string& key);

    // Runs action once every frame until this component is destroyed (no earlier cancel).
    void BundUpdate(std::function<void()> action);

    // The framework's own log: silent by design.
    template <class... A>
    static void Log(LogCategory, std::string_view, A&&...) {}
    template <class... A>
    static void LogError(std::string_view, A&&...) {}
    static void SendBelmuSDK(int) {}
    // The game-channel name of the channel table in force.
    static std::string GetGameChannel();
    static bool IsEditor() { return false; }

    // Diagonal over 6.5 inches, else width/height below 1.7 (every portrait phone counts).
    static bool CheckIsTablet();

    // Test seam (see the header comment); an empty function removes it.
    using ManagerProbe = std::function<void(std::string_view slot, ManagerCall call)>;
    static void SetManagerProbe(ManagerProbe probe);

    // Whether the creation of the entry component came out with an exception, and its text. A
    // host-side status: the host turns it into its exit code; scripts never see it.
    static bool StartFailed() { return s_State.StartFailed; }
    static const std::string& StartFailure() { return s_State.StartFailure; }

    // Drops every slot and registry and puts the static state back to its start values (host
    // restart, tests). Does not Dispose anything.
    static void ResetStaticState();

    // The second slot of the procedure manager's type that scripts can reach; never filled.
    static inline std::shared_ptr<Quarn::ProcedureManager>& ProcedureManager = s_State.ProcedureManager;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void InitBaseComponents();
    static void MarkStartFailed(std::string what);

    static inline Engine::WalkList<std::shared_ptr<IUpdateComponent>> m_UpdateComponentList;
    static inline Engine::WalkList<Engine::Ref<QuarnBaseComponent>> m_BaseComponentList;
    static inline ManagerProbe s_ManagerProbe;
    bool m_Refused = false;  // a second entry component, destroyed at its creation
    // The image of each handle of asyncOperationHandleDic, at the same place.
    std::unordered_map<int32_t, std::vector<Engine::Ref<Engine::UI::Image>>> m_ReplacedImages;
};
ENGINE_DECLARE_COMPONENT(GameEntry);

}  // namespace Quarn
