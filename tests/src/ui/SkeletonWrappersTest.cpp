// The skeleton wrappers scripts create: loads through the counted skeleton cache (or their own),
// binding and playing, handlers by name, frame-number playback and bone followers, driven from
// Lua on the frame clock.
#include "engine/content/Catalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/ScriptErrorLog.h"
#include "engine/core/Transform.h"
#include "engine/script/LuaEnv.h"
#include "engine/skeleton/BoneFollowerGraphic.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "src/resources/PoolManager.h"
#include "src/resources/ResourceSlots.h"
#include "src/script/ScriptBindings.h"
#include "tests/src/ui/UiWorld.h"
#include "tests/support/CatalogTestRoot.h"
#include "tests/support/LuaRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

using namespace Quarn;

namespace {

// "idle" 1 s, "attack" 2 s with "hit" at 0.5, "clip" 3 s; the arm is 30 above the body, 40 above
// the root.
constexpr const char* kHero = R"({"bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 40},
    {"name": "arm", "parent": "body", "y": 30}],
  "events": [{"name": "hit"}],
  "animations": [{"name": "idle", "duration": 1}, {"name": "attack", "duration": 2, "events": [{"time": 0.5, "name": "hit"}]},
                 {"name": "clip", "duration": 3}],
  "defaultMix": 0.3})";
constexpr const char* kSlime = R"({"animations": [{"name": "jump", "duration": 0.5}]})";

// A UI manager over a catalog root with two skeletons, a canvas with a UI skeleton "Hero", a
// world skeleton "Boss", and a script environment that sees them as hero and boss.
struct SkeletonScripts {
    CatalogTestRoot content;
    UiWorld w;
    std::unique_ptr<Engine::LuaEnv> env;
    Engine::GameObject* hero = nullptr;
    Engine::GameObject* boss = nullptr;
    const std::string heroPath = "Assets/Download/Spine/Hero", slimePath = "Assets/Download/Spine/Slime";

    SkeletonScripts() {
        Engine::Catalog::InitializeLocal(content.Path());
        Resources.Pool = std::make_shared<PoolManager>();
        content.Write(heroPath + ".asset", kHero);
        content.Write(slimePath + ".asset", kSlime);
        auto* canvas = Engine::GameObject::CreateWith<Engine::RectTransform>("Canvas", w.root->transform());
        canvas->AddComponent<Engine::Canvas>();
        hero = Engine::GameObject::CreateWith<Engine::RectTransform>("Hero", canvas->transform());
        hero->AddComponent<Engine::SkeletonGraphic>();
        boss = Engine::GameObject::Create("Boss");
        boss->AddComponent<Engine::SkeletonAnimation>();
        env = std::make_unique<Engine::LuaEnv>(&HostScriptRegistry());
        env->Globals().RawSet("hero", Engine::Ref<Engine::GameObject>(hero));
        env->Globals().RawSet("boss", Engine::Ref<Engine::GameObject>(boss));
        Run("log = {} function note(s) log[#log + 1] = tostring(s) end "
            "function logged() local s = table.concat(log, ' | ') log = {} return s end");
    }
    ~SkeletonScripts() {
        env.reset();
        Resources.Pool.reset();
    }
    std::string Run(const std::string& code) { return LuaRun(*env, code); }
    // Gives the world skeleton Hero's data (not through any cache).
    void Boss() {
        auto* skeleton = boss->GetComponent<Engine::SkeletonAnimation>();
        skeleton->SetSkeletonData(Engine::SkeletonData::ReadJson(kHero, "hero"));
        skeleton->Initialize(true);
    }
    UIManager& BackEnd() { return *w.ui->m_UIManager; }
    Engine::AnimationState& HeroState() { return hero->GetComponent<Engine::SkeletonGraphic>()->animationState(); }
};

}  // namespace

