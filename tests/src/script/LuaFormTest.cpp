#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/script/ScriptConvert.h"
#include "src/script/LuaForm.h"
#include "src/script/LuaManager.h"
#include "src/script/ScriptBindings.h"
#include "src/script/ScriptSlots.h"
#include "src/widgets/UIAnimBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/CatalogTestRoot.h"
#include "tests/support/TestWorld.h"

namespace {

using Quarn::LuaForm;
using Quarn::LuaManager;

// Writes "<tag>:init", "<tag>:open" and "<tag>:close" to the console when its hooks run.
class TracingAnim : public Quarn::UIAnimBase {
public:
    std::string tag = "anim";
    void OnInit() override { Engine::Console::Log("{}:init", tag); }
    void OnOpen() override { Engine::Console::Log("{}:open", tag); }
    void OnClose() override { Engine::Console::Log("{}:close", tag); }
};

constexpr const char* kChunk = "Assets/Download/UI/Forms/Test.lua.bytes";

struct LuaFormTest : ::testing::Test {
    TestWorld world;
    CatalogTestRoot content;
    std::shared_ptr<LuaManager> lua = std::make_shared<LuaManager>();
    Engine::GameObject* go = Engine::GameObject::Create("TestForm");
    LuaForm* form = go->AddComponent<LuaForm>();

    // luaEnv and ScriptHost are shared by the whole process, so they are set up for each test here
    // and cleared again in the destructor.
    LuaFormTest() {
        LuaManager::luaEnv = std::make_shared<Engine::LuaEnv>(&Quarn::HostScriptRegistry());
        Quarn::ScriptHost.Lua = lua;
        form->UIFormId = 7;
        form->luaScript.address = kChunk;
        Env().DoString(R"(
            function CheckMultilingual(id, t) print('multilingual ' .. id .. ' ' .. t.gameObject.name) end
            function RemoveAddressable(id) print('remove ' .. id) end
        )");
        // The two host functions are bound by hand, because no test here runs LuaManager::Init or
        // a Main module.
        lua->checkMultilingual = Env().GetGlobalFunction("CheckMultilingual");
        lua->removeAddressable = Env().GetGlobalFunction("RemoveAddressable");
    }
    ~LuaFormTest() override {
        Quarn::ScriptHost = {};
        LuaManager::luaEnv.reset();
    }
    Engine::LuaEnv& Env() { return *LuaManager::luaEnv; }
    void Chunk(std::string_view text) { content.Write(kChunk, text); }
    // Takes the log lines and clears the capture, so each call returns just what was written since
    // the one before.
    std::vector<std::string> Trace() {
        std::vector<std::string> out = world.Capture().Texts(Engine::LogLevel::Log);
        world.Capture().Clear();
        return out;
    }
};

TEST_F(LuaFormTest, HooksRunInTheirPlacesAroundAnimationsAndHostHooks) {
    auto* animGo = Engine::GameObject::Create("Anim", go->transform());
    auto* first = animGo->AddComponent<TracingAnim>();
    first->tag = "a1";
    first->hasCloseAnim = true;
    animGo->AddComponent<TracingAnim>()->tag = "a2";
    // The list holds a transform, not components: both animations on that object are found and run
    // in the order they were added.
    form->UIAnimList = {Engine::Ref<Engine::Transform>(animGo->transform())};
    Chunk(R"(
        function OnInit(t, data) print('init ' .. t.gameObject.name .. ' ' .. data.n) end
        function OnOpen(data) print('open ' .. tostring(data and data.n)) end
        function OnClose() print('close') end
        function OnBeforeDestroy() print('destroy') end
    )");
    Env().DoString("userData = { n = 5 }");
    // The Lua table crosses the host inside a std::any and reaches the script as data, where
    // data.n is 5 again.
    std::any data = Env().GetGlobal("userData");
    world.Capture().Clear();

    form->OnInit(data);
    // The plain TestForm line is written on the host side, after the animations are initialised
    // and before the script's OnInit runs.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"multilingual 7 TestForm", "a1:init", "a2:init", "TestForm",
                                                 "init TestForm 5"}));
    EXPECT_EQ(form->hasCloseAnim, 1);  // only a1 counts

    form->OnOpen(data);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"a1:open", "a2:open", "open 5"}));
    form->OnClose();
    // Closing calls the host's remove function first, then the animations, and the script's
    // OnClose last.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"remove 7", "a1:close", "a2:close", "close"}));
    form->OnBeforDestroy();
    EXPECT_EQ(Trace(), (std::vector<std::string>{"destroy"}));
    EXPECT_TRUE(form->scriptEnv.IsNil());
    EXPECT_FALSE(form->onOpen);
    EXPECT_TRUE(form->luaScript.empty());
}

