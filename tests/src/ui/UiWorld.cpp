/*
 * Builds the world the UI tests run in and records what the manager does to it. The constructor
 * clears the static entry state, feeds an encoded form table to the data manager, then hands the
 * UI manager three groups and a template source. A template request is counted at once and
 * answered later through a posted completion, with a fake handle that keeps the live count. Forms
 * made from those templates report through one static trace pointer, so one world at a time can
 * record.
 */
#include "tests/src/ui/UiWorld.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateFile.h"
#include "engine/core/Player.h"
#include "engine/ui/RectTransform.h"
#include "src/data/tables/DataTableManager.h"
#include "src/data/tables/sys/Sys_UIFormDBModel.h"
#include "src/entry/GameEntry.h"
#include "tests/support/TableBytes.h"

#include <any>
#include <string>

namespace {
// The pointer form of any_cast gives null on an empty value or another type instead of throwing.
// An int32_t 9 becomes "9"; a 9 held as a double or int64_t becomes "-".
std::string DataText(const std::any& data) {
    if (const int32_t* n = std::any_cast<int32_t>(&data)) return std::to_string(*n);
    return "-";
}

// Dropping a handle without Release leaves it in the live count, which is how a test sees a leak.
// The counter is borrowed and must outlive the handle.
class FakeLoad final : public Quarn::UITemplateLoad {
public:
    FakeLoad(std::shared_ptr<Engine::GameObject> tmpl, std::string error, int* live)
        : m_Template(std::move(tmpl)), m_Error(std::move(error)), m_Live(live) {
        if (m_Template) ++*m_Live;
    }
    bool IsValid() const override { return !m_Released; }
    bool Succeeded() const override { return m_Template != nullptr; }
    const Engine::GameObject* Result() const override { return m_Released ? nullptr : m_Template.get(); }
    std::string Error() const override { return m_Error; }
    void Release() override {
        // A second Release changes nothing, so the count falls once per handle.
        if (m_Released) return;
        m_Released = true;
        if (m_Template) --*m_Live;
    }

private:
    std::shared_ptr<Engine::GameObject> m_Template;
    std::string m_Error;
    int* m_Live;
    bool m_Released = false;
};

// The component array stays open until the end so that the form can be left out and the JSON still
// parses.
std::shared_ptr<Engine::GameObject> MakeTemplate(const std::string& name, bool withForm) {
    std::string json = R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
        {"type": "GraphicRaycaster"})";
    if (withForm) json += R"(, {"type": "RecordingForm"})";
    json += "]}";
    return Engine::TemplateFile::Read(json, name + ".prefab");
}

Engine::Transform* Group(const std::string& name, Engine::Transform* parent) {
    auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>(name, parent);
    auto* rt = static_cast<Engine::RectTransform*>(go->transform());
    // Anchors at both corners with no size delta stretch the group over its parent.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    return go->transform();
}
}  // namespace

void RecordingForm::OnInit(std::any data) {
    if (trace) trace->push_back(std::to_string(UIFormId) + ":init(" + DataText(data) + ")");
    // Thrown after the trace entry, so a failed init still shows in the trace.
    if (throwOnInit.count(UIFormId)) throw std::runtime_error("init failed");
}
void RecordingForm::OnOpen(std::any data) {
    if (trace) trace->push_back(std::to_string(UIFormId) + ":open(" + DataText(data) + ")");
}
void RecordingForm::OnClose() {
    if (trace) trace->push_back(std::to_string(UIFormId) + ":close");
}
void RecordingForm::OnBeforDestroy() {
    if (trace) trace->push_back(std::to_string(UIFormId) + ":destroy");
}

