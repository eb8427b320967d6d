// The UI manager's small utilities as scripts call them: objects, colours, long presses, a 2D
// tween, mesh texts, layout rebuilds and time spans.
#include "engine/content/Instantiate.h"
#include "engine/content/TemplateFile.h"
#include "engine/core/GameObject.h"
#include "engine/script/LuaEnv.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/MeshText.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "src/base/platform/DateTimeUtil.h"
#include "src/entry/GameEntry.h"
#include "src/script/ScriptBindings.h"
#include "tests/src/ui/UiWorld.h"
#include "tests/support/LuaRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

using namespace Quarn;

namespace {

struct UtilityUi {
    UiWorld w;
    std::unique_ptr<Engine::LuaEnv> env;

    UtilityUi() {
        env = std::make_unique<Engine::LuaEnv>(&HostScriptRegistry());
        Run("ui = CS.Quarn.GameEntry.UI back = ui.m_UIManager");
    }
    ~UtilityUi() { env.reset(); }
    std::string Run(const std::string& code) { return LuaRun(*env, code); }
    // An object made from a template with the given components, in the scene, seen by scripts
    // under name.
    Engine::GameObject* Make(const std::string& name, const std::string& components) {
        auto tmpl = Engine::TemplateFile::Read(R"({"name": ")" + name + R"(", "components": [)" + components + "]}",
                                               name + ".prefab");
        Engine::GameObject* go = tmpl ? Engine::Instantiate(*tmpl) : nullptr;
        if (go) go->SetName(name);
        env->Globals().RawSet(name, Engine::Ref<Engine::GameObject>(go));
        return go;
    }
    bool Logged(const std::string& fragment) { return w.world.Capture().Contains(fragment); }
};

void Press(Engine::GameObject* go, bool down) {
    Engine::PointerEventData data;
    if (down)
        go->GetComponent<Engine::IPointerDownHandler>()->OnPointerDown(data);
    else
        go->GetComponent<Engine::IPointerUpHandler>()->OnPointerUp(data);
}

// Records the layout passes it is given.
class TraceLayout : public Engine::Component, public Engine::UI::ILayoutController {
public:
    static inline std::vector<std::string>* trace = nullptr;
    void SetLayoutHorizontal() override { trace->push_back(gameObject()->name() + ":h"); }
    void SetLayoutVertical() override { trace->push_back(gameObject()->name() + ":v"); }
};

}  // namespace