TEST_F(LuaFormTest, TheEnvironmentHoldsTheFormItsBindingsAndFallsBackToTheGlobals) {
    auto* a = Engine::GameObject::Create("A", go->transform());
    auto* b = Engine::GameObject::Create("B", go->transform());
    Quarn::LuaCom first{"btn", Quarn::LuaComType::GameObject, Engine::Ref<Engine::Object>(a), 0};
    Quarn::LuaCom later{"btn", Quarn::LuaComType::Transform, Engine::Ref<Engine::Object>(b->transform()), 0};
    // Both groups bind the name btn. The later one wins, so the script's btn.gameObject.name is B,
    // not A.
    form->m_LuaComGroups = {{"g1", {first}}, {"g2", {later}}};
    Env().DoString("shared = 'global'");
    Chunk(R"(
        local_flag = true
        function OnOpen()
            print(gameObject.name, transform.gameObject.name, self.UIFormId, btn.gameObject.name, shared)
        end
    )");
    form->OnInit({});
    world.Capture().Clear();
    form->OnOpen({});
    // Lua's print puts tabs between its arguments. The last one, shared, is not set by the chunk
    // and is found among the globals.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"TestForm\tTestForm\t7\tB\tglobal"}));
    // The chunk's globals stay in its environment.
    EXPECT_TRUE(Env().GetGlobal("local_flag").IsNil());
    // RawGet skips the fallback to the globals, so the flag must lie in the environment itself.
    EXPECT_TRUE(form->scriptEnv.RawGet<bool>("local_flag"));

    form->OnBeforDestroy();
    // Destruction also clears the object references held in the bindings, in each group.
    EXPECT_TRUE(form->m_LuaComGroups[0].LuaComs[0].ComObj.IsNull());
    EXPECT_TRUE(form->m_LuaComGroups[1].LuaComs[0].ComObj.IsNull());
}

TEST_F(LuaFormTest, OnlyTheHooksTheChunkDefinesRun) {
    Chunk("function OnOpen() print('open') end");
    form->OnInit({});
    form->OnClose();
    form->OnOpen({});
    form->OnOpen({});
    form->OnBeforDestroy();
    auto trace = Trace();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "open"), 2);
    // The chunk has no OnClose, but the host's part of closing still runs, once for the one close.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "remove 7"), 1);
}

TEST_F(LuaFormTest, WithoutAChunkOrAnEnvironmentTheFormIsPlain) {
    auto* anim = go->AddComponent<TracingAnim>();
    form->UIAnimList = {Engine::Ref<Engine::Transform>(go->transform())};
    form->luaScript = {};
    form->OnInit({});
    EXPECT_TRUE(form->scriptEnv.IsNil());
    EXPECT_FALSE(form->InitAnimEvent);  // nothing bound
    (void)anim;

    form->luaScript.address = kChunk;
    Chunk("function OnInit() print('ran') end");
    // Now the address and the chunk are there, but no Lua environment to run them in; OnInit must
    // return without an error.
    LuaManager::luaEnv.reset();
    form->OnInit({});
    EXPECT_FALSE(world.Capture().Contains("ran"));
}

// A hook that raises is logged with the form id and the script's address and counts as returned;
// destruction releases the script anyway.
TEST_F(LuaFormTest, ScriptErrorsAreLoggedWithTheFormAndDestructionReleasesAnyway) {
    Chunk(R"(
        function OnInit() error('init failed') end
        function OnOpen() error('open failed') end
        function OnBeforeDestroy() error('destroy failed') end
    )");
    EXPECT_NO_THROW(form->OnInit({}));
    EXPECT_NO_THROW(form->OnOpen({}));
    EXPECT_NO_THROW(form->OnBeforDestroy());
    EXPECT_TRUE(form->scriptEnv.IsNil());
    EXPECT_FALSE(form->onBeforeDestroy);
    EXPECT_TRUE(form->luaScript.empty());
    const auto errors = world.Capture().Texts(Engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 3u);
    for (const char* hook : {"OnInit", "OnOpen", "OnBeforeDestroy"})
        EXPECT_TRUE(world.Capture().Contains(fmt::format("LuaForm: the {} of form 7 ({}) raised: ", hook, kChunk)))
            << hook;
    EXPECT_NE(errors[1].find("open failed\nstack traceback:"), std::string::npos) << errors[1];

    // An error while the chunk runs leaves the form without hooks.
    auto* other = Engine::GameObject::Create("Other")->AddComponent<LuaForm>();
    other->luaScript.address = kChunk;
    other->UIFormId = 8;
    Chunk("function OnOpen() end error('chunk failed')");
    EXPECT_NO_THROW(other->OnInit({}));
    EXPECT_FALSE(other->onOpen);
    EXPECT_TRUE(world.Capture().Contains(fmt::format("LuaForm: the chunk of form 8 ({}) raised: ", kChunk)));
}

TEST_F(LuaFormTest, AScriptHoldingTheFormAfterItsDestructionGetsACleanError) {
    Chunk("function OnInit() held = self end");
    form->OnInit({});
    // This copy keeps the script environment alive after the form is destroyed; form must not be
    // used from then on.
    Engine::LuaValue env = form->scriptEnv;
    Engine::Object::DestroyImmediate(go);
    Env().Globals().RawSet("formEnv", env);
    // pcall turns the access into a plain Lua result: ok is false and err holds a message that
    // speaks of a destroyed object.
    Env().DoString("ok, err = pcall(function() return formEnv.held.UIFormId end)");
    EXPECT_FALSE(Env().Globals().RawGet<bool>("ok"));
    EXPECT_NE(Env().Globals().RawGet<std::string>("err").find("destroyed"), std::string::npos);
}

}  // namespace