UiWorld::UiWorld(bool withTable) {
    using namespace Quarn;
    GameEntry::ResetStaticState();
    RecordingForm::trace = &trace;
    RecordingForm::throwOnInit.clear();
    GameEntry::DataTable = std::make_shared<DataTableManager>();
    if (withTable) {
        // Omitted fields are 0: 30 is locked, 40 has freeze mode 1, 50 is unsorted. Row 60 names
        // group 9, which is not configured below.
        const std::vector<FormRow> rows = {
            {1, "MainLoading", 3},  {3, "CommonLoading", 3}, {20, "Bag", 1},         {21, "Shop", 1},
            {22, "Mail", 1},        {23, "Task", 1},         {30, "Vault", 1, 0, 1}, {40, "Frozen", 1, 0, 0, 1},
            {50, "Unsorted", 1, 1}, {103, "MainDown", 1},    {60, "Nowhere", 9},     {100, "LogonBG", 3},
        };
        // The fields carry no names, so their order and widths must match what LoadBytes reads.
        auto body = TableBytes::Body(static_cast<int32_t>(rows.size()), [&](MMO_MemoryStream& ms) {
            for (const auto& r : rows) {
                ms.WriteInt(r.id);
                ms.WriteUTF8String(r.name + " desc");
                ms.WriteUTF8String(r.name);
                ms.WriteByte(static_cast<uint8_t>(r.group));
                ms.WriteUTF8String("");
                ms.WriteUTF8String("");
                ms.WriteInt(0);
                ms.WriteByte(1);
                ms.WriteInt(r.disableUIlayer);
                ms.WriteInt(r.isLock);
                ms.WriteByte(static_cast<uint8_t>(r.freezeMode));
                ms.WriteBool(false);
                // All five texts hold the same path, so it makes no difference which one is used.
                for (int i = 0; i < 5; ++i) ms.WriteUTF8String("Forms/" + r.name);
            }
        });
        GameEntry::DataTable->Sys_UIFormDBModel()->LoadBytes(body);
    }

    root = Engine::GameObject::CreateWith<Engine::RectTransform>("UIRoot");
    root->AddComponent<Engine::Canvas>();
    QuarnUIManager::Settings s;
    s.poolMaxCount = 3;
    s.expire = 10;
    s.clearInterval = 1;
    s.groups = {{1, 100, Group("Normal", root->transform())},
                {3, 300, Group("Loading", root->transform())},
                {4, 400, Group("Tip", root->transform())}};
    ui = std::make_shared<QuarnUIManager>();
    GameEntry::UI = ui;
    ui->Configure(s);
    UITemplateSource source;
    source.LoadTemplate = [this](const std::string& address, std::function<void(UITemplateLoadPtr)> done) {
        ++loads[address];
        // Both outcomes are fixed at the request; changing the sets afterwards affects later loads
        // only.
        const bool fail = failing.count(address) > 0;
        const bool noForm = broken.count(address) > 0;
        Engine::Player::PostCompletion([this, address, fail, noForm, done = std::move(done)] {
            if (fail) {
                done(std::make_shared<FakeLoad>(nullptr, "no such file: " + address, &liveHandles));
                return;
            }
            done(std::make_shared<FakeLoad>(MakeTemplate(address, !noForm), "", &liveHandles));
        });
    };
    source.RegisterInstanceResource = [this](int id, Engine::GameObject*) { registered.push_back(id); };
    source.ReleaseInstanceResource = [this](int id) { released.push_back(id); };
    ui->SetTemplateSource(std::move(source));
}

UiWorld::~UiWorld() {
    Engine::Player::ResetForTests();  // forms are destroyed while the manager still exists
    // Cleared after the forms are gone, since their last callbacks may still write here, and
    // before the trace member itself dies.
    RecordingForm::trace = nullptr;
    Quarn::GameEntry::ResetStaticState();
}

void UiWorld::Settle() {
    // Runs five frames without checking for pending loads.
    for (int i = 0; i < 5; ++i) Step();
}

Quarn::UIFormBase* UiWorld::Open(int id) const {
    for (auto* f : ui->m_UIManager->OpenForms())
        if (f->UIFormId == id) return f;
    return nullptr;
}

int UiWorld::OpenCount(int id) const {
    int n = 0;
    for (auto* f : ui->m_UIManager->OpenForms()) n += f->UIFormId == id ? 1 : 0;
    return n;
}

ENGINE_COMPONENT(RecordingForm, ENGINE_BASE(Quarn::UIFormBase));
