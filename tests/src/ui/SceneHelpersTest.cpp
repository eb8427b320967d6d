// The scene helpers scripts call: render sorting of a tree, the 2D camera's tweens, the hit
// tests, the time-scale and colour tweens, layers and sprites, and the click effect.

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/script/LuaEnv.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Camera.h"
#include "engine/ui/LayerMask.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/SortingLayer.h"
#include "engine/ui/SpriteRenderer.h"
#include "src/script/ScriptBindings.h"
#include "src/ui/ClickEffectClaim.h"
#include "src/ui/UIEffectManager.h"
#include "tests/support/LuaRun.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using Engine::GameObject;
using Engine::SpriteRenderer;

namespace {

// Fixture shared by the tests below: a fresh world and script environment for each test, plus the
// one sorting layer they assign by name. Layers and tweens are static state outside the fixture,
// so the destructor has to clear them or they would carry over into the next test.
struct SceneHelpers : ::testing::Test {
    TestWorld world;
    // Declared after world, so it is destroyed first: the script state goes while the world its
    // globals refer to still stands.
    Engine::LuaEnv env{&Quarn::HostScriptRegistry()};
    SceneHelpers() { Engine::SortingLayer::Define("Character"); }
    ~SceneHelpers() override {
        // The destructor body runs before the members are destroyed, so tweens that hold script
        // callbacks end while env still exists.
        Engine::Tweening::Tweens::KillAll();
        Engine::SortingLayer::Reset();
    }
    // Runs code in the one environment of the test, so globals such as sorter, c2d or h set by one
    // call are there for the next. Results come back as text: a float reads "2.0", an integer
    // "10", a missing value "nil".
    std::string Run(const std::string& code) { return LuaRun(env, code); }

