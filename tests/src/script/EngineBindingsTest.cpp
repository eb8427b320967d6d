// The engine's UI toolkit, tweens and skeletons driven from scripts.

#include "engine/core/GameObject.h"
#include "engine/script/LuaEnv.h"
#include "engine/skeleton/BoneFollowerGraphic.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/script/ScriptBindings.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/LuaRun.h"
#include "tests/support/TestWorld.h"

namespace {

// Puts buttons, tweens and skeletons in the hands of Lua, steps the world's frame clock and reads
// the outcome back as text. Script functions serve as listeners, getters, setters and handlers, so
// many tests check that one that raises is logged while the others still run. Objects are created
// in C++ and passed in as globals; tweens are built by the scripts. Tweens are stopped through a
// static call in the destructor, before the environment that owns their Lua functions goes.
struct EngineBindings : ::testing::Test {
    TestWorld world;
    Engine::LuaEnv env{&Quarn::HostScriptRegistry()};
    ~EngineBindings() override { Engine::Tweening::Tweens::KillAll(); }

    std::string Run(const std::string& code) { return LuaRun(env, code); }
};

TEST_F(EngineBindings, AButtonListenerFromAScriptFunctionIsRemovedByThatFunction) {
    auto* go = Engine::GameObject::Create("Ok");
    auto* button = go->AddComponent<Engine::UI::Button>();
    env.Globals().RawSet("button", Engine::Ref<Engine::UI::Button>(button));
    // a and b are globals so that the later chunk can name the same function values again. The
    // raising listener is anonymous, so nothing outside the list can name it for RemoveListener.
    Run(R"(
        trace = {}
        function a() trace[#trace + 1] = 'a' end
        function b() trace[#trace + 1] = 'b' end
        button.onClick:AddListener(a)
        button.onClick:AddListener(b)
        button.onClick:AddListener(a)
        button.onClick:AddListener(function() error('boom') end)
    )");
    button->Press();
    EXPECT_EQ(Run("return table.concat(trace)"), "aba");  // the failing listener did not stop the rest
    EXPECT_TRUE(world.Capture().Contains("boom"));

    // The same function, read again from its global, removes both of its listeners; an equal
    // but different function removes nothing.
    Run(R"(
        trace = {}
        button.onClick:RemoveListener(a)
        button.onClick:RemoveListener(function() trace[#trace + 1] = 'b' end)
        button:Press()
    )");
    // Both entries of a are gone. What is left is b and the raising listener, which gives one 'b'
    // in the trace and a count of 2.
    EXPECT_EQ(Run("return table.concat(trace)"), "b");
    EXPECT_EQ(button->onClick.listenerCount(), 2);
    Run("button.onClick:RemoveAllListeners()");
    EXPECT_EQ(button->onClick.listenerCount(), 0);
}

TEST_F(EngineBindings, ScriptsHoldingADestroyedUiObjectOrItsPartsGetACleanError) {
    auto* go = Engine::GameObject::Create("Panel");
    auto* rt = go->AddComponent<Engine::RectTransform>();
    auto* button = go->AddComponent<Engine::UI::Button>();
    auto* skeleton = go->AddComponent<Engine::SkeletonAnimation>();
    rt->SetSizeDelta({30, 40});
    env.Globals().RawSet("rt", Engine::Ref<Engine::RectTransform>(rt));
    env.Globals().RawSet("button", Engine::Ref<Engine::UI::Button>(button));
    env.Globals().RawSet("skeleton", Engine::Ref<Engine::SkeletonAnimation>(skeleton));
    // These two are parts of components and not engine objects themselves. They are kept in
    // globals to show that they, too, notice when their owner is destroyed.
    Run("click = button.onClick state = skeleton.AnimationState");
    // The script reads 30, doubles it and finds 60 in the rect at once, without a frame in
    // between.
    EXPECT_EQ(Run("rt.sizeDelta = CS.Engine.Vector2(rt.sizeDelta.x * 2, 5) return rt.rect.width"), "60.0");
    // No Lua global named go was set, so the comparison is true and the expression yields the
    // name.
    EXPECT_EQ(Run("return go == nil and rt.gameObject.name"), "Panel");

    Engine::Object::DestroyImmediate(go);
    struct Case {
        const char* code;
    } cases[] = {{"return rt.sizeDelta"},
                 {"rt.anchoredPosition = CS.Engine.Vector2(1, 1)"},
                 {"click:AddListener(print)"},
                 {"return state.trackCount"}};
    // A read, a write, a call on the event and a read through the animation state must all raise
    // an error with the same phrase. pcall turns each into a value, and comparing the result of
    // find with nil makes it a plain boolean.
    for (const Case& c : cases)
        EXPECT_EQ(Run("local ok, e = pcall(function() " + std::string(c.code) +
                      " end) return not ok and e:find('has been destroyed') ~= nil"),
                  "true")
            << c.code;
    // Unlike the accesses above, tostring does not raise, so a script can still print a reference
    // to a destroyed object.
    EXPECT_EQ(Run("return tostring(rt)"), "Engine.RectTransform (destroyed)");
}

TEST_F(EngineBindings, ATweenChainBuiltInAScriptCompletesOnTheFrameClock) {
    // The two yoyo loops run from 0 to 10 in 0.5 s and back to 0 in another 0.5 s. OnComplete
    // belongs to the whole chain, so done must still be nil after the first loop.
    Run(R"(
        local T = CS.Engine.Tweening
        value, steps, done = 0, 0, nil
        tween = T.Tweens.To(function() return value end, function(v) value = v end, 10.0, 0.5)
            :SetEase(T.Ease.Linear)
            :SetLoops(2, T.LoopType.Yoyo)
            :OnUpdate(function() steps = steps + 1 end)
            :OnComplete(function() done = CS.Engine.Time.time end)
    )");
    world.StepFrames(2, 0.25f);  // 0.5 s: the first round reached its end value
    EXPECT_EQ(Run("return value"), "10.0");
    EXPECT_EQ(Run("return done"), "nil");
    world.StepFrames(2, 0.25f);  // the way back
    EXPECT_EQ(Run("return value"), "0.0");
    EXPECT_EQ(Run("return done ~= nil and tween:IsActive() == false and steps > 0"), "true");

    // A sequence: an interval, a vector tween, a callback; completes once, after 0.3 s.
    Run(R"(
        local T = CS.Engine.Tweening
        pos, order = CS.Engine.Vector3(0, 0, 0), {}
        local move = T.Tweens.To(function() return pos end, function(v) pos = v end, CS.Engine.Vector3(0, 4, 0), 0.2)
            :SetEase(1)
        seq = T.Tweens.NewSequence():AppendInterval(0.1):Append(move)
            :AppendCallback(function() order[#order + 1] = 'cb' end)
        seq:OnComplete(function() order[#order + 1] = 'done' end)
    )");
    EXPECT_EQ(Run("return seq.itemCount"), "2");  // the interval is no item
    // 0.2 s covers the interval of 0.1 s and half of the 0.2 s move, so neither the callback nor
    // the completion may have run.
    world.StepFrames(2, 0.1f);
    EXPECT_EQ(Run("return #order"), "0");
    // Runs on to 0.5 s, past the end at 0.3 s, so a second call of either function would show up
    // in the order.
    world.StepFrames(3, 0.1f);
    EXPECT_EQ(Run("return pos.y .. ' ' .. table.concat(order, ',')"), "4.0 cb,done");
}

TEST_F(EngineBindings, ShortcutTweensOfEngineObjectsRunFromScriptsAndEndWithTheirOwner) {
    auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>("Panel");
    auto* group = go->AddComponent<Engine::CanvasGroup>();
    auto* image = go->AddComponent<Engine::UI::Image>();
    env.Globals().RawSet("group", Engine::Ref<Engine::CanvasGroup>(group));
    env.Globals().RawSet("image", Engine::Ref<Engine::UI::Image>(image));
    env.Globals().RawSet("rt",
                         Engine::Ref<Engine::RectTransform>(static_cast<Engine::RectTransform*>(go->transform())));
    // S and T are local to this chunk, while the tweens and counters are globals that the later
    // checks read.
    Run(R"(
        local S, T = CS.Engine.Tweening.Shortcuts, CS.Engine.Tweening
        fade = S.FadeTo(group, 0.0, 1.0):SetEase(T.Ease.Linear)
        tint = S.FadeTo(image, 0.0, 1.0):SetEase(T.Ease.Linear)   -- the graphic overload
        hop = S.AnchorJumpTo(rt, CS.Engine.Vector2(100, 0), 20.0, 1, 1.0):SetEase(1)
        value = 0
        owned = S.FloatTo(group, function() return value end, function(v) value = v end, 8.0, 1.0):SetEase(1)
        ended = 0
        owned:OnComplete(function() ended = ended + 1 end)
    )");
    // Halfway through one second both alphas are at 0.5 and the value is at 4 of 8. The single
    // jump is at its peak there, so y equals the full jump height of 20.
    world.StepFrames(2, 0.25f);
    EXPECT_EQ(Run("return string.format('%.2f %.2f %.1f %.1f', group.alpha, image.color.a, "
                  "rt.anchoredPosition.y, value)"),
              "0.50 0.50 20.0 4.0");
    EXPECT_EQ(Run("return tostring(hop):find('ShortcutTween') ~= nil and hop:IsPlaying()"), "true");
    Engine::Object::DestroyImmediate(go);
    // 0.75 s more would take each tween past its end. The value staying at 4.0 and ended staying
    // at 0 show that the tweens stopped with their owner and did not complete.
    world.StepFrames(3, 0.25f);
    EXPECT_EQ(
        Run("return tostring(fade:IsActive() or owned:IsActive() or hop:IsActive()) .. ' ' .. ended .. ' ' .. value"),
        "false 0 4.0");
    // S was local to the earlier chunk and is nil here, hence the full path. A nil target gives
    // nil back and does not raise; the log may hold one error for the whole test.
    EXPECT_EQ(Run("return S == nil and CS.Engine.Tweening.Shortcuts.MoveTo(nil, CS.Engine.Vector3(0, 0, 0), 1.0)"),
              "nil");
    EXPECT_EQ(world.Capture().Count(Engine::LogLevel::Error), 1u);
}

TEST_F(EngineBindings, AFailingScriptSetterIsLoggedOnceAndLeavesTheOtherTweensRunning) {
    // The first setter raises on its first call and is not called again, so calls stays at 1 over
    // four frames, yet that tween's OnComplete still runs. The second tween reaches exactly 1.0
    // even with SetEase(999).
    Run(R"(
        local T = CS.Engine.Tweening
        calls, good, ended = 0, 0, false
        T.Tweens.To(function() return 0 end, function(v) calls = calls + 1 error('bad setter') end, 1.0, 0.2)
            :OnComplete(function() ended = true end)
        T.Tweens.To(function() return good end, function(v) good = v end, 1.0, 0.2):SetEase(999)
    )");
    world.StepFrames(4, 0.1f);
    EXPECT_EQ(Run("return calls .. ' ' .. good .. ' ' .. tostring(ended)"), "1 1.0 true");
    // One error over all four frames: the failure is not logged again on later frames, and the
    // second tween logs none.
    EXPECT_EQ(world.Capture().Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(world.Capture().Contains("bad setter"));
}

TEST_F(EngineBindings, SkeletonCompletionsReachAScriptWithTheirTrackEntry) {
    auto data = Engine::SkeletonData::ReadJson(R"({"animations":[{"name":"idle","duration":0.5}]})", "test");
    ASSERT_TRUE(data);
    auto* go = Engine::GameObject::Create("Hero");
    auto* skeleton = go->AddComponent<Engine::SkeletonAnimation>();
    skeleton->SetSkeletonData(data);
    env.Globals().RawSet("skeleton", Engine::Ref<Engine::SkeletonAnimation>(skeleton));
    // The second handler raises on each completion, which must not keep the first from seeing all
    // three. kept and entry are globals, so they can be compared after the tracks are cleared.
    Run(R"(
        seen = {}
        skeleton:Initialize(true)
        local state = skeleton.AnimationState
        state:AddComplete(function(e) seen[#seen + 1] = e:AnimationName() .. e.trackIndex kept = e end)
        state:AddComplete(function() error('handler fails') end)
        entry = state:SetAnimation(0, 'idle', true)
        entry.timeScale = 2
    )");
    world.StepFrames(8, 0.1f);  // 1.6 s of track time at double speed: three passes of 0.5 s
    EXPECT_EQ(Run("return table.concat(seen, ',')"), "idle0,idle0,idle0");
    EXPECT_TRUE(world.Capture().Contains("handler fails"));
    Run("skeleton.AnimationState:ClearTracks()");
    // The entry a handler receives and the one SetAnimation returned are the same Lua value, not
    // two wrappers of one object, and it still answers after its track is gone.
    EXPECT_EQ(Run("return kept:AnimationName() .. ' ' .. tostring(rawequal(kept, entry))"), "idle true");
    // An unknown animation name gives nil, so a script has to check the result before it uses the
    // entry.
    EXPECT_EQ(Run("return skeleton.AnimationState:SetAnimation(0, 'missing', false)"), "nil");
}

// The UI skeleton is a graphic with the world skeleton's player members; events reach scripts as
// copies with their key's values; a bone follower is a component bound to its skeleton.
TEST_F(EngineBindings, AUiSkeletonItsEventsAndABoneFollowerFromAScript) {
    // The event declares 1, 0.5 and "s" as its values, and the key at 0.25 s replaces only the
    // integer, with 4. The script must therefore see 4 together with the declared 0.5 and "s".
    auto data =
        Engine::SkeletonData::ReadJson(R"({"bones": [{"name": "root"}, {"name": "tip", "parent": "root", "x": 5}],
        "events": [{"name": "hit", "int": 1, "float": 0.5, "string": "s"}],
        "animations": [{"name": "idle", "duration": 1, "events": [{"time": 0.25, "name": "hit", "int": 4}]}]})",
                                       "test");
    ASSERT_TRUE(data);
    auto* canvas = Engine::GameObject::CreateWith<Engine::RectTransform>("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>("Hero", canvas->transform());
    auto* skeleton = go->AddComponent<Engine::SkeletonGraphic>();
    skeleton->SetSkeletonData(data);
    auto* node = Engine::GameObject::CreateWith<Engine::RectTransform>("Node", go->transform());
    auto* follower = node->AddComponent<Engine::BoneFollowerGraphic>();
    env.Globals().RawSet("hero", Engine::Ref<Engine::GameObject>(go));
    env.Globals().RawSet("node", Engine::Ref<Engine::GameObject>(node));
    // Index 1 is the component added after the RectTransform. The starting animation and loop are
    // set before Initialize, since that is what starts 'idle' here; no SetAnimation call follows.
    Run(R"(
        seen = {}
        skeleton = hero:GetComponentAt(1)
        skeleton.startingAnimation, skeleton.startingLoop = 'idle', true
        skeleton:Initialize(true)
        skeleton.timeScale = 0.5
        local state = skeleton.AnimationState
        id = state:AddEvent(function(entry, e)
            seen[#seen + 1] = e.name .. e.intValue .. e.floatValue .. e.stringValue .. '@' .. e.time
            kept = e
        end)
        follower = node:GetComponentAt(1)
        follower.skeletonGraphic = skeleton
        follower.followBoneRotation = false
        ok = follower:SetBone('tip')
    )");
    world.StepFrames(2, 0.5f);  // half speed: 0.5 s of the animation
    // Read the text as hit, 4, 0.5, s, @ and 0.25; the 40.5 in it is two values side by side. The
    // key was passed once, so there is a single entry.
    EXPECT_EQ(Run("return table.concat(seen, ',') .. ' ' .. kept.name .. ' ' .. tostring(ok)"),
              "hit40.5s@0.25 hit true");
    EXPECT_EQ(Run("return skeleton.AnimationName .. ' ' .. skeleton.gameObject.name .. ' ' .. "
                  "tostring(skeleton.raycastTarget) .. ' ' .. tostring(skeleton.skeletonData.defaultMix)"),
              "idle Hero true 0.0");
    EXPECT_EQ(follower->boneName, "tip");
    // The bone lies 5 along x from the root, and the node is a child of the skeleton's object, so
    // its local x must be 5 as well.
    EXPECT_NEAR(node->transform()->localPosition().x, 5, 1e-3);
    Run("skeleton.AnimationState:RemoveEvent(id) skeleton:Initialize(false) skeleton:ClearState() "
        "skeleton.skeletonDataAsset = '' follower:Follow()");
    // Asked on the C++ side, so the removal by the id that AddEvent returned is checked in the
    // list itself.
    EXPECT_EQ(skeleton->animationState().eventHandlerCount(), 0);
    EXPECT_EQ(Run("return tostring(skeleton.AnimationState:GetCurrent(0)) .. ' ' .. follower.boneName"), "nil tip");
}

TEST_F(EngineBindings, ASequenceCannotBeNestedInsideItself) {
    // Directly or through a sequence it holds: such a loop would never run nor end.
    Run(R"(
        local T = CS.Engine.Tweening
        outer, inner, done = T.Tweens.NewSequence(), T.Tweens.NewSequence(), false
        outer:AppendInterval(0.1):Append(inner):OnComplete(function() done = true end)
        inner:AppendInterval(0.1)
        inner:Append(outer)
        inner:Join(outer)
        outer:Append(outer)
    )");
    // inner refused outer twice, and its interval does not count as an item, so it has 0. outer
    // holds only inner. The refused calls must not mark outer as nested either, or it would no
    // longer run by itself.
    EXPECT_EQ(Run("return inner.itemCount .. ' ' .. outer.itemCount .. ' ' .. tostring(outer:IsInSequence())"),
              "0 1 false");
    // One error for each refused call: Append and Join of outer into inner, and Append of outer to
    // itself.
    EXPECT_EQ(world.Capture().Count(Engine::LogLevel::Error), 3u);
    // outer takes 0.2 s, its own interval and then that of inner, so three frames of 0.1 s go past
    // its end.
    world.StepFrames(3, 0.1f);
    EXPECT_EQ(Run("return tostring(done) .. ' ' .. tostring(inner:IsActive())"), "true false");
}

TEST_F(EngineBindings, AListenerAddedWhileItsListRunsWaitsForTheNextRun) {
    // A handler that re-arms itself (removes and adds itself again) runs once per click or per
    // completion, not over and over inside the same one.
    auto data = Engine::SkeletonData::ReadJson(R"({"animations":[{"name":"idle","duration":1}]})", "test");
    ASSERT_TRUE(data);
    auto* go = Engine::GameObject::Create("Panel");
    auto* button = go->AddComponent<Engine::UI::Button>();
    auto* skeleton = go->AddComponent<Engine::SkeletonAnimation>();
    skeleton->SetSkeletonData(data);
    env.Globals().RawSet("button", Engine::Ref<Engine::UI::Button>(button));
    env.Globals().RawSet("skeleton", Engine::Ref<Engine::SkeletonAnimation>(skeleton));
    // The listener is removed by its function value and the handler by its id. id is therefore
    // declared before again, which reads it and stores the new one on each run. The limit of 50
    // turns an endless loop into an error that the test can report.
    Run(R"(
        clicks, completions = 0, 0
        function rearm()
            clicks = clicks + 1
            if clicks > 50 then error('runaway') end
            button.onClick:RemoveListener(rearm)
            button.onClick:AddListener(rearm)
        end
        button.onClick:AddListener(rearm)
        skeleton:Initialize(true)
        local state = skeleton.AnimationState
        local id
        local function again()
            completions = completions + 1
            if completions > 50 then error('runaway') end
            state:RemoveComplete(id)
            id = state:AddComplete(again)
        end
        id = state:AddComplete(again)
        state:SetAnimation(0, 'idle', false)
    )");
    button->Press();
    button->Press();
    // 1.5 s goes past the end of the one-second animation, which does not loop and so completes
    // once. The handler added during that completion must not be called for it.
    world.StepFrames(2, 0.75f);
    EXPECT_EQ(Run("return clicks .. ' ' .. completions"), "2 1");
    // Each run removes one listener and adds one, so the list neither grows nor empties.
    EXPECT_EQ(button->onClick.listenerCount(), 1);
}

}  // namespace