// The cache holds one counted reference per wrapper and path: asking for another path gives the
// held one back at once; of two requests in flight only the later binds, the earlier's reference
// goes back when it arrives; the callback sees the data bound and animName playing.
TEST(SkeletonGraphicHelper, HoldsOneCachedPathAndOnlyItsLatestRequestBinds) {
    SkeletonScripts s;
    s.Run(R"(h = CS.Quarn.Extension.SkeletonGraphicHelper(hero)
             h.animName, h.loop, h.timeScale = 'idle', true, 2
             h:BuildSkeletonWithFunc('Assets/Download/Spine/Hero', function()
                 local state = h._skeletonGraphic.AnimationState
                 note(h.spinePath .. ' ' .. h:GetCurrentAnimationName(0) .. ' ' .. state.timeScale .. ' ' ..
                      tostring(state:GetCurrent(0).loop) .. ' ' .. h._skeletonGraphic.skeletonData.defaultMix)
             end))");
    EXPECT_EQ(s.Run("return h.spinePath"), "");  // nothing held until it arrives
    s.w.Step();
    EXPECT_EQ(s.Run("return logged()"), "Assets/Download/Spine/Hero idle 2.0 true 0.0");
    EXPECT_EQ(s.BackEnd().skeleDic.Count(s.heroPath), 1);

    s.Run("h:BuildSkeletonWithFunc('Assets/Download/Spine/Slime', nil)");
    EXPECT_FALSE(s.BackEnd().skeleDic.Contains(s.heroPath));  // given back on the request
    s.w.Step();
    EXPECT_EQ(s.Run("return h.spinePath"), s.slimePath);
    EXPECT_EQ(s.BackEnd().skeleDic.Count(s.slimePath), 1);

    // Two requests in flight: Hero is superseded by Slime before it arrives.
    s.Run(
        "h:Clear() h.animName = 'jump' "
        "h:BuildSkeletonWithFunc('Assets/Download/Spine/Hero', function() note('hero bound') end) "
        "h:BuildSkeletonWithFunc('Assets/Download/Spine/Slime', function() note('slime bound') end)");
    s.w.Settle();
    EXPECT_EQ(s.Run("return logged()"), "slime bound");
    EXPECT_EQ(s.Run("return h.spinePath .. ' ' .. h:GetCurrentAnimationName(0)"), s.slimePath + " jump");
    EXPECT_FALSE(s.BackEnd().skeleDic.Contains(s.heroPath));
    EXPECT_EQ(Engine::Catalog::RefCount(s.heroPath + ".asset"), 0);
    EXPECT_EQ(s.BackEnd().skeleDic.Count(s.slimePath), 1);

    // A request that a release makes stale binds nothing and holds nothing.
    s.Run("h:BuildSkeletonWithFunc('Assets/Download/Spine/Hero', function() note('late') end) h:ReleaseAddressable()");
    s.w.Settle();
    EXPECT_EQ(s.Run("return logged() .. '/' .. h.spinePath"), "/");
    EXPECT_EQ(s.BackEnd().skeleDic.Size(), 0u);
    EXPECT_EQ(Engine::Catalog::LiveAssetCount(), 0);
}

// Skeleton data named by a script goes through the catalog's checks: a missing file or an
// address outside the content is one logged line, no callback, and the skeleton keeps what it
// shows.
TEST(SkeletonGraphicHelper, AMissingOrRefusedSkeletonIsLoggedOnceAndKeepsWhatIsShown) {
    SkeletonScripts s;
    s.Run(
        "h = CS.Quarn.Extension.SkeletonGraphicHelper(hero) h.animName = 'idle' "
        "h:BuildSkeletonWithFunc('Assets/Download/Spine/Hero', nil)");
    s.w.Step();
    for (const char* path : {"Assets/Download/Spine/Missing", "../../outside/Hero"}) {
        SCOPED_TRACE(path);
        s.w.world.Capture().Clear();
        s.Run(std::string("h:BuildSkeletonWithFunc('") + path + "', function() note('bound') end)");
        s.w.Settle();
        EXPECT_EQ(s.Run("return logged()"), "");
        const std::string line = "no skeleton data at \"" + std::string(path) + ".asset\"";
        const auto texts = s.w.world.Capture().Texts();
        EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                                [&](const std::string& t) { return t.find(line) != std::string::npos; }),
                  1);
        EXPECT_EQ(s.Run("return h:GetCurrentAnimationName(0) .. '/' .. h.spinePath"), "idle/");
    }
    EXPECT_EQ(s.BackEnd().skeleDic.Size(), 0u);
}