    // The renderer has to be the first component added to the object, because the script's
    // orders() reads it with GetComponentAt(1).
    static SpriteRenderer* Sprite(GameObject* go, int order) {
        auto* r = go->AddComponent<SpriteRenderer>();
        r->SetSortingOrder(order);
        return r;
    }
};

// A renderer's final order is baseOrder plus the own orders on the path below the root, the root's
// own being left out. With base 10: Root 10, A 10 + 2 = 12, B 12 + 1 = 13 since N has nothing to
// add, C 10 + 5 = 15. The letter after each number is the first of the layer's name, D for Default
// and C for Character.
TEST_F(SceneHelpers, RenderSortingAddsEachOwnOrderOnceHoweverOftenItRefreshes) {
    // Root (own 3, ignored) -> A (own 2) -> N (no renderer) -> B (own 1); A's sibling C (own 5,
    // inactive) with a particle system under it.
    auto* root = GameObject::Create("Root");
    Sprite(root, 3);
    auto* a = GameObject::Create("A", root->transform());
    Sprite(a, 2);
    auto* n = GameObject::Create("N", a->transform());
    auto* b = GameObject::Create("B", n->transform());
    Sprite(b, 1);
    auto* c = GameObject::Create("C", root->transform());
    Sprite(c, 5);
    auto* fx = GameObject::Create("Fx", c->transform())->AddComponent<Engine::ParticleSystem>();
    // Deactivated before the sorter is made, so the results for C and Fx show that the walk
    // includes inactive objects.
    c->SetActive(false);
    env.Globals().RawSet("root", Engine::Ref<GameObject>(root));
    env.Globals().RawSet("n", Engine::Ref<GameObject>(n));
    Run(R"(
        sorter = CS.Quarn.Extension.RenderSortingOrder(root)
        function orders()
            local out = {}
            for _, path in ipairs({ '', 'A', 'A/N/B', 'C' }) do
                local t = path == '' and root.transform or root.transform:Find(path)
                local r = t.gameObject:GetComponentAt(1)
                out[#out + 1] = r.sortingOrder .. r.sortingLayerName:sub(1, 1)
            end
            return table.concat(out, ' ')
        end
    )");
    EXPECT_EQ(Run("sorter.baseOrder = 10 sorter.sortingLayerName = 'Character' sorter:RefreshAllOrder() "
                  "return orders()"),
              "10D 12C 13C 15C");
    // Own orders must be kept apart from the written ones: taking A's written 12 for its own would
    // give 10 + 12 = 22 here.
    EXPECT_EQ(Run("sorter:RefreshAllOrder() return orders()"), "10D 12C 13C 15C") << "a second refresh drifts";
    // orderDelta is added once for the whole tree, not once per level, so each order rises by
    // exactly 5.
    EXPECT_EQ(Run("sorter.orderDelta = 5 sorter.sortingLayerName = '' sorter:RefreshAllOrder() return orders()"),
              "15D 17C 18C 20C");
    // N has no renderer, hence false, yet the sorter's own layer name changes all the same.
    EXPECT_EQ(Run("return tostring(sorter:SetSelfSortingLayerName(n, 'Default')) .. ' ' .. sorter.sortingLayerName"),
              "false Default");
    // Only A's letter changes; B below it stays on Character and no order moves. If the call
    // returned false, the "and" would hand back "false" instead of the orders.
    EXPECT_EQ(Run("return sorter:SetSelfSortingLayerName(root.transform:Find('A').gameObject, 'Default') and "
                  "orders()"),
              "15D 17D 18C 20C");
    Run("sorter:SetPSSpeed(0.5)");
    EXPECT_EQ(fx->simulationSpeed, 0.5f) << "inactive systems too";

    // A root gone leaves nothing to sort: logged, no script error.
    Engine::Object::DestroyImmediate(root);
    EXPECT_EQ(Run("sorter:RefreshAllOrder() sorter:SetPSSpeed(1) return 'ok'"), "ok");
    EXPECT_TRUE(world.Capture().Contains("RenderSortingOrder: the root object is gone"));
}

TEST_F(SceneHelpers, HitTestsFromScripts) {
    Run("D = CS.Quarn.Extension.DetectionHelper V3 = CS.Engine.Vector3 V2 = CS.Engine.Vector2 d = D()");
    // The sector rows pass origin, disc centre, facing angle, sector radius, opening angle and
    // disc radius. In the first, a disc of radius 1 at 5.5 reaches in to 4.5, inside the radius of
    // 5. In the fourth, the centre is about 5.52 away, more than 5 + 0.1.
    struct Case {
        const char* code;
        const char* expected;
    } cases[] = {
        // A sector of 90 degrees and radius 5 facing +x from the origin.
        {"d:SectorCollision(V3(0, 0, 0), V3(5.5, 0, 0), 0, 5, 90, 1)", "true"},
        {"d:SectorCollision(V3(0, 0, 0), V3(0, 5.5, 0), 0, 5, 90, 1)", "false"},
        {"d:SectorCollision(V3(0, 0, 0), V3(0, 5.5, 0), 90, 5, 90, 1)", "true"},      // facing +y
        {"d:SectorCollision(V3(0, 0, 0), V3(3.9, 3.9, 0), 0, 5, 90, 0.1)", "false"},  // beyond the arc's end
        // The disc's bounding square: a corner hit though the corner is 1.27 away.
        {"d:RectCollision(V3(0, 0, 0), V3(1.9, 1.9, 0), 2, 2, 1)", "true"},
        {"d:RectCollision(V3(0, 0, 0), V3(2.1, 0, 0), 2, 2, 1)", "false"},
        {"d:IsPointInsideCircle(3, 4, V3(0, 0, 0), 5)", "true"},
        {"d:IsPointInsideCircle(3, 4.01, V3(0, 0, 0), 5)", "false"},
        {"D.SegmentPointSqrDistance(V2(0, 0), V2(2, 0), V2(-1, 1))", "2.0"},  // clamped to the start
        {"D.SegmentPointSqrDistance(V2(0, 0), V2(2, 0), V2(4, 0))", "4.0"},   // and to the end
        {"D.IsSectorDiskIntersect(V2(0, 0), V2(1, 0), 0.5, 5, V2(7, 0), 1)", "false"},
        {"local p = d:RotateRound(V3(1, 0, 0), V3(0, 0, 0), V3(0, 0, 1), 90) "
         "return string.format('%.3f %.3f %.3f', p.x, p.y, p.z)",
         "0.000 1.000 0.000"},
        {"local p = d:RotateRound(V3(3, 1, 0), V3(2, 1, 0), V3(0, 0, 0), 90) return p.x", "3.0"},  // no axis
    };
    for (const auto& c : cases) {
        std::string code = c.code;
        // A row that starts with "local" is a whole chunk with its own return; the others are bare
        // expressions and need one put in front.
        EXPECT_EQ(Run(code.rfind("local", 0) == 0 ? code : "return " + code), c.expected) << c.code;
    }
}

TEST_F(SceneHelpers, TheCameraTweensOneOfEachKindAndEndsThemWithTheCamera) {
    auto* cam = GameObject::Create("BattleCamera")->AddComponent<Engine::Camera>();
    // The size that TweenToScale divides: a scale of 2 ends at 5 / 2 = 2.5.
    cam->orthographicSize = 5;
    env.Globals().RawSet("cam", Engine::Ref<Engine::Camera>(cam));
    Run(R"(
        c2d = CS.Quarn.Extension.Camera2D()
        c2d:SetCamera(cam)
        first_done = false
        first = c2d:SetSize(8, 1):OnComplete(function() first_done = true end)
        c2d:TweenToScale(2, 1)   -- to 5 / 2; kills the first
    )");
    // Two half-second steps cover the full second of the tween. Had the first one survived, it
    // would be pulling the size towards 8.
    world.StepFrames(2, 0.5f);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 2.5f);
    EXPECT_EQ(Run("return tostring(first_done) .. ' ' .. tostring(first:IsActive())"), "false false")
        << "the first was killed without completing";
    EXPECT_EQ(Run("c2d:TweenToScale(0, 1) return 'ok'"), "ok");
    EXPECT_TRUE(world.Capture().Contains("Camera2D.TweenToScale: a scale of 0 is refused"));

    Run("pos = c2d:SetPosition(CS.Engine.Vector3(4, 0, -10), 1) c2d:Shake(0.5, CS.Engine.Vector3(1, 1, 0), 10, 90, "
        "false, true)");
    // Stops halfway through the one-second move, so RemoveCamera has a running tween to kill.
    world.Step(0.5f);
    Run("c2d:RemoveCamera()");
    const Engine::Vector3 at = cam->transform()->position();
    // Runs 1.5 seconds, past the end of both durations, so a surviving tween would have shown
    // itself by moving the camera.
    world.StepFrames(3, 0.5f);
    EXPECT_EQ(cam->transform()->position(), at) << "RemoveCamera killed the move and the shake";
    EXPECT_EQ(Run("return pos:IsActive()"), "false");

    // The camera destroyed mid-run: the tweens end, nothing raises.
    Run("c2d:SetSize(1, 1) c2d:SetPosition(CS.Engine.Vector3(0, 0, 0), 1)");
    world.Step(0.25f);
    Engine::Object::DestroyImmediate(cam->gameObject());
    world.StepFrames(4, 0.25f);
    EXPECT_EQ(Engine::Tweening::Tweens::TotalActive(), 0);
    // With the camera gone the call returns nil rather than a tween, so a script that chains
    // OnComplete on the result has to check it first.
    EXPECT_EQ(Run("return c2d:SetSize(2, 1)"), "nil");
    EXPECT_TRUE(world.Capture().Contains("Camera2D.SetSize: no camera is set"));
}

TEST_F(SceneHelpers, TimeScaleAndColourTweens) {
    auto* sprite = GameObject::Create("Hero")->AddComponent<SpriteRenderer>();
    env.Globals().RawSet("sprite", Engine::Ref<SpriteRenderer>(sprite));
    Run("local H = CS.Quarn.Extension.TweenHelper H.DoTimeScale(0, 1) H.DoColor(sprite, CS.Engine.Color(0, 0, 0, 1), "
        "1)");
    world.StepFrames(2, 0.5f);  // real time: the slowing does not stretch it
    EXPECT_EQ(Engine::Time::timeScale(), 0);
    EXPECT_EQ(Engine::Tweening::Tweens::TotalActive(), 1) << "the colour tween runs on scaled time, now stopped";
    // The colour has not reached black: its clock slowed along with the time scale and stopped
    // before the full second had passed.
    EXPECT_GT(sprite->color.r, 0);
    // Scaled time has to run again before the colour tween can finish.
    Engine::Time::SetTimeScale(1);
    world.StepFrames(2, 0.5f);
    EXPECT_EQ(sprite->color, Engine::Color(0, 0, 0, 1));
}

TEST_F(SceneHelpers, LayersAndSprites) {
    auto* root = GameObject::Create("Root");
    auto* child = GameObject::Create("Child", root->transform());
    GameObject::Create("Grandchild", child->transform());
    env.Globals().RawSet("root", Engine::Ref<GameObject>(root));
    Run("h = CS.Quarn.Extension.GameObjectHelper() h:ChangeLayer(root.transform, 'NoSuchLayer')");
    EXPECT_TRUE(world.Capture().Contains("Layer中不存在,请手动添加LayerName NoSuchLayer"));
    EXPECT_EQ(child->layer(), 0);
    Run("h:ChangeLayer(root.transform, 'UI')");
    // The grandchild is checked because it shows the change goes down the whole tree, not just to
    // direct children.
    EXPECT_EQ(child->transform()->GetChild(0)->gameObject()->layer(), Engine::LayerMask::kUI);
    EXPECT_EQ(root->layer(), Engine::LayerMask::kUI);

    // The match keeps only the leading class name of the component's text. The arguments after the
    // name are position, rotation and scale.
    EXPECT_EQ(Run("local V3 = CS.Engine.Vector3 "
                  "local go = h:CreateSprite('Coin', V3(1, 2, 3), V3(0, 0, 90), V3(2, 2, 2)) "
                  "return go.name .. ' ' .. go.transform.localPosition.y .. ' ' .. go.transform.localScale.x .. ' ' .. "
                  "tostring(go:GetComponentAt(1)):match('^[%w.]+')"),
              "Coin 2.0 2.0 Engine.SpriteRenderer");
}

TEST_F(SceneHelpers, TheClickEffectRestartsAtTheClickAndStaysUnderItsParent) {
    auto effects = std::make_shared<Quarn::UIEffectManager>();
    env.Globals().RawSet("effects", effects);
    EXPECT_EQ(
        Run("effects:PlayUIClickEffect(CS.Engine.Vector3(1, 1, 0)) return effects:GetEffectFromPool('ui_dianji')"),
        "nil")
        << "no parent: nothing to play";

    auto* parent = GameObject::Create("Effects");
    // Comes first among the children, so a lookup by prefix instead of the whole name would pick
    // this one.
    GameObject::Create("ui_dianji_old", parent->transform());
    auto* click = GameObject::Create("ui_dianji", parent->transform());
    auto* ps = click->AddComponent<Engine::ParticleSystem>();
    GameObject::Create("ui_dianji", parent->transform());  // a second of the name is never taken
    effects->effectParent = Engine::Ref<Engine::Transform>(parent->transform());
    // Counted beforehand so that the checks measure only the plays asked for here, whatever adding
    // the component did.
    const int played = ps->playCount();
    Run("effects:PlayUIClickEffect(CS.Engine.Vector3(3, 4, 0))");
    EXPECT_EQ(ps->playCount(), played + 1) << "one restart";
    EXPECT_EQ(click->transform()->position(), Engine::Vector3(3, 4, 0));
    EXPECT_TRUE(click->activeSelf());
    EXPECT_EQ(click->transform()->parent(), parent->transform());
    EXPECT_EQ(Run("return effects:GetEffectFromPool(CS.Quarn.UIEffectManager.ClickEffectName):GetInstanceID()"),
              std::to_string(click->GetInstanceID()));

    // Another component that claimed the object first keeps it: the manager leaves it alone.
    auto* widget = GameObject::Create("ClickWidget");
    // The earlier play left the manager using the object, so it is released before the widget
    // claims it. The assert stops the test if the claim fails, as the next checks would then mean
    // nothing.
    Quarn::ClickEffectClaim::Release(*click, *parent->transform());
    ASSERT_TRUE(Quarn::ClickEffectClaim::Claim(*click, *widget));
    Run("effects:PlayUIClickEffect(CS.Engine.Vector3(7, 7, 0))");
    // Still where the first click put it, and the play count is unchanged: a refused play neither
    // moves nor restarts the effect.
    EXPECT_EQ(click->transform()->position(), Engine::Vector3(3, 4, 0));
    EXPECT_EQ(ps->playCount(), played + 1);
    Engine::Object::DestroyImmediate(widget);  // its claim ends with it
    Run("effects:PlayUIClickEffect(CS.Engine.Vector3(7, 7, 0))");
    EXPECT_EQ(click->transform()->position(), Engine::Vector3(7, 7, 0));
    // Destroys the object the manager has been using, so the next lookup must search the parent
    // again instead of returning a dead reference.
    Engine::Object::DestroyImmediate(click);
    EXPECT_EQ(Run("effects:PlayUIClickEffect(CS.Engine.Vector3(0, 0, 0)) "
                  "return effects:GetEffectFromPool('ui_dianji') ~= nil"),
              "true")
        << "the next of the name is found once the first is gone";
}

}  // namespace