TEST(UIUtilities, ColoursBecomeHexTextsFromScripts) {
    UtilityUi u;
    struct Case {
        const char* color;
        const char* hex;
    } cases[] = {
        {"1, 0.5, 0", "FF8000"},      // 127.5 rounds to the even 128
        {"0.2, 0.4, 0.6", "336699"},  //
        {"1, 1, 1, 0", "FFFFFF"},     // alpha is ignored
        {"0, 0, 0, 1", "000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.color);
        EXPECT_EQ(u.Run(std::string("return ui:ColorToHex(CS.Engine.Color(") + c.color + "))"), c.hex);
        EXPECT_EQ(u.Run(std::string("return back:ColorToHex(CS.Engine.Color(") + c.color + "))"), c.hex);
    }
}

TEST(UIUtilities, ScriptsTestAndDestroyObjectsAndReachTheEntryTransform) {
    UtilityUi u;
    Engine::Ref<Engine::GameObject> later(u.Make("Later", "")), now(u.Make("Now", ""));
    auto* lua = Engine::GameObject::Create("LuaRoot");
    GameEntry::LuaTransform = Engine::Ref<Engine::Transform>(lua->transform());

    EXPECT_EQ(u.Run("local a = ui:IsActive(Later) Later:SetActive(false) "
                    "return tostring(a) .. tostring(back:IsActive(Later)) .. tostring(ui:IsActive(nil))"),
              "truefalsefalse");
    u.Run("ui:DestroyGameObject(Later) back:DestroyGameObjectImmediate(Now)");
    EXPECT_TRUE(now.IsNull());
    EXPECT_FALSE(later.IsNull());  // at the end of the frame
    u.w.Step();
    EXPECT_TRUE(later.IsNull());
    EXPECT_EQ(u.Run("ui:DestroyGameObject(nil) back:DestroyGameObjectImmediate(nil) "
                    "return ui:GetGameEntryTransform().name .. back:GetGameEntryTransform().name"),
              "LuaRootLuaRoot");

    // The whole seconds between now and a Unix time, either way.
    DateTimeUtil::SetClock([] { return std::chrono::system_clock::time_point(std::chrono::seconds(1700000000)); });
    EXPECT_EQ(u.Run("local t = CS.Quarn.DateTimeUtil.GetTimeStamp(false) "
                    "return ui:GetTime(t - 90) .. ' ' .. ui:GetTime(t + 30)"),
              "90 30");
    DateTimeUtil::SetClock({});

    // The back end's sheet call does nothing.
    EXPECT_EQ(u.Run("back:GetAtals('Common/Icons', '', function() called = true end) return tostring(called)"), "nil");
}

// A press held past the button's long-press time runs the script's callback once; one that
// raises is logged with its button, and the other buttons' presses go on.
TEST(UIUtilities, ALongPressRunsTheScriptsCallbackOnce) {
    UtilityUi u;
    const std::string button = R"({"type": "RectTransform"}, {"type": "UIButton"})";
    Engine::GameObject* ok = u.Make("Ok", button);
    Engine::GameObject* bad = u.Make("Bad", button);
    u.Make("Plain", R"({"type": "RectTransform"})");
    ASSERT_NE(ok->GetComponent<Engine::IPointerDownHandler>(), nullptr);
    u.Run(R"(
        hits = 0
        ui:AddButtonLongonClick(Ok, function() hits = hits + 1 end)
        ui:AddButtonLongonClick(Bad, function() error('long press failed') end)
        ui:AddButtonLongonClick(Plain, function() hits = hits + 100 end)
        ui:AddButtonLongonClick(nil, function() end)
        back:RemoveUIButtonLongonClick(Ok)
    )");
    EXPECT_TRUE(u.Logged("按钮为空"));

    Press(bad, true);
    Press(ok, true);
    u.w.Step(0.25f);
    EXPECT_EQ(u.Run("return hits"), "0");
    for (int i = 0; i < 4; ++i) u.w.Step(0.25f);
    EXPECT_EQ(u.Run("return hits"), "1");
    EXPECT_TRUE(u.Logged("long press failed"));
    EXPECT_TRUE(u.Logged("Bad"));
    EXPECT_EQ(u.w.world.Capture().Count(Engine::LogLevel::Error), 1u);  // not again every frame

    // Released and pressed again: it fires again. A press released early does not.
    Press(ok, false);
    Press(ok, true);
    Press(ok, false);
    u.w.Step(0.5f);
    Press(ok, true);
    u.w.Step(0.5f);
    u.w.Step(0.5f);
    EXPECT_EQ(u.Run("return hits"), "2");
}

// A 2D vector tweened with the script's callback at every step; a callback that raises is
// logged once and its tween runs on without it, beside the others.
TEST(UIUtilities, AScriptTweensATwoComponentVector) {
    UtilityUi u;
    u.Run(R"(
        local V = CS.Engine.Vector2
        steps = 0
        t = ui:DoVector2(V(0, 0), V(10, 20), 1, function(v) last = v steps = steps + 1 end)
        cut = back:DoVector2(V(0, 0), V(10, 20), 1, function(v) cutAt = v end)
        bad = ui:DoVector2(V(0, 0), V(1, 1), 1, function() error('step failed') end)
    )");
    u.w.Step(0.25f);
    u.Run("cut:Kill()");
    for (int i = 0; i < 5; ++i) u.w.Step(0.25f);
    EXPECT_EQ(u.Run("return last.x .. ' ' .. last.y .. ' ' .. tostring(t:IsComplete() and bad:IsComplete())"),
              "10.0 20.0 true");
    EXPECT_EQ(u.Run("return steps > 2 and cutAt.x < 10"), "true");
    EXPECT_EQ(u.w.world.Capture().Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(u.Logged("step failed"));
}

TEST(UIUtilities, AScriptSetsAMeshText) {
    UtilityUi u;
    Engine::GameObject* label = u.Make("Label", R"({"type": "RectTransform"}, {"type": "MeshText"})");
    u.Make("Bare", R"({"type": "RectTransform"})");
    auto* text = label->GetComponent<Engine::UI::MeshText>();
    ASSERT_NE(text, nullptr);
    u.Run("ui:SetMeshText(Label, '你好')");
    EXPECT_EQ(text->text(), "你好");
    EXPECT_TRUE(u.Logged("tmp2 is "));
    EXPECT_TRUE(u.Logged("tmp is Label"));
    u.w.world.Capture().Clear();
    u.Run("ui:SetMeshText(Bare, 'x')");
    EXPECT_TRUE(u.Logged("tmp2 is "));
    EXPECT_FALSE(u.Logged("tmp is "));
    EXPECT_EQ(u.Run("return CS.Engine.UI.MeshText ~= nil"), "true");
}

// A rebuild runs the layout controllers of the rectangle and below at once: every horizontal
// pass from the top down, then every vertical one.
TEST(UIUtilities, AScriptRebuildsALayoutAtOnce) {
    UtilityUi u;
    std::vector<std::string> trace;
    TraceLayout::trace = &trace;
    auto* panel = Engine::GameObject::CreateWith<Engine::RectTransform>("Panel");
    panel->AddComponent<TraceLayout>();
    auto* row = Engine::GameObject::CreateWith<Engine::RectTransform>("Row", panel->transform());
    row->AddComponent<TraceLayout>();
    Engine::GameObject::CreateWith<Engine::RectTransform>("Off", row->transform())->AddComponent<TraceLayout>();
    row->transform()->GetChild(0)->gameObject()->SetActive(false);  // inactive: left out
    u.env->Globals().RawSet(
        "panel", Engine::Ref<Engine::RectTransform>(static_cast<Engine::RectTransform*>(panel->transform())));
    u.Run("ui:UpdateUILayout(panel)");
    EXPECT_EQ(trace, (std::vector<std::string>{"Panel:h", "Row:h", "Panel:v", "Row:v"}));
    EXPECT_TRUE(u.Logged("更新UI布局"));
    TraceLayout::trace = nullptr;
}