// AddEvent and AddCompleteEvent call f(entry, event, scope, args) and f(entry, scope, args);
// a second handler under a name replaces the first on the signal, RemoveEvent takes it off,
// a handler without a function does nothing, and handlers outlive re-initialisation.
TEST(SkeletonGraphicHelper, NamedHandlersReachTheScriptAndReplaceEachOther) {
    SkeletonScripts s;
    s.Run(R"(h = CS.Quarn.Extension.SkeletonGraphicHelper(hero)
             h:BuildSkeletonWithFunc('Assets/Download/Spine/Hero', nil)
             scope = {tag = 'form'}
             h:AddEvent('fx', function(entry, e, sc, args) note('old') end, scope, 1)
             h:AddEvent('fx', function(entry, e, sc, args)
                 note(entry:AnimationName() .. ':' .. e.name .. '@' .. e.time .. ' ' .. sc.tag .. ' ' .. args)
             end, scope, 7)
             h:AddCompleteEvent('done', function(entry, sc, args) note('done ' .. entry:AnimationName() .. ' ' .. sc.tag .. ' ' .. tostring(args)) end, scope, nil)
             h:AddCompleteEvent('quiet', nil, nil, nil))");
    s.w.Step();
    EXPECT_EQ(s.HeroState().eventHandlerCount(), 1);
    EXPECT_EQ(s.HeroState().completeHandlerCount(), 2);
    s.Run("h:PlayAnimation('attack', false, 1)");  // initialises with overwrite: handlers stay
    s.w.world.StepFrames(3, 1.0f);
    EXPECT_EQ(s.Run("return logged()"), "attack:hit@0.5 form 7 | done attack form nil");

    s.Run("h:RemoveEvent('fx') h:RemoveEvent('never') h:RemoveCompleteEvent('quiet')");
    EXPECT_EQ(s.HeroState().eventHandlerCount(), 0);
    EXPECT_EQ(s.HeroState().completeHandlerCount(), 1);
    s.Run(
        "h:AddEvent('a', function() end, nil, nil) h:AddEvent('b', function() end, nil, nil) h:RemoveAllEvent() "
        "h:RemoveAllCompleteEvent()");
    EXPECT_EQ(s.HeroState().eventHandlerCount(), 0);
    EXPECT_EQ(s.HeroState().completeHandlerCount(), 0);

    // Without the component, adding does nothing and removing only empties the store.
    s.Run("h:AddCompleteEvent('done', function() note('x') end, nil, nil)");
    Engine::Object::DestroyImmediate(s.hero->GetComponent<Engine::SkeletonGraphic>());
    EXPECT_EQ(s.Run("h:RemoveAllCompleteEvent() h:AddEvent('y', function() end, nil, nil) "
                    "h:PlayAnimation('idle', true, 1) return h:GetCurrentAnimationName(0) .. '/' .. "
                    "tostring(h._skeletonGraphic)"),
              "/nil");
}

// A raising handler or callback is logged where the wrapper calls it, naming the wrapper, its
// object and what it was called for; the other handlers and the frame go on.
TEST(SkeletonGraphicHelper, ARaisingScriptCallbackIsContainedAndNamed) {
    SkeletonScripts s;
    s.Run(R"(h = CS.Quarn.Extension.SkeletonGraphicHelper(hero)
             h.animName = 'attack'
             h:BuildSkeletonWithFunc('Assets/Download/Spine/Hero', function() error('no form') end)
             h:AddCompleteEvent('boom', function() error('bad completion') end, nil, nil)
             h:AddEvent('boom', function() error('bad event') end, nil, nil)
             h:AddCompleteEvent('ok', function() note('ok') end, nil, nil))");
    s.w.world.StepFrames(3, 1.0f);
    auto& log = s.w.world.Capture();
    EXPECT_TRUE(log.Contains(
        "SkeletonGraphicHelper on \"Hero\": the callback of building \"Assets/Download/Spine/Hero\" raised"));
    EXPECT_TRUE(log.Contains(
        "SkeletonGraphicHelper on \"Hero\": the event handler \"boom\" (animation \"attack\", event \"hit\") raised"));
    EXPECT_TRUE(log.Contains(
        "SkeletonGraphicHelper on \"Hero\": the completion handler \"boom\" (animation \"attack\") raised"));
    EXPECT_TRUE(log.Contains("bad completion"));
    EXPECT_EQ(s.Run("return logged()"), "ok");
    EXPECT_EQ(Engine::ScriptErrorLog::Count(), 3u);
    EXPECT_EQ(s.Run("return h:GetCurrentAnimationName(0)"), "attack");  // still bound and playing
}

