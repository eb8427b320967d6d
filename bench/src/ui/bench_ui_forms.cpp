// The UI manager's form pool against copying templates, and one frame of the UI manager and the
// event system with 50 open forms beside the same frame with none.
#include "engine/content/Instantiate.h"
#include "engine/content/TemplateFile.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "src/base/stream/MMO_MemoryStream.h"
#include "src/data/tables/DataTableManager.h"
#include "src/data/tables/sys/Sys_UIFormDBModel.h"
#include "src/entry/GameEntry.h"
#include "src/ui/QuarnUIManager.h"
#include "src/ui/UIFormBase.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {
using namespace Quarn;

// A form: a canvas, a background, a title and four buttons.
const char* kFormJson = R"({"name": "Form", "layer": 5, "components": [
    {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
    {"type": "Canvas"}, {"type": "GraphicRaycaster"}, {"type": "UIFormBase"}],
  "children": [
    {"name": "Bg", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [600, 800]}}, {"type": "Image"}]},
    {"name": "Title", "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"text": "Title"}}]},
    {"name": "A", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [0, 100]}}, {"type": "Image"}, {"type": "Button"}]},
    {"name": "B", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [0, 0]}}, {"type": "Image"}, {"type": "Button"}]},
    {"name": "C", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [0, -100]}}, {"type": "Image"}, {"type": "Button"}]},
    {"name": "D", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [0, -200]}}, {"type": "Image"}, {"type": "Button"}]}]})";

// A load that is finished from the moment it is made: it reports success and an empty error
// throughout. Release only turns IsValid false; Result still returns the template, which the
// shared_ptr keeps alive until this object goes.
class MemoryLoad final : public UITemplateLoad {
public:
    explicit MemoryLoad(std::shared_ptr<Engine::GameObject> t) : m_T(std::move(t)) {}
    bool IsValid() const override { return !m_Released; }
    bool Succeeded() const override { return true; }
    const Engine::GameObject* Result() const override { return m_T.get(); }
    std::string Error() const override { return {}; }
    void Release() override { m_Released = true; }

private:
    std::shared_ptr<Engine::GameObject> m_T;
    bool m_Released = false;
};

// Builds the whole UI setup for one benchmark: table rows, canvas, event system, manager and
// template source, then the requested number of open forms. The order matters: the table and the
// source are in place before the first OpenUIForm.
struct Scene {
    std::shared_ptr<QuarnUIManager> ui;
    std::shared_ptr<Engine::GameObject> tmpl;
    Engine::Transform* group = nullptr;
    Engine::EventSystem* events = nullptr;

    explicit Scene(int forms) {
        Engine::Console::SetEnabled(false);  // the open road logs every open; printing is not measured
        Engine::Player::ResetForTests();
        GameEntry::ResetStaticState();
        GameEntry::DataTable = std::make_shared<DataTableManager>();
        MMO_MemoryStream ms;
        // This 60 matches the 60 rows written below. The fields carry no names in the stream, so
        // their order and widths must agree with what LoadBytes reads.
        ms.WriteInt(60);
        ms.WriteInt(0);
        // Ids run from 1 to 60, so a Scene can ask for up to 60 forms and still find a row for
        // each id; the largest request here is 50.
        for (int id = 1; id <= 60; ++id) {
            ms.WriteInt(id);
            ms.WriteUTF8String("form");
            ms.WriteUTF8String("Form" + std::to_string(id));
            ms.WriteByte(1);
            ms.WriteUTF8String("");
            ms.WriteUTF8String("");
            ms.WriteInt(0);
            ms.WriteByte(1);
            ms.WriteInt(0);
            ms.WriteInt(0);
            ms.WriteByte(0);
            ms.WriteBool(false);
            // The same path can stand in all five places, because the template source below
            // ignores the path it is given.
            for (int i = 0; i < 5; ++i) ms.WriteUTF8String("Forms/F");
        }
        auto bytes = ms.ToArray();
        GameEntry::DataTable->Sys_UIFormDBModel()->LoadBytes(bytes);

        auto* root = Engine::GameObject::CreateWith<Engine::RectTransform>("UIRoot");
        root->AddComponent<Engine::Canvas>();
        group = Engine::GameObject::CreateWith<Engine::RectTransform>("Normal", root->transform())->transform();
        events = Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        tmpl = Engine::TemplateFile::Read(kFormJson, "form.prefab");
        ui = std::make_shared<QuarnUIManager>();
        GameEntry::UI = ui;
        QuarnUIManager::Settings s;
        s.groups = {{1, 100, Engine::Ref<Engine::Transform>(group)}};
        ui->Configure(s);
        UITemplateSource source;
        // The source answers through a posted completion instead of calling done at once, so a
        // first open finishes in a later Player::Step. Both lambdas hold their own shared_ptr to
        // the template, and done is moved into the posted one because it must outlive this call.
        source.LoadTemplate = [t = tmpl](const std::string&, std::function<void(UITemplateLoadPtr)> done) {
            Engine::Player::PostCompletion([t, done = std::move(done)] { done(std::make_shared<MemoryLoad>(t)); });
        };
        ui->SetTemplateSource(std::move(source));
        // With forms at 0 nothing is opened; with 50, ids 1 to 50 are. The two steps that follow
        // run the posted completions before any timing starts.
        for (int id = 1; id <= forms; ++id) ui->OpenUIForm(id, std::any(), "0", nullptr);
        Engine::Player::Step(0.016f);
        Engine::Player::Step(0.016f);
        events->InjectPointerMove({540, 960}, -1);  // a mouse over the forms
    }
    // The body runs before the members are destroyed, so ui and tmpl are still held while the
    // engine and the static entries are reset.
    ~Scene() {
        Engine::Player::ResetForTests();
        GameEntry::ResetStaticState();
    }
};

// Closes form 1 and opens it again in each pass. No frame step runs in the loop, so the reopen has
// to complete inside OpenUIForm for front() to find a form next time; Scene(1) provides the one
// for the first pass.
void BM_PooledFormCloseAndOpen(benchmark::State& state) {
    Scene scene(1);
    for (auto _ : state) {
        UIFormBase* form = scene.ui->m_UIManager->OpenForms().front();
        scene.ui->Enqueue(form);
        scene.ui->OpenUIForm(1, std::any(), "0", nullptr);
    }
}
BENCHMARK(BM_PooledFormCloseAndOpen);

// The counterpart without the manager: the same template is copied under the same group transform
// and destroyed again. Scene(0) leaves the group without forms, so the copies have no siblings.
void BM_InstantiateAndDestroyTheTemplate(benchmark::State& state) {
    Scene scene(0);
    for (auto _ : state) {
        Engine::GameObject* go = Engine::Instantiate(*scene.tmpl, scene.group);
        Engine::Object::DestroyImmediate(go);
    }
    // Runs after the timed loop, so ending the frame for the destroyed copies is not measured.
    Engine::Player::Step(0.016f);
}
BENCHMARK(BM_InstantiateAndDestroyTheTemplate);

// The argument is the number of open forms. The run with 0 gives the cost of the bare frame;
// subtracting it from the run with 50 and dividing by 50 gives the average cost of one open form.
void BM_FrameWithOpenForms(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Engine::Player::Step(0.016f);  // the event system re-checks the mouse
        scene.ui->OnUpdate();
    }
}
BENCHMARK(BM_FrameWithOpenForms)->Arg(0)->Arg(50);
}  // namespace
