// The script utility managers: CommonFunc over the UI back end's skeleton cache, GlobalTools'
// atlas cache over the catalog.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Catalog.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/script/LuaEnv.h"
#include "engine/ui/Button.h"
#include "src/script/ScriptBindings.h"
#include "src/ui/CommonFunc.h"
#include "src/ui/GlobalTools.h"
#include "src/ui/QuarnUIManager.h"
#include "src/ui/UISlots.h"
#include "tests/support/CatalogTestRoot.h"
#include "tests/support/LuaRun.h"
#include "tests/support/PngBytes.h"
#include "tests/support/TestWorld.h"

using Quarn::CommonFunc;
using Quarn::GlobalTools;

namespace {

// Smallest skeleton the tests need, one bone and one animation. The tests write it under a
// ".asset" name because the skeleton loads add that suffix to the path they are given.
constexpr const char* kSkeleton = R"({"bones":[{"name":"root"}],"animations":[{"name":"idle","duration":1}]})";

// Members are destroyed only after the destructor body has run, so the global UI slot is emptied
// while the world and content root still exist. The constructor fills the slot after both are
// built.
struct UtilityWorld {
    TestWorld world;
    CatalogTestRoot content;
    UtilityWorld() { Quarn::UserInterface.UI = std::make_shared<Quarn::QuarnUIManager>(); }
    ~UtilityWorld() { Quarn::UserInterface = {}; }
    // Dereferences the global slot, so it is valid only while a fixture is alive.
    Quarn::UIManager& BackEnd() { return *Quarn::UserInterface.UI->m_UIManager; }
};

TEST(CommonFunc, PreloadSpineCallsBackOnceWithThePathThatFinishesTheBatch) {
    UtilityWorld w;
    for (const char* path : {"Spine/A", "Spine/B", "Spine/C"}) w.content.Write(std::string(path) + ".asset", kSkeleton);
    // B and C are cached already, so they finish inside the call, before A's load: 2, 3, 1.
    for (const char* path : {"Spine/B", "Spine/C"}) w.BackEnd().LoadSkeletonDataAssetByPath(path, ".asset", nullptr);
    // The null-callback loads above finish in this step. Without it B and C would still be in
    // flight, and the batch below would not start with cached entries.
    w.world.Step();
    ASSERT_NE(w.BackEnd().TryGetSpineAssetsWithNoCount("Spine/C"), nullptr);

    CommonFunc func;
    std::vector<std::string> calls;
    std::shared_ptr<Engine::SkeletonData> data;
    func.PreloadSpine({"Spine/A", "Spine/B", "Spine/C"},
                      CommonFunc::OnSpine::From([&](std::string path, std::shared_ptr<Engine::SkeletonData> d) {
                          calls.push_back(path);
                          data = d;
                      }));
    // B and C are done by now, but the batch still waits for A, so no callback may have run yet.
    EXPECT_TRUE(calls.empty());
    w.world.StepFrames(3);
    // Comparing the whole vector checks two things at once: a single call for three paths, and A
    // as the path passed because it finished last.
    EXPECT_EQ(calls, std::vector<std::string>{"Spine/A"});
    EXPECT_EQ(data, func.TryGetSpineAssetsWithNoCount("Spine/A"));
    ASSERT_NE(data, nullptr);

    // An empty list starts nothing and never calls back.
    const int loads = Engine::Catalog::LoadCount();
    func.PreloadSpine({}, CommonFunc::OnSpine::From([&](std::string p, auto) { calls.push_back(p); }));
    // Frames are run before checking so that a late callback or a deferred load would also show
    // up.
    w.world.StepFrames(2);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(Engine::Catalog::LoadCount(), loads);
}

TEST(CommonFunc, SpineLookupsCountOnlyWhenAsked) {
    UtilityWorld w;
    w.content.Write("Spine/A.asset", kSkeleton);
    CommonFunc func;
    // A miss returns null and leaves no count behind: the count is 1 after the load below, not 2.
    EXPECT_EQ(func.TryGetSpineAssets("Spine/A"), nullptr);
    w.BackEnd().LoadSkeletonDataAssetByPath("Spine/A", ".asset", nullptr);
    w.world.Step();
    ASSERT_NE(func.TryGetSpineAssetsWithNoCount("Spine/A"), nullptr);
    EXPECT_EQ(w.BackEnd().skeleDic.Counts["Spine/A"], 1);
    ASSERT_NE(func.TryGetSpineAssets("Spine/A"), nullptr);
    // The load counted 1, the NoCount lookup left it at 1, and the plain lookup raised it to 2.
    EXPECT_EQ(w.BackEnd().skeleDic.Counts["Spine/A"], 2);
}

TEST(CommonFunc, ObjectAndComponentTests) {
    TestWorld world;
    auto* go = Engine::GameObject::Create("Start");
    go->AddComponent<Engine::UI::Button>();
    EXPECT_FALSE(CommonFunc::IsNull(Engine::Ref<Engine::Object>(go)));
    EXPECT_TRUE(CommonFunc::IsNull(nullptr));
    EXPECT_TRUE(CommonFunc::HasComponent(go, "Button"));
    EXPECT_TRUE(CommonFunc::HasComponent(go, "Selectable"));  // a base type finds the button
    EXPECT_FALSE(CommonFunc::HasComponent(go, "Image"));
    EXPECT_FALSE(CommonFunc::HasComponent(go, "NoSuchComponent"));
    EXPECT_TRUE(world.Capture().Contains("NoSuchComponent"));

    // The reference is taken before the destroy, since the raw pointer must not be used afterwards
    // while the reference can still be tested.
    Engine::Ref<Engine::Object> ref(go);
    Engine::Object::DestroyImmediate(go);
    EXPECT_TRUE(CommonFunc::IsNull(ref));

    CommonFunc::LogError("脚本错误");
    // The count covers the whole test, so it includes an error logged before the LogError call
    // above.
    EXPECT_EQ(world.Capture().Count(Engine::LogLevel::Error), 2u);
}

TEST(CommonFunc, ScriptsTestObjectsAlsoOnceTheyAreDestroyed) {
    TestWorld world;
    Engine::LuaEnv env{&Quarn::HostScriptRegistry()};
    auto* go = Engine::GameObject::Create("Start");
    go->AddComponent<Engine::UI::Button>();
    // Lua holds a reference rather than nil, so after the destroy the global still has a value and
    // IsNull has to look at the object behind it.
    env.Globals().RawSet("go", Engine::Ref<Engine::GameObject>(go));
    EXPECT_EQ(
        LuaRun(env,
               "local F = CS.Quarn.CommonFunc "
               "return tostring(F.IsNull(nil)) .. tostring(F.IsNull(go)) .. tostring(F.HasComponent(go, 'Button'))"),
        "truefalsetrue");
    Engine::Object::DestroyImmediate(go);
    EXPECT_EQ(LuaRun(env, "return CS.Quarn.CommonFunc.IsNull(go)"), "true");  // the script still holds it
}

// The base is built first, so the content root is ready when this constructor writes the atlas
// files. The tools are destroyed before the base clears the UI slot.
struct AtlasWorld : UtilityWorld {
    GlobalTools tools;
    AtlasWorld() {
        Engine::Application::SetDataPath("Assets/");
        // The sheet cuts the 64 by 32 image into two 32-pixel squares, coin from x 0 and gem from
        // x 32.
        content.Write("Assets/UI/Icons.png", PngBytes::Solid(64, 32));
        content.Write("Assets/UI/Icons.png.sheet", R"({"sprites":[{"name":"coin","x":0,"y":0,"width":32,"height":32},)"
                                                   R"({"name":"gem","x":32,"y":0,"width":32,"height":32}]})");
        tools.Init();
    }
};

TEST(GlobalTools, AnUncachedAtlasLoadsAndTheSameCallThenFindsTheSprite) {
    AtlasWorld w;
    // The first call only starts the load. It logs the missing atlas and returns null, and the
    // sprite can be found after the next step.
    EXPECT_EQ(w.tools.LoadAtlasSprite("UI/Icons.png", "gem"), nullptr);
    EXPECT_TRUE(w.world.Capture().Contains("查找的图集为空"));
    EXPECT_EQ(w.tools.FindSpriteFormBuffer("UI/Icons.png", "gem"), nullptr);
    w.world.Step();
    auto gem = w.tools.LoadAtlasSprite("UI/Icons.png", "gem");
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->name(), "gem");
    EXPECT_EQ(w.tools.FindSpriteFormBuffer("UI/Icons.png", "coin")->name(), "coin");
    // An unknown name in a cached atlas gives null without starting another load, which the load
    // count below confirms.
    EXPECT_EQ(w.tools.LoadAtlasSprite("UI/Icons.png", "ruby"), nullptr);
    EXPECT_EQ(Engine::Catalog::LoadCount(), 1);  // the cached atlas is not read again

