/*
 * Brings the host up from one component: Awake publishes the editor settings, constructs the
 * managers into static slots, initialises them and enters the Launch procedure; Update,
 * FixedUpdate and OnDestroy then pass over those slots in fixed orders. Build and Call report each
 * step to the probe, and Step adds a guard so that one failing manager does not stop the rest of a
 * frame or dispose pass. The slots are static, so a refused second component has to stay out of
 * all the later callbacks. The rest handles per-form language sprites, which are recorded by form
 * id when loaded and given back through ReleaseReplaceImage.
 */
#include "src/entry/GameEntry.h"

#include <exception>

#include "src/entry/BindEntry.h"
#include "src/entry/ConnectBundleRoad.h"
#include "src/script/ScriptBindings.h"

#include "engine/content/Catalog.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Texture2D.h"
#include "engine/core/Application.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Image.h"
#include "src/base/ArgumentException.h"

#include "engine/core/Console.h"
#include "engine/core/EveryFrame.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/Screen.h"
#include "engine/core/ScriptErrorLog.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shader.h"
#include "src/base/platform/RemoteAddress.h"
#include "src/boot/DownloadManager.h"
#include "src/core/DataManager.h"
#include "src/core/EasySaveManager.h"
#include "src/core/EventManager.h"
#include "src/core/FsmManager.h"
#include "src/core/GameObjManager.h"
#include "src/core/SettingManager.h"
#include "src/core/TaskManager.h"
#include "src/core/TimeManager.h"
#include "src/data/LocalizationManager.h"
#include "src/data/tables/DataTableManager.h"
#include "src/entry/ProcedureManager.h"
#include "src/entry/QuarnBaseComponent.h"
#include "src/net/HttpManager.h"
#include "src/net/HttpRoutine.h"
#include "src/net/SocketManager.h"
#include "src/resources/AddressableManager.h"
#include "src/resources/GameObjectPoolEntity.h"
#include "src/resources/PoolManager.h"
#include "src/resources/QuarnSceneManager.h"
#include "src/script/LuaComponent.h"
#include "src/script/LuaManager.h"
#include "src/ui/CommonFunc.h"
#include "src/ui/FontManager.h"
#include "src/ui/QuarnUIManager.h"
#include "src/ui/SceneLoadingForm.h"
#include "src/ui/UIEffectManager.h"
#include "src/ui/UIGroup.h"
#include "src/widgets/Text2DOutline.h"
#include "src/widgets/WidgetSlots.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>

