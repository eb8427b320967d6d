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
// A manager whose construction or Init throws stops the pass; the engine logs the exception.
// Without a settings table the entry component says so on the console and publishes an empty
// table (every key reads 0). Without "UI/UIRoot" the start step stops after the frame-rate target
// with a console error.
//
// Test seam: SetManagerProbe installs a function called with the slot name right before each
// construction, Init, tick and Dispose that the entry component makes. A probe may throw to
// stand for a failing manager.

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/WalkList.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "src/core/IUpdateComponent.h"
#include "src/core/LogCategory.h"
#include "src/core/ParamsSettings.h"
#include "src/core/QuarnLanguage.h"
#include "src/resources/GameObjectPoolEntity.h"
#include "src/ui/UIGroup.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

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

enum class ManagerCall { Construct, Init, OnUpdate, FixedUpdate, Dispose };

class GameEntry : public Engine::Component {
public:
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
    std::vector<UIGroup> UIGroups;
    bool isTestVersion = true;
    float timeScale = 1;

    // ---- static state ----
    static inline Engine::Ref<GameEntry> Instance;
    static inline std::shared_ptr<Quarn::ParamsSettings> ParamsSettings;
    static inline Quarn::ParamsSettings::DeviceGrade CurrDeviceGrade = Quarn::ParamsSettings::DeviceGrade::Low;
    static inline QuarnLanguage CurrLanguage = QuarnLanguage::Chinese;

    static inline std::shared_ptr<Quarn::EventManager> Event;
    static inline std::shared_ptr<Quarn::TimeManager> Time;
    static inline std::shared_ptr<Quarn::FsmManager> Fsm;
    static inline std::shared_ptr<Quarn::ProcedureManager> Procedure;
    static inline std::shared_ptr<::DataTableManager> DataTable;
    static inline std::shared_ptr<Quarn::SocketManager> Socket;
    static inline std::shared_ptr<::HttpManager> Http;
    static inline std::shared_ptr<Quarn::DataManager> Data;
    static inline std::shared_ptr<Quarn::LocalizationManager> Localization;
    static inline std::shared_ptr<Quarn::PoolManager> Pool;
    static inline std::shared_ptr<Quarn::QuarnSceneManager> Scene;
    static inline std::shared_ptr<Quarn::SettingManager> Setting;
    static inline std::shared_ptr<Quarn::GameObjManager> GameObj;
    static inline std::shared_ptr<Quarn::AddressableManager> Resource;
    static inline std::shared_ptr<Quarn::DownloadManager> Download;
    static inline std::shared_ptr<Quarn::QuarnUIManager> UI;
    static inline std::shared_ptr<Quarn::LuaManager> Lua;
    static inline std::shared_ptr<Quarn::LuaComponent> LuaComponent;
    static inline std::shared_ptr<Quarn::TaskManager> Task;
    static inline std::shared_ptr<::EasySaveManager> EasySave;
    static inline std::shared_ptr<::FontManager> FontManager;
    static inline std::shared_ptr<Quarn::UIEffectManager> UIEffectManager;
    static inline std::shared_ptr<Quarn::CommonFunc> CommonFunc;

    static inline Engine::Ref<Engine::Transform> LuaTransform;
    static inline float UIWidthScaleRatio = 1;
    static inline float UIHeightScaleRatio = 1;
    static inline float MinScaleRatio = 0;
    static inline float MaxScaleRatio = 0;
    static inline bool IsTablet = false;
    static inline float time = 0;  // the frame duration when the managers were built

    // ---- registries ----
    static void RegisterUpdateComponent(std::shared_ptr<IUpdateComponent> component);
    static void RemoveUpdateComponent(const std::shared_ptr<IUpdateComponent>& component);
    static void RegisterBaseComponent(QuarnBaseComponent* component);
    static QuarnBaseComponent* GetBaseComponent(const std::type_info& type);
    template <class T>
    static T* GetBaseComponent() {
        return static_cast<T*>(GetBaseComponent(typeid(T)));
    }

    // Runs action once every frame until this component is destroyed (no earlier cancel).
    void BundUpdate(std::function<void()> action);

    // The framework's own log: silent by design.
    template <class... A>
    static void Log(LogCategory, std::string_view, A&&...) {}
    template <class... A>
    static void LogError(std::string_view, A&&...) {}
    static void SendBelmuSDK(int) {}
    static bool IsEditor() { return false; }

    // Diagonal over 6.5 inches, else width/height below 1.7 (every portrait phone counts).
    static bool CheckIsTablet();

    // Test seam (see the header comment); an empty function removes it.
    using ManagerProbe = std::function<void(std::string_view slot, ManagerCall call)>;
    static void SetManagerProbe(ManagerProbe probe);

    // Drops every slot and registry and puts the static state back to its start values (host
    // restart, tests). Does not Dispose anything.
    static void ResetStaticState();

    // The second slot of the procedure manager's type that scripts can reach; never filled.
    static inline std::shared_ptr<Quarn::ProcedureManager> ProcedureManager;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void InitBaseComponents();

    static inline Engine::WalkList<std::shared_ptr<IUpdateComponent>> m_UpdateComponentList;
    static inline Engine::WalkList<Engine::Ref<QuarnBaseComponent>> m_BaseComponentList;
    static inline ManagerProbe s_ManagerProbe;
};

ENGINE_COMPONENT(GameEntry, ENGINE_FIELD(m_CurrDeviceGrade), ENGINE_FIELD(m_ParamsSettings),
                 ENGINE_FIELD(m_CurrLanguage), ENGINE_FIELD(PoolParent), ENGINE_FIELD(GameObjectPoolGroups),
                 ENGINE_FIELD(LockedAssetBundle), ENGINE_FIELD(StandardWidth), ENGINE_FIELD(StandardHeight),
                 ENGINE_FIELD(UIRootCanvas), ENGINE_FIELD(UIRootCanvasScaler), ENGINE_FIELD(UICamera), ENGINE_FIELD(UIGroups),
                 ENGINE_FIELD(isTestVersion), ENGINE_FIELD(timeScale));

}  // namespace Quarn
