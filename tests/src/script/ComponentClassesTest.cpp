// Every bound component type reaches scripts as its own class, with the members of its bases,
// whichever way the host hands it over (by its own type, as a component, as an engine object).

#include "engine/core/GameObject.h"
#include "engine/script/LuaEnv.h"
#include "engine/script/ScriptRegistry.h"
#include "src/script/LuaForm.h"
#include "src/script/LuaManager.h"
#include "src/script/ScriptBindings.h"
#include "src/widgets/UIWaitCloseAnim.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/CatalogTestRoot.h"
#include "tests/support/LuaRun.h"
#include "tests/support/TestWorld.h"

namespace {

const Engine::ClassInfo& ClassNamed(const char* name) {
    const Engine::ClassInfo* info = Quarn::HostScriptRegistry().FindByName(name);
    EXPECT_NE(info, nullptr) << name;
    return *info;
}

TEST(ComponentClasses, EveryBoundEngineClassDeclaresItsEngineBases) {
    const Engine::ClassInfo& object = ClassNamed("Engine.Object");
    const Engine::ClassInfo& component = ClassNamed("Engine.Component");
    std::vector<std::string> cut;
    for (const auto& c : Quarn::HostScriptRegistry().Classes())
        if ((c->component && !Engine::ScriptDetail::Derives(c.get(), &component)) ||
            (c->fromObject && !Engine::ScriptDetail::Derives(c.get(), &object)))
            cut.push_back(c->scriptName);
    EXPECT_TRUE(cut.empty()) << "bound classes whose bases stop short of Engine.Component or Engine.Object: "
                             << testing::PrintToString(cut);
}

// Each component sits on an inactive object (no hook runs) and is handed to the script three
// ways; each must read as the component's class and show the engine members.
TEST(ComponentClasses, ScriptsSeeEachComponentAsItsMostDerivedClass) {
    TestWorld world;
    Engine::LuaEnv env{&Quarn::HostScriptRegistry()};
    env.DoString(R"(
        function Describe(c, go)
            local ok, text = pcall(function()
                return getmetatable(c).__name .. ' ' .. tostring(c.gameObject == go) .. ' ' ..
                       tostring(c.transform == go.transform) .. ' ' .. c.name .. ' ' .. tostring(c.enabled)
            end)
            return ok and text or getmetatable(c).__name .. ': ' .. text
        end
    )");
    int walked = 0;
    for (const auto& c : Quarn::HostScriptRegistry().Classes()) {
        if (!c->makeComponent) continue;
        ++walked;
        auto* go = Engine::GameObject::Create("Walk");
        go->SetActive(false);
        Engine::Component* added = go->AddComponent(c->makeComponent());
        // Every bound class the C++ type derives from is among its declared bases.
        for (const auto& b : Quarn::HostScriptRegistry().Classes())
            if (b->fromObject && b->fromObject(added) && !Engine::ScriptDetail::Derives(c.get(), b.get()))
                ADD_FAILURE() << c->scriptName << " does not declare its base " << b->scriptName;
        int index = 0;
        while (go->GetComponentAt(index) != added) ++index;
        env.Globals().RawSet("go", Engine::Ref<Engine::GameObject>(go));
        env.Globals().RawSet("asObject", Engine::Ref<Engine::Object>(added));
        env.Globals().RawSet("index", index);
        const std::string expected = c->scriptName + " true true Walk true";
        EXPECT_EQ(LuaRun(env, "return Describe(go:GetComponentAt(index), go)"), expected) << "GetComponentAt";
        EXPECT_EQ(LuaRun(env, "return Describe(asObject, go)"), expected) << "as an engine object";
        Engine::Object::DestroyImmediate(go);
    }
    EXPECT_GT(walked, 0);
}

// An object of a class the host does not bind reads as its nearest bound class.
TEST(ComponentClasses, AnUnboundSubclassReadsAsItsNearestBoundClass) {
    struct LocalAnim : Quarn::UIWaitCloseAnim {};
    TestWorld world;
    Engine::LuaEnv env{&Quarn::HostScriptRegistry()};
    auto* go = Engine::GameObject::Create("Local");
    env.Globals().RawSet("asObject", Engine::Ref<Engine::Object>(go->AddComponent<LocalAnim>()));
    EXPECT_EQ(LuaRun(env, "return getmetatable(asObject).__name .. ' ' .. asObject.waitTime .. ' ' .. asObject.name"),
              "Quarn.UIWaitCloseAnim 0.0 Local");
}

// A form's chunk sees its bound components and the form itself by their classes.
TEST(ComponentClasses, AFormsChunkSeesItsBindingsAndItselfByTheirClasses) {
    constexpr const char* kChunk = "Assets/Download/UI/Forms/Classes.lua.bytes";
    TestWorld world;
    CatalogTestRoot content;
    Quarn::LuaManager::luaEnv = std::make_shared<Engine::LuaEnv>(&Quarn::HostScriptRegistry());
    auto* go = Engine::GameObject::Create("Form");
    auto* form = go->AddComponent<Quarn::LuaForm>();
    auto* anim = Engine::GameObject::Create("Anim", go->transform())->AddComponent<Quarn::UIWaitCloseAnim>();
    form->luaScript.address = kChunk;
    form->m_LuaComGroups = {{"g",
                             {{"anim", Quarn::LuaComType::None, Engine::Ref<Engine::Object>(anim), 0},
                              {"me", Quarn::LuaComType::None, Engine::Ref<Engine::Object>(form), 0}}}};
    content.Write(kChunk, R"(
        function OnInit()
            print(getmetatable(anim).__name, anim.gameObject.name, anim.transform.parent.gameObject.name,
                  getmetatable(me).__name, me.name, tostring(me.enabled), getmetatable(self).__name,
                  self.gameObject.name)
        end
    )");
    world.Capture().Clear();
    form->OnInit({});
    EXPECT_TRUE(
        world.Capture().Contains("Quarn.UIWaitCloseAnim\tAnim\tForm\tQuarn.LuaForm\tForm\ttrue\tQuarn.LuaForm\tForm"))
        << testing::PrintToString(world.Capture().Texts(Engine::LogLevel::Log));
    form->OnBeforDestroy();
    Quarn::LuaManager::luaEnv.reset();
}

}  // namespace