namespace Quarn {

ENGINE_COMPONENT(GameEntry, ENGINE_FIELD(m_CurrDeviceGrade), ENGINE_FIELD(m_ParamsSettings),
                 ENGINE_FIELD(m_CurrLanguage), ENGINE_FIELD(PoolParent), ENGINE_FIELD(GameObjectPoolGroups),
                 ENGINE_FIELD(LockedAssetBundle), ENGINE_FIELD(StandardWidth), ENGINE_FIELD(StandardHeight),
                 ENGINE_FIELD(UIRootCanvas), ENGINE_FIELD(UIRootCanvasScaler), ENGINE_FIELD(UICamera),
                 ENGINE_FIELD(UIEffectParent), ENGINE_FIELD(UIGroups), ENGINE_FIELD(isTestVersion),
                 ENGINE_FIELD(timeScale));

namespace {

// The entry component's own classes join the host's script registry.
[[maybe_unused]] const bool g_EntryBound = Script::AddHostBinder(&Script::BindEntry);

constexpr const char* kUIRootPath = "UI/UIRoot";

// The probe runs before the object exists, so a probe that throws leaves the slot as it was and
// ends the creation pass, just as a throwing constructor would.
template <class M>
void Build(const char* slot, std::shared_ptr<M>& target, const GameEntry::ManagerProbe& probe) {
    if (probe) probe(slot, ManagerCall::Construct);
    target = std::make_shared<M>();
}

// Calls f(manager) when the slot is filled, telling the probe first.
template <class M, class F>
void Call(const char* slot, ManagerCall call, const std::shared_ptr<M>& m, const GameEntry::ManagerProbe& probe,
          F&& f) {
    // An empty slot is skipped before the probe is told, so the probe hears only of managers that
    // are really there.
    if (!m) return;
    if (probe) probe(slot, call);
    f(*m);
}

// Gives Step the word for its log text. Step is used here for ticks, fixed ticks and disposal, and
// each of these has its own case; Construct would read as "Init".
const char* StepName(ManagerCall call) {
    switch (call) {
        case ManagerCall::OnUpdate:
            return "OnUpdate";
        case ManagerCall::FixedUpdate:
            return "FixedUpdate";
        case ManagerCall::Dispose:
            return "Dispose";
        default:
            return "Init";
    }
}

// One manager's step of the frame or of the dispose pass: what it raises is logged as that
// manager's and the pass goes on with the next manager.
template <class M, class F>
void Step(const char* slot, ManagerCall call, const std::shared_ptr<M>& m, const GameEntry::ManagerProbe& probe,
          F&& f) {
    Engine::GuardScript([&] { return fmt::format("GameEntry: the {} of the {} manager", StepName(call), slot); },
                        [&] { Call(slot, call, m, probe, f); });
}

}  // namespace

GameEntry::GameEntry() = default;

// The flag and the text are static, so the host can still read them when the component is gone.
// The next accepted Awake clears both, and so does ResetStaticState.
void GameEntry::MarkStartFailed(std::string what) {
    s_State.StartFailed = true;
    s_State.StartFailure = std::move(what);
}
GameEntry::~GameEntry() = default;

void GameEntry::Awake() {
    // One entry component at a time: the entry object outlives scene loads, so loading the launch
    // scene again brings a second one. It builds nothing and goes; the first keeps its managers.
    if (GameEntry* first = Instance.Get(); first && first != this) {
        Engine::Console::Error(
            "GameEntry: a second entry component (on \"{}\") while the one on \"{}\" is alive; the second is "
            "destroyed and the first goes on",
            gameObject()->name(), first->gameObject()->name());
        // Start, Update, FixedUpdate and OnDestroy test this flag. Without it the second component
        // would tick the first one's managers twice a frame and dispose them on its way out,
        // because both share the static slots.
        m_Refused = true;
        Engine::Object::Destroy(this);
        return;
    }
    // Set before anything is built, so code that runs during the creation pass can already reach
    // the component through Instance.
    Instance = Engine::Ref<GameEntry>(this);
    s_State.StartFailed = false;
    s_State.StartFailure.clear();
    // The hook sits in a static slot and can outlive this component, so it holds a Ref and does
    // nothing once the component is gone.
    ScriptHost.ReleaseReplaceImage = [self = Engine::Ref<GameEntry>(this)](int32_t uiformId,
                                                                           const Engine::Transform* instance) {
        if (auto* entry = self.Get()) entry->ReleaseReplaceImage(uiformId, instance);
    };
    Framework.Host = Engine::Ref<Engine::Object>(this);
    // A scene change started by the scripts must not dispose the managers: the entry object, the
    // UI root and the pool root outlive the launch scene.
    for (Engine::Transform* t :
         {transform(), UIRootCanvas.Get() ? UIRootCanvas->transform() : nullptr, PoolParent.Get()})
        if (t) Engine::Object::DontDestroyOnLoad(t->root()->gameObject());
    Widgets.isTestVersion = isTestVersion;
    Engine::Shader::Register(Text2DOutline::sOutlineShader);  // the shaders the client is built with
    CurrDeviceGrade = m_CurrDeviceGrade;
    ParamsSettings = m_ParamsSettings.Lock();
    // Start reads the table without a null check, so an empty one takes the place of a missing
    // one.
    if (!ParamsSettings) {
        Engine::Console::Error("GameEntry: the settings table (m_ParamsSettings) is not set; every setting reads 0");
        ParamsSettings = std::make_shared<Quarn::ParamsSettings>();
    }
    CurrLanguage = m_CurrLanguage;

    // The failure is recorded and then thrown on, so the host can read the text while the engine
    // still sees the exception. Nothing below this block runs in that case, and LuaTransform is
    // not set.
    try {
        InitBaseComponents();
    } catch (const std::exception& e) {
        MarkStartFailed(e.what());
        throw;
    } catch (...) {
        MarkStartFailed("an exception that is not a std::exception");
        throw;
    }

    Engine::Console::Log("当前语言：{}", QuarnLanguageName(CurrLanguage));
    LuaTransform = Engine::Ref<Engine::Transform>(transform());
}

// Works in two passes, so that an Init can reach any other manager through its slot whatever the
// order, whereas a constructor can count only on the slots filled above it. Setting, GameObj, Lua
// and LuaComponent are built but get no Init here. An exception in either pass leaves through
// Awake, with the slots filled so far still holding their managers.
void GameEntry::InitBaseComponents() {
    time = Engine::Time::deltaTime();
    const auto& p = s_ManagerProbe;

    Build("Event", Event, p);
    Build("Time", Time, p);
    Build("Fsm", Fsm, p);
    Build("Procedure", Procedure, p);
    Build("DataTable", DataTable, p);
    Build("Socket", Socket, p);
    Build("Http", Http, p);
    Build("Data", Data, p);
    Build("Localization", Localization, p);
    Build("Pool", Pool, p);
    // An aliasing pointer: it points at the ClassObjectPool member but shares ownership of the
    // whole Pool, so the pool manager stays alive as long as this slot is held. It reads Pool and
    // has to come after its Build.
    Framework.ClassObjects = std::shared_ptr<ClassObjectPool>(Pool, &Pool->ClassObjectPool);
    if (Pool) {
        // The editor's values are copied in between construction and Init, so Pool's Init already
        // finds them. The same holds for UI and UIEffectManager below.
        Pool->LockedAssetBundle = LockedAssetBundle;
        Pool->GameObjectPoolGroups = GameObjectPoolGroups;
        Pool->PoolParent = PoolParent;
        Pool->UpperResideCounts = {{typeid(HttpRoutine), 3}};
    }
    Build("Scene", Scene, p);
    Build("Setting", Setting, p);
    Build("GameObj", GameObj, p);
    Build("Resource", Resource, p);
    Build("Download", Download, p);
    // Connected before Resource gets its Init. The links look their managers up when called, so it
    // does not matter that Download has not been initialised yet.
    if (Resource) ConnectBundleRoad(Resource->ResourceManager);
    Build("UI", UI, p);
    if (UI) {
        UI->UIGroups = UIGroups;
        UI->UIRootCanvasScaler = UIRootCanvasScaler;
        UI->StandardWidth = StandardWidth;
        UI->StandardHeight = StandardHeight;
    }
    // Needs both managers, and so has to follow the Build of UI.
    if (Scene && UI) ConnectSceneLoadingForm(*Scene, UI);
    Build("Lua", Lua, p);
    Build("LuaComponent", LuaComponent, p);
    Build("UIEffectManager", UIEffectManager, p);
    if (UIEffectManager) UIEffectManager->effectParent = UIEffectParent;
    Build("CommonFunc", CommonFunc, p);
    Build("EasySave", EasySave, p);
    Build("FontManager", FontManager, p);
    Build("Task", Task, p);

    // The generic lambda is instantiated for each manager type, so the managers need no common
    // base class to be initialised alike.
    auto init = [](auto& m) { m.Init(); };
    // These calls go through Call and not Step: a throwing Init ends the pass and the managers
    // after it stay uninitialised. The order is close to the build order but not the same; Task,
    // for one, is built last yet initialised before EasySave.
    Call("Event", ManagerCall::Init, Event, p, init);
    Call("Time", ManagerCall::Init, Time, p, init);
    Call("Fsm", ManagerCall::Init, Fsm, p, init);
    Call("Procedure", ManagerCall::Init, Procedure, p, init);
    Call("DataTable", ManagerCall::Init, DataTable, p, init);
    Call("Socket", ManagerCall::Init, Socket, p, init);
    Call("Http", ManagerCall::Init, Http, p, init);
    Call("Data", ManagerCall::Init, Data, p, init);
    Call("Localization", ManagerCall::Init, Localization, p, init);
    Call("Pool", ManagerCall::Init, Pool, p, init);
    Call("Scene", ManagerCall::Init, Scene, p, init);
    Call("Resource", ManagerCall::Init, Resource, p, init);
    Call("Download", ManagerCall::Init, Download, p, init);
    Call("UI", ManagerCall::Init, UI, p, init);
    Call("CommonFunc", ManagerCall::Init, CommonFunc, p, init);
    Call("Task", ManagerCall::Init, Task, p, init);
    Call("EasySave", ManagerCall::Init, EasySave, p, init);
    Call("UIEffectManager", ManagerCall::Init, UIEffectManager, p, init);
    Call("FontManager", ManagerCall::Init, FontManager, p, init);

    // Comes last because the procedures entered from here run inside this call and may use any
    // manager, which by now has had its Init.
    Procedure->ChangeState(ProcedureState::Launch);
}

void GameEntry::Start() {
    if (m_Refused) return;
    timeScale = 1;
    Engine::Time::SetTimeScale(1);
    // ParamsSettings cannot be null at this point, since Awake put an empty table in the slot when
    // none was set.
    Engine::Time::SetTargetFrameRate(ParamsSettings->GetGradeParamData("targetFrameRate", CurrDeviceGrade));

    Engine::GameObject* root = Engine::GameObject::Find(kUIRootPath);
    auto* rect = root ? dynamic_cast<Engine::RectTransform*>(root->transform()) : nullptr;
    if (!rect) {
        Engine::Console::Error(
            "GameEntry: the launch scene has no \"{}\" with a RectTransform; UI scale ratios stay "
            "unset",
            kUIRootPath);
        // Leaving here skips the tablet check as well as the ratios, so IsTablet keeps its earlier
        // value.
        return;
    }
    Engine::Rect r = rect->rect();
    // The divisors are fixed and do not follow StandardWidth and StandardHeight. A root of 1440 x
    // 1920 gives a width ratio of 1.333 and a height ratio of 1.0, so MinScaleRatio is 1.0 and
    // MaxScaleRatio 1.333.
    UIWidthScaleRatio = r.width / 1080.0f;
    UIHeightScaleRatio = r.height / 1920.0f;
    MinScaleRatio = std::min(UIWidthScaleRatio, UIHeightScaleRatio);
    MaxScaleRatio = std::max(UIWidthScaleRatio, UIHeightScaleRatio);
    IsTablet = CheckIsTablet();
}

void GameEntry::Update() {
    if (m_Refused) return;
    const auto& p = s_ManagerProbe;
    // Update components run before the managers, each under its own guard, so one that raises does
    // not cost the others their frame. Null entries are passed over.
    m_UpdateComponentList.Walk([](std::shared_ptr<IUpdateComponent>& c) {
        if (c) Engine::GuardScript("GameEntry: the OnUpdate of an update component", [&] { c->OnUpdate(); });
    });
    auto tick = [](auto& m) { m.OnUpdate(); };
    Step("Time", ManagerCall::OnUpdate, Time, p, tick);
    Step("Procedure", ManagerCall::OnUpdate, Procedure, p, tick);
    Step("Socket", ManagerCall::OnUpdate, Socket, p, tick);
    Step("Data", ManagerCall::OnUpdate, Data, p, tick);
    Step("Pool", ManagerCall::OnUpdate, Pool, p, tick);
    Step("Scene", ManagerCall::OnUpdate, Scene, p, tick);
    Step("Resource", ManagerCall::OnUpdate, Resource, p, tick);
    Step("Download", ManagerCall::OnUpdate, Download, p, tick);
    // The hook is tested outside Step, so in a frame without a script hook the probe gets no call
    // for Lua either.
    if (Lua && Lua->HasUpdateHook()) {
        // The scripts' update hook: LuaManager logs what it raises.
        Step("Lua", ManagerCall::OnUpdate, Lua, p, [](LuaManager& m) { m.CallUpdate(Engine::Time::deltaTime()); });
    }
    Step("UI", ManagerCall::OnUpdate, UI, p, tick);
    Step("Task", ManagerCall::OnUpdate, Task, p, tick);
    Step("EasySave", ManagerCall::OnUpdate, EasySave, p, tick);
    Step("FontManager", ManagerCall::OnUpdate, FontManager, p, tick);
}

void GameEntry::FixedUpdate() {
    if (m_Refused) return;
    // Runs the same OnUpdate that Update calls each frame; only the ManagerCall value tells the
    // probe and the log which of the two it was.
    Step("Time", ManagerCall::FixedUpdate, Time, s_ManagerProbe, [](auto& m) { m.OnUpdate(); });
}

// Disposal starts with Event, as creation does, and does not run backwards, so a later Dispose
// finds Event and Time already disposed. Localization, Setting, GameObj, Lua, LuaComponent,
// UIEffectManager and Task get no Dispose here. The slots stay filled until ResetStaticState, so a
// non-null slot does not prove that its manager is still in use.
void GameEntry::OnDestroy() {
    if (m_Refused) return;
    const auto& p = s_ManagerProbe;
    auto dispose = [](auto& m) { m.Dispose(); };
    Step("Event", ManagerCall::Dispose, Event, p, dispose);
    Step("Time", ManagerCall::Dispose, Time, p, dispose);
    Step("Fsm", ManagerCall::Dispose, Fsm, p, dispose);
    Step("Procedure", ManagerCall::Dispose, Procedure, p, dispose);
    Step("DataTable", ManagerCall::Dispose, DataTable, p, dispose);
    Step("Socket", ManagerCall::Dispose, Socket, p, dispose);
    Step("Http", ManagerCall::Dispose, Http, p, dispose);
    Step("Data", ManagerCall::Dispose, Data, p, dispose);
    Step("Pool", ManagerCall::Dispose, Pool, p, dispose);
    Step("Scene", ManagerCall::Dispose, Scene, p, dispose);
    Step("Resource", ManagerCall::Dispose, Resource, p, dispose);
    Step("Download", ManagerCall::Dispose, Download, p, dispose);
    Step("UI", ManagerCall::Dispose, UI, p, dispose);
    Step("CommonFunc", ManagerCall::Dispose, CommonFunc, p, dispose);
    Step("EasySave", ManagerCall::Dispose, EasySave, p, dispose);
    Step("FontManager", ManagerCall::Dispose, FontManager, p, dispose);
}

// The list is static and belongs to no single entry component: what is registered here stays until
// it is removed or the static state is reset.
void GameEntry::RegisterUpdateComponent(std::shared_ptr<IUpdateComponent> component) {
    Engine::AssertMainThread();
    m_UpdateComponentList.Add(std::move(component));
}

void GameEntry::RemoveUpdateComponent(const std::shared_ptr<IUpdateComponent>& component) {
    Engine::AssertMainThread();
    m_UpdateComponentList.Remove(component);
}

// Keeps one live component per concrete class. typeid on the dereferenced pointer gives the
// dynamic type, and a second component of that type is ignored while the first lives. Once the
// first is destroyed its Ref reads null, and a new one can register.
void GameEntry::RegisterBaseComponent(QuarnBaseComponent* component) {
    Engine::AssertMainThread();
    if (!component) return;
    const std::type_info& type = typeid(*component);
    if (GetBaseComponent(type)) return;
    m_BaseComponentList.Add(Engine::Ref<QuarnBaseComponent>(component));
}

QuarnBaseComponent* GameEntry::GetBaseComponent(const std::type_info& type) {
    auto* found = m_BaseComponentList.Find([&](const Engine::Ref<QuarnBaseComponent>& r) {
        auto* c = r.Get();
        // The match is exact: asking for a base class does not find a component of a derived one.
        // That is what makes the static_cast in the GetBaseComponent template correct.
        return c && typeid(*c) == type;
    });
    return found ? found->Get() : nullptr;
}

// The subscription is tied to a Ref to this component, which acts as its owner.
void GameEntry::BundUpdate(std::function<void()> action) {
    Engine::EveryFrame::Subscribe(Engine::Ref<Engine::Object>(this), std::move(action));
}

// Either test is enough. At 320 dpi, 1920 x 1080 is 6 by 3.375 inches, a diagonal of about 6.9, so
// it is a tablet by size. At 400 dpi the diagonal is about 5.5 and the ratio 1.78, so it is not.
// The same 400 dpi screen held upright has a ratio of 0.56 and counts as one.
bool GameEntry::CheckIsTablet() {
    float w = static_cast<float>(Engine::Screen::width());
    float h = static_cast<float>(Engine::Screen::height());
    float dpi = Engine::Screen::dpi();
    float x = w / dpi, y = h / dpi;
    float diagonal = std::sqrt(x * x + y * y);
    if (diagonal > 6.5f) return true;
    return w / h < 1.7f;
}

void GameEntry::SetManagerProbe(ManagerProbe probe) {
    // The passes hold a reference to this one object, so a probe swapped during a pass applies
    // from the next manager on.
    s_ManagerProbe = std::move(probe);
}

void GameEntry::ResetStaticState() {
    // Each record is assigned in place, so GameEntry's static references stay bound to the same
    // slots. The probe is not part of any of these records and stays installed.
    s_State = {};
    // Also gives up the ClassObjects share in Pool; the slot in Resources still holds the manager
    // until that record is cleared.
    Framework = {};
    Tables = {};
    Net = {};
    Resources = {};
    UserInterface = {};
    ScriptHost = {};
    m_UpdateComponentList.Clear();
    m_BaseComponentList.Clear();
    EasySaveManager::ResetStaticState();
}

namespace {

constexpr const char* kImageFolderKey = "ImageFolderName";

// persistentDataPath/Language/<folder>/<localPath>, or nothing when the path would leave that
// folder (an absolute path, "..", a NUL) or the folder name would leave "Language".
std::optional<std::filesystem::path> LanguageImagePath(const std::string& folder, const std::string& localPath) {
    namespace fs = std::filesystem;
    if (localPath.empty() || localPath.find('\0') != std::string::npos || folder.find('\0') != std::string::npos)
        return std::nullopt;
    const fs::path local(localPath), folderName(folder);
    // Joining with an absolute path would throw away the part on the left, so a rooted name is
    // refused before any join.
    if (local.has_root_path() || folderName.has_root_path()) return std::nullopt;
    // True when p lies strictly below base: the relative path starts with ".." when p is outside
    // and is "." when both are the same. Both paths have to be normalised first.
    auto inside = [](const fs::path& base, const fs::path& p) {
        const fs::path rel = p.lexically_relative(base);
        return !rel.empty() && *rel.begin() != ".." && rel != ".";
    };
    const fs::path languageRoot = fs::path(Engine::Application::persistentDataPath()) / "Language";
    const fs::path folderDir = (languageRoot / folderName).lexically_normal();
    const fs::path file = (folderDir / local).lexically_normal();
    // An empty folder name stands for the Language folder itself, which inside would refuse as
    // equal to its base. With folder "en", "ui/a.png" passes; "../fr/a.png" normalises to
    // Language/fr/a.png, which is "../fr/a.png" seen from Language/en, and is refused.
    if (!folder.empty() && !inside(languageRoot, folderDir)) return std::nullopt;
    if (!inside(folderDir, file)) return std::nullopt;
    return file;
}

}  // namespace

void GameEntry::ReplaceImageFormLocal(const std::string& localPath, const std::string& gamePath, Engine::Transform* t,
                                      int32_t uiformId) {
    if (!t) {
        Engine::Console::Error("ReplaceImageFormLocal: no transform given for {}", gamePath);
        return;
    }
    Engine::Transform* child = t->Find(gamePath);
    if (!child) {
        Engine::Console::Error("{} 没有此组件:{}", t->gameObject()->name(), gamePath);
        return;
    }
    auto* image = child->gameObject()->GetComponent<Engine::UI::Image>();
    if (!image) {
        Engine::Console::Error("{} 没有Image组件", child->gameObject()->name());
        return;
    }
    const std::string address =
        "Assets/Download/Language/" + Engine::Preferences::GetString(kImageFolderKey, "") + "/" + localPath;
    auto handle = Engine::Catalog::LoadAssetAsync<Engine::Sprite>(address);
    // The load may complete long after this call, when the form or the entry component is gone, so
    // the callback holds Refs and its own copy of the address.
    handle.Completed([self = Engine::Ref<GameEntry>(this), target = Engine::Ref<Engine::UI::Image>(image), uiformId,
                      address](const Engine::AsyncOperationHandle<Engine::Sprite>& done) {
        // The callback gets a const handle; the copy can be released or moved into the form's
        // list.
        auto loaded = done;
        GameEntry* entry = self.Get();
        Engine::UI::Image* img = target.Get();
        if (!entry || !img) {
            // Nobody is left to show it or to release it later.
            Engine::Catalog::Release(loaded);
            return;
        }
        if (loaded.Status() == Engine::AsyncOperationStatus::Succeeded && loaded.Result()) {
            img->SetSprite(loaded.Result());
            img->SetNativeSize();
        } else {
            Engine::Console::Error("language image {} did not load ({}); the image keeps its sprite", address,
                                   loaded.ErrorText());
        }
        // Handle and image go in at the same index, which is how the per-instance release finds
        // the image of a handle. If the image list was shorter, resize fills it with empty Refs,
        // and that release treats those as images already gone.
        auto& images = entry->m_ReplacedImages[uiformId];
        auto& handles = entry->asyncOperationHandleDic[uiformId];
        images.resize(handles.size());  // in step with the handles, also if those were edited
        handles.push_back(std::move(loaded));
        images.push_back(target);
    });
}

void GameEntry::ReleaseReplaceImage(int32_t uiformId) {
    m_ReplacedImages.erase(uiformId);
    auto it = asyncOperationHandleDic.find(uiformId);
    if (it == asyncOperationHandleDic.end()) return;
    // The handles leave the map before the first Release, so the loop runs over a list that no
    // other code can reach.
    auto handles = std::move(it->second);
    asyncOperationHandleDic.erase(it);
    for (auto& handle : handles) Engine::Catalog::Release(handle);
}

void GameEntry::ReleaseReplaceImage(int32_t uiformId, const Engine::Transform* instance) {
    auto it = asyncOperationHandleDic.find(uiformId);
    // With no instance to tell the images apart, everything loaded for the form is released. An id
    // without handles takes the same path, which then only drops its image list.
    if (!instance || it == asyncOperationHandleDic.end()) return ReleaseReplaceImage(uiformId);
    auto handles = std::move(it->second);
    auto images = std::move(m_ReplacedImages[uiformId]);
    images.resize(handles.size());
    std::vector<Engine::AsyncOperationHandle<Engine::Sprite>> kept, released;
    std::vector<Engine::Ref<Engine::UI::Image>> keptImages;
    for (size_t k = 0; k < handles.size(); ++k) {
        const Engine::UI::Image* image = images[k].Get();
        // Only a living image outside the instance keeps its handle. With one image below the
        // instance, one in another copy of the form and one destroyed, the first and third handles
        // are released and the second is kept.
        if (image && !image->transform()->IsChildOf(instance)) {
            kept.push_back(std::move(handles[k]));
            keptImages.push_back(images[k]);
        } else {
            released.push_back(std::move(handles[k]));
        }
    }
    // Both maps are written back together to keep their indexes matched, and a form with nothing
    // left loses its entry in both.
    if (kept.empty()) {
        asyncOperationHandleDic.erase(uiformId);
        m_ReplacedImages.erase(uiformId);
    } else {
        asyncOperationHandleDic[uiformId] = std::move(kept);
        m_ReplacedImages[uiformId] = std::move(keptImages);
    }
    // Released last, when both maps already show the final state.
    for (auto& handle : released) Engine::Catalog::Release(handle);
}

// Both parameters are taken by value because the routine goes on after the caller has returned,
// and references could dangle by then. The folder is read before the wait, so a preference changed
// during that frame does not affect this load.
Engine::Routine GameEntry::OpenImage(std::string localPath, Engine::Ref<Engine::UI::Image> image) {
    const std::string folder = Engine::Preferences::GetString(kImageFolderKey, "");
    co_await Engine::NextFrame{};
    const auto path = LanguageImagePath(folder, localPath);
    if (!path) {
        Engine::Console::Error("加载失败 the path {}/{} leaves the language folder; nothing is read", folder,
                               localPath);
        co_return;
    }
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        Engine::Console::Error("加载失败 cannot read {}", localPath);
        co_return;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto texture = Engine::Texture2D::Decode(path->filename().string(), bytes, error);
    if (!texture) {
        Engine::Console::Error("加载失败 {}: {}", localPath, error);
        co_return;
    }
    Engine::Console::Log("加载成功");
    // The image may have been destroyed during the wait, so it is looked up only now. If it is
    // gone, the decoded texture is dropped without an error, after the success line has been
    // logged.
    auto* img = image.Get();
    if (!img) co_return;
    const Engine::Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    img->SetSprite(std::make_shared<Engine::Sprite>(texture->name(), texture, whole, Engine::Vector2{0.5f, 0.5f}));
    img->SetNativeSize();
}

// Only std::invalid_argument is turned into ArgumentException, with its text kept behind the
// method's name; other exceptions pass through unchanged.
std::string GameEntry::GetJWTToken(const std::vector<std::string>& names,
                                   const std::vector<Engine::JwtClaimValue>& values, const std::string& key) {
    try {
        return Engine::JsonWebToken::EncodeHS256(Engine::JsonWebToken::PairClaims(names, values), key);
    } catch (const std::invalid_argument& e) {
        throw ArgumentException(std::string("GetJWTToken: ") + e.what());
    }
}

std::string GameEntry::GetGameChannel() {
    return GameInfo::RemoteAddress::GameChannel;
}

}  // namespace Quarn