TEST(SkeletonGraphicHelper, PlaysAndAnswersAboutItsAnimations) {
    SkeletonScripts s;
    s.Run("h = CS.Quarn.Extension.SkeletonGraphicHelper(hero) none = CS.Quarn.Extension.SkeletonGraphicHelper(boss)");
    // Before any data: nothing to play, nothing exists.
    EXPECT_EQ(s.Run("h:PlayAnimation('idle', true, 1) return tostring(h:CheckAnimationExist('idle')) .. "
                    "tostring(none:CheckAnimationExist('idle')) .. h:GetAnimationTime('idle')"),
              "falsefalse-1.0");
    EXPECT_TRUE(s.w.world.Capture().Contains("动画为空"));
    s.Run("h:BuildSkeletonWithFunc('Assets/Download/Spine/Hero', nil)");
    s.w.Step();
    EXPECT_EQ(s.Run("return tostring(h:CheckAnimationExist('attack')) .. tostring(h:CheckAnimationExist('walk')) .. "
                    "' ' .. h:GetAnimationTime('attack') .. ' ' .. h:GetAnimationTime('walk') .. ' [' .. "
                    "h:GetCurrentAnimationName(3) .. ']'"),
              "truefalse 2.0 -1.0 []");

    // PlayAnimation starts the tracks over; PlayAnimation2 leaves the others playing.
    s.Run(
        "local state = h._skeletonGraphic.AnimationState state:SetAnimation(1, 'idle', true) "
        "h:PlayAnimation2('attack', false, 0.5)");
    EXPECT_EQ(s.Run("return h:GetCurrentAnimationName(1) .. ' ' .. h:GetCurrentAnimationName(0) .. ' ' .. "
                    "h._skeletonGraphic.AnimationState.timeScale"),
              "idle attack 0.5");
    s.Run("h:PlayAnimation('idle', true, 1.5) h:ChangeAnimationTime(3)");
    EXPECT_EQ(s.Run("return '[' .. h:GetCurrentAnimationName(1) .. '] ' .. h:GetCurrentAnimationName(0) .. ' ' .. "
                    "h._skeletonGraphic.AnimationState.timeScale"),
              "[] idle 3.0");

    // Data the script holds: bound without a path; ClearSkeletonDataAsset lets go of it.
    s.Run(
        "local data = CS.Quarn.GameEntry.UI.m_UIManager:TryGetSpineAssetsWithNoCount('Assets/Download/Spine/Hero') "
        "h.animName = 'clip' h:BuildSkeletonDataAsset(data, true)");
    EXPECT_EQ(s.Run("return h:GetCurrentAnimationName(0) .. '/' .. h.spinePath"), "clip/");
    EXPECT_EQ(s.BackEnd().skeleDic.Size(), 0u);  // the build gave the held path back
    s.Run("h:ClearSkeletonDataAsset()");
    EXPECT_EQ(s.Run("return tostring(h._skeletonGraphic.skeletonData) .. ' ' .. tostring(h.a) .. ' ' .. "
                    "h.gameObject.name .. ' ' .. tostring(h.loop)"),
              "nil nil Hero false");
}