    // Two loads racing: the first atlas stays.
    w.tools.DeleteAtlas("UI/Icons.png");
    EXPECT_EQ(w.tools.FindSpriteFormBuffer("UI/Icons.png", "gem"), nullptr);
    w.tools.LoadAtlasSprite("UI/Icons.png", "gem");
    // No step runs between the two calls, so the second also finds no cached atlas and both loads
    // complete in the step below.
    w.tools.LoadAtlasSprite("UI/Icons.png", "gem");
    w.world.Step();
    EXPECT_EQ(w.tools.m_pAtlasDic.size(), 1u);
    EXPECT_NE(w.tools.FindSpriteFormBuffer("UI/Icons.png", "gem"), nullptr);
}

TEST(GlobalTools, AFailedAtlasIsNotCachedAndALaterCallTriesAgain) {
    AtlasWorld w;
    // The failure is registered under the full address, data path included, while callers pass the
    // path relative to it.
    Engine::Catalog::InjectFailure("Assets/UI/Icons.png");
    EXPECT_EQ(w.tools.LoadAtlasSprite("UI/Icons.png", "gem"), nullptr);
    w.world.Step();
    // A failed load must leave no entry, or later calls would find an atlas without sprites
    // instead of loading again.
    EXPECT_TRUE(w.tools.m_pAtlasDic.empty());
    EXPECT_TRUE(w.world.Capture().Contains("Assets/UI/Icons.png"));
    EXPECT_EQ(w.tools.LoadAtlasSprite("UI/Icons.png", "gem"), nullptr);  // tries again, does not crash

    Engine::Catalog::InjectFailure("Assets/UI/Icons.png", false);
    // The result is ignored because the load completes only in the following step; the call after
    // that reads the cache.
    w.tools.LoadAtlasSprite("UI/Icons.png", "gem");
    w.world.Step();
    EXPECT_NE(w.tools.LoadAtlasSprite("UI/Icons.png", "gem"), nullptr);
}

}  // namespace