TEST(SkeletonAnimationHelper, BindsAWorldSkeletonAndHearsItsCompletions) {
    SkeletonScripts s;
    s.Run(R"(w = CS.Quarn.Extension.SkeletonAnimationHelper(boss)
             w.animName = 'attack'
             w:BuildSkeletonWithFunc('Assets/Download/Spine/Hero', function() note('bound ' .. w.spinePath) end)
             w:AddCompleteEvent('end', function(entry, sc, args) note(entry:AnimationName() .. ' ' .. args) end, nil, 'x')
             w:AddCompleteEvent('end', function(entry, sc, args) note('again ' .. args) end, nil, 'y'))");
    s.w.Step();
    EXPECT_EQ(s.Run("return logged()"), "bound Assets/Download/Spine/Hero");
    s.w.world.StepFrames(2, 1.0f);
    EXPECT_EQ(s.Run("return logged()"), "again y");
    s.Run("w:PlayAnimation('idle', true, 2) w:ChangeAnimationTime(4)");
    EXPECT_EQ(
        s.Run("local sk = w._skeletonGraphic return sk.AnimationName .. ' ' .. sk.AnimationState.timeScale .. ' ' .. "
              "sk.gameObject.name"),
        "idle 4.0 Boss");

    // Data the script took from the cache itself, recorded as the held path.
    s.Run(
        "local ui = CS.Quarn.GameEntry.UI.m_UIManager "
        "w.skeletonDataAsset = ui:TryGetSpineAssets('Assets/Download/Spine/Hero') "
        "w.animName = 'clip' w:BuildSkeletonDataAsset(w.skeletonDataAsset, 'Assets/Download/Spine/Hero', true)");
    EXPECT_EQ(s.Run("return w.spinePath .. ' ' .. w._skeletonGraphic.AnimationName"), s.heroPath + " clip");
    EXPECT_EQ(s.BackEnd().skeleDic.Count(s.heroPath), 1);  // the build gave its own back, the script's stays
    s.Run("w:Clear() w:ReleaseAddressable()");
    EXPECT_FALSE(s.BackEnd().skeleDic.Contains(s.heroPath));
    // The data the cache let go of is gone for the script too.
    EXPECT_EQ(s.Run("return tostring(w.a) .. tostring(w.loop) .. w.timeScale .. w.gameObject.name .. "
                    "tostring(w.skeletonDataAsset)"),
              "nilfalse1.0Bossnil");
}

// PlayByTime and the calls built on it: a time not given (-1, a negative frame) leaves the
// entry's own value; the clip ends at the end time given.
TEST(SingleTrackSpineHelper, FrameCallsSetTheEntrysTimes) {
    SkeletonScripts s;
    s.Boss();
    struct Case {
        const char* call;
        const char* times;  // trackTime animationStart trackEnd animationEnd
    } cases[] = {
        {"p:PlayByTime('clip', false, 0.5, 2)", "0.0 0.5 1.5 3.0"},
        {"p:PlayByTime('clip', false, -1, 2)", "0.0 0.0 2.0 3.0"},
        {"p:PlayByTime('clip', true, 1, -1)", "0.0 1.0 inf 3.0"},
        {"p:PlayByFrame('clip', false, 30, 60)", "0.0 1.0 1.0 3.0"},
        {"p:PlayByFrame('clip', false, -5, 45)", "0.0 0.0 1.5 3.0"},
        {"p.AnimationName = 'clip' p:GotoAndPlay(15)", "0.0 0.5 inf 3.0"},
        {"p.AnimationName = 'clip' p:GotoAndPlay(-1)", "0.0 0.0 inf 3.0"},
        {"p.AnimationName = 'clip' return p:Replay(60)", "0.0 2.0 inf 3.0"},
        {"p.FrameRate = 60 p:PlayByFrame('clip', false, 30, 60)", "0.0 0.5 0.5 3.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        s.Run(std::string("p = CS.Quarn.Extension.SingleTrackSpineHelper(boss) p.CurrentTrack = 2 ") + c.call);
        EXPECT_EQ(s.Run("local e = p:GetSkeletonAnimation().AnimationState:GetCurrent(2) return "
                        "e.trackTime .. ' ' .. e.animationStart .. ' ' .. e.trackEnd .. ' ' .. e.animationEnd"),
                  c.times);
    }
    EXPECT_EQ(
        s.Run(
            "p.AnimationName = 'clip' p:SetLoop(true, 'clip') p:GotoAndPlay(0) return tostring(p:GetSkeletonAnimation()"
            ".AnimationState:GetCurrent(2).loop)"),
        "true");
    EXPECT_EQ(s.Run("return tostring(p:PlayByTime('walk', false, 0, 1))"), "nil");
}

// Frames 30 to 60 at 30 a second: the animation runs from second 1 to second 2 and the entry then
// leaves the track. GotoAndStop holds a frame; Pause and Play resume where the animation was.
TEST(SingleTrackSpineHelper, PlaysHoldsAndResumesOnTheFrameClock) {
    SkeletonScripts s;
    s.Boss();
    s.Run("p = CS.Quarn.Extension.SingleTrackSpineHelper(boss) e = p:PlayByFrame('clip', false, 30, 60)");
    s.w.world.StepFrames(9, 0.1f);
    EXPECT_EQ(s.Run("return string.format('%.1f %.2f', e:AnimationTime(), p:GetCurrentFrameTime())"), "1.9 0.90");
    s.w.world.StepFrames(2, 0.1f);
    EXPECT_EQ(s.Run("return string.format('%.1f %s', e:AnimationTime(), tostring(p:GetSkeletonAnimation()"
                    ".AnimationState:GetCurrent(0)))"),
              "2.0 nil");

    s.Run("e = p:PlayByTime('clip', false, -1, -1)");
    s.w.world.StepFrames(5, 0.5f);
    s.Run("p:GotoAndStop(30) p:GotoAndStop(-1)");
    s.w.world.StepFrames(4, 0.5f);
    EXPECT_EQ(s.Run("return e:AnimationTime() .. ' ' .. e.animationStart .. ' ' .. e.animationEnd"), "1.0 0.0 1.0");

    // 2.5 s into a 1 s loop: paused at 0.5 s, resumed there, and looping over the whole second.
    s.Run("p.AnimationName = 'idle' p:SetLoop(true, 'idle') p:Play()");
    s.w.world.StepFrames(5, 0.5f);
    s.Run("p:Pause()");
    EXPECT_EQ(s.Run("return tostring(p:GetSkeletonAnimation().AnimationState:GetCurrent(0)) .. ' ' .. "
                    "p:GetCurrentFrameTime()"),
              "nil 0.0");
    s.Run("p:Pause() e = p:Play()");  // a second pause with nothing playing keeps the time
    EXPECT_EQ(s.Run("return e:AnimationTime()"), "0.5");
    s.w.world.StepFrames(3, 0.25f);
    EXPECT_EQ(s.Run("return e:AnimationTime() .. ' ' .. e.animationStart"), "0.25 0.0");
    s.Run("p:SetTimeScale(2) p:Stop()");
    EXPECT_EQ(s.Run("return p:GetSkeletonAnimation().timeScale .. ' ' .. p:GetCurrentFrameTime()"), "2.0 0.0");
}

// Its own load outside the cache: one catalog reference, given back once however often it is
// released; only the latest load binds, playing AnimationName once; handlers on its skeleton.
TEST(SingleTrackSpineHelper, LoadsItsOwnDataAndGivesItBackOnce) {
    SkeletonScripts s;
    const std::string address = s.heroPath + ".asset";
    s.Run(R"(p = CS.Quarn.Extension.SingleTrackSpineHelper(boss)
             p.AnimationName = 'attack'
             p:AddEvent('hit', function(entry, e, sc, args) note(e.name .. ' ' .. args) end, nil, 'a')
             p:AddCompleteEvent('end', function(entry, sc, args) note('end ' .. entry:AnimationName()) end, nil, nil)
             p:BuildSkeletonWithFunc('Assets/Download/Spine/Slime', function() note('slime') end)
             p:BuildSkeletonWithFunc('Assets/Download/Spine/Hero', function() note('hero') end))");
    EXPECT_TRUE(s.w.world.Capture().Contains(
        "SingleTrackSpineHelper: building the skeleton \"Assets/Download/Spine/Hero\" at run time"));
    s.w.Step();
    EXPECT_EQ(s.Run("return logged()"), "hero");
    EXPECT_EQ(Engine::Catalog::RefCount(address), 1);
    EXPECT_EQ(Engine::Catalog::RefCount(s.slimePath + ".asset"), 0);
    EXPECT_FALSE(s.BackEnd().skeleDic.Contains(s.heroPath));
    EXPECT_EQ(s.Run("local sk = p:GetSkeletonAnimation() return sk.AnimationName .. ' ' .. "
                    "tostring(sk.AnimationState:GetCurrent(0).loop) .. ' ' .. sk.skeletonData.defaultMix"),
              "attack false 0.0");
    s.w.world.StepFrames(3, 1.0f);
    EXPECT_EQ(s.Run("return logged()"), "hit a | end attack");
    s.Run("p:RemoveEvent('hit') p:RemoveAllCompleteEvent() p:RemoveCompleteEvent('end') p:RemoveAllEvent()");
    EXPECT_EQ(s.boss->GetComponent<Engine::SkeletonAnimation>()->animationState().eventHandlerCount(), 0);

    const int releases = Engine::Catalog::ReleaseCount();
    s.Run("p:ReleaseAddressable() p:ReleaseAddressable()");
    EXPECT_EQ(Engine::Catalog::ReleaseCount(), releases + 1);
    EXPECT_EQ(Engine::Catalog::RefCount(address), 0);
    EXPECT_EQ(s.Run("return tostring(p:GetSkeletonAnimation().skeletonData)"), "nil");
    EXPECT_FALSE(s.w.world.Capture().Contains("second release"));

    // A load still in flight when the helper goes is given back, never bound.
    s.Run("p:BuildSkeletonWithFunc('Assets/Download/Spine/Hero', function() note('orphan') end) p = nil");
    s.env->DoString("collectgarbage() collectgarbage()");
    s.w.Settle();
    EXPECT_EQ(s.Run("return logged()"), "");
    EXPECT_EQ(Engine::Catalog::RefCount(address), 0);
}

TEST(SpineHelper, AttachesObjectsToBones) {
    SkeletonScripts s;
    s.Boss();
    auto* sword = Engine::GameObject::Create("Sword");
    s.env->Globals().RawSet("sword", Engine::Ref<Engine::GameObject>(sword));
    s.boss->transform()->SetPosition(Engine::Vector3(100, 0, 0));
    s.Run("sh = CS.Quarn.Extension.SpineHelper() f = sh:AddBoneFollower(sword, boss, 'arm')");
    s.w.Step();
    EXPECT_EQ(
        s.Run("return f.boneName .. ' ' .. tostring(f.followBoneRotation) .. ' ' .. f.skeletonRenderer.gameObject.name "
              ".. ' ' .. f.gameObject.name .. ' ' .. tostring(f.enabled)"),
        "arm true Boss Sword true");
    EXPECT_NEAR(sword->transform()->position().x, 100, 1e-3);
    EXPECT_NEAR(sword->transform()->position().y, 70, 1e-3);
    s.Run("sh:RemoveBoneFollower(sword) sh:RemoveBoneFollower(boss)");
    EXPECT_TRUE(s.w.world.Capture().Contains("SpineHelper: removed the bone follower of \"Sword\""));
    s.w.Step();
    EXPECT_EQ(s.Run("return tostring(f)"), "Engine.BoneFollower (destroyed)");

    // A UI skeleton's bone: the effect goes under the bone node, which follows the bone.
    s.Run(
        "h = CS.Quarn.Extension.SkeletonGraphicHelper(hero) h:BuildSkeletonWithFunc('Assets/Download/Spine/Hero', "
        "nil)");
    s.w.Step();
    auto* bond = Engine::GameObject::CreateWith<Engine::RectTransform>("Bond", s.hero->transform());
    auto* effect = Engine::GameObject::CreateWith<Engine::RectTransform>("Effect");
    s.env->Globals().RawSet("bond", Engine::Ref<Engine::GameObject>(bond));
    s.env->Globals().RawSet("effect", Engine::Ref<Engine::GameObject>(effect));
    s.Run("sh:BindEffectToBone(boss, effect, bond, 'arm', false, CS.Engine.Vector2(3, 4))");
    EXPECT_TRUE(s.w.world.Capture().Contains("传入的坐标是(3.00, 4.00)"));
    EXPECT_TRUE(s.w.world.Capture().Contains("SpineHelper.BindEffectToBone: \"Boss\" has no UI skeleton"));
    EXPECT_EQ(effect->transform()->parent(), nullptr);
    s.Run("sh:BindEffectToBone(hero, effect, bond, 'arm', false, CS.Engine.Vector2(3, 4))");
    s.w.Step();
    EXPECT_EQ(effect->transform()->parent(), bond->transform());
    EXPECT_NEAR(effect->transform()->localPosition().x, 3, 1e-3);
    auto* follower = bond->GetComponent<Engine::BoneFollowerGraphic>();
    ASSERT_NE(follower, nullptr);
    EXPECT_FALSE(follower->followBoneRotation);
    const Engine::Vector3 local = s.hero->transform()->InverseTransformPoint(bond->transform()->position());
    EXPECT_NEAR(local.y, 70, 1e-3);
    EXPECT_EQ(s.Run("local g = bond:GetComponentAt(1) return g.boneName .. ' ' .. "
                    "g.skeletonGraphic.gameObject.name"),
              "arm Hero");
}
