/*
 * Checks that animation components bound to a form run their hooks in binding order, that a play
 * during loading is put off, and that a close held by a UIWaitCloseAnim ends on time. The fixtures
 * put an AnimForm and its animation components on one game object, and TracingAnim logs its hooks
 * to g_trace. Time moves only through world.StepFrames, so each wait is a number of frames times
 * their length.
 */
#include "engine/core/GameObject.h"
#include "src/ui/QuarnUIManager.h"
#include "src/ui/UIFormBase.h"
#include "src/ui/UISlots.h"
#include "src/widgets/UIAnimBase.h"
#include "src/widgets/UIWaitCloseAnim.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestWorld.h"

namespace {

// Shared by every TracingAnim, so the fixture's constructor clears it before each test.
std::vector<std::string> g_trace;

// Fires the animation events from its hooks, as the script-bound form does.
class AnimForm : public Quarn::UIFormBase {
public:
    void OnOpen(std::any) override {
        if (OpenAnimEvent) OpenAnimEvent();
    }
    void OnClose() override {
        if (CloseAnimEvent) CloseAnimEvent();
    }
};

class TracingAnim : public Quarn::UIAnimBase {
public:
    std::string tag;
    void OnInit() override { g_trace.push_back(tag + ":init"); }
    void OnOpen() override { g_trace.push_back(tag + ":open"); }
    void OnClose() override { g_trace.push_back(tag + ":close"); }
    void Play() {
        if (!WaitForLoading()) OnOpen();
    }
};

struct UIAnimBaseTest : ::testing::Test {
    // Declared first so that the world exists before the initialisers below create objects.
    TestWorld world;
    Engine::GameObject* go = Engine::GameObject::Create("Form");
    AnimForm* form = go->AddComponent<AnimForm>();

    UIAnimBaseTest() { g_trace.clear(); }
    // A manager set by a test would otherwise stay in the static UserInterface, with its
    // LoadingActive flag, for the next test.
    ~UIAnimBaseTest() override { Quarn::UserInterface = {}; }

    TracingAnim* Anim(const std::string& tag, bool closeAnim = false) {
        auto* a = go->AddComponent<TracingAnim>();
        a->tag = tag;
        a->hasCloseAnim = closeAnim;
        return a;
    }
};

TEST_F(UIAnimBaseTest, BoundHooksRunInBindingOrderAndADestroyedComponentDropsOut) {
    auto* a = Anim("a", true);
    auto* b = Anim("b");
    a->Init(form);
    b->Init(form);
    a->Init(form);  // bound twice: runs twice and counts twice
    // Each binding of a adds one because its hasCloseAnim is set; b adds nothing.
    EXPECT_EQ(form->hasCloseAnim, 2);
    form->InitAnimEvent();
    form->OpenAnimEvent();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"a:init", "b:init", "a:init", "a:open", "b:open", "a:open"}));

    g_trace.clear();
    Engine::Object::DestroyImmediate(a);
    form->CloseAnimEvent();
    // Both bindings of a are gone. The close hook of b runs although its hasCloseAnim is false, so
    // the flag affects the count and not the call.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"b:close"}));
}

TEST_F(UIAnimBaseTest, APlayDuringLoadingWaitsForTheFirstFrameWithoutIt) {
    Quarn::UserInterface.UI = std::make_shared<Quarn::QuarnUIManager>();
    Quarn::UserInterface.UI->LoadingActive = true;
    auto* a = Anim("a");
    a->Play();
    EXPECT_EQ(a->waitLoadingState, 1);
    world.StepFrames(3);
    EXPECT_TRUE(g_trace.empty());
    Quarn::UserInterface.UI->LoadingActive = false;
    world.StepFrames(3);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"a:open"}));  // once, through RePlay
    EXPECT_EQ(a->waitLoadingState, 0);
}

struct WaitCloseTest : UIAnimBaseTest {
    Quarn::UIWaitCloseAnim* wait = nullptr;
    void Bind(float waitTime) {
        wait = go->AddComponent<Quarn::UIWaitCloseAnim>();
        wait->hasCloseAnim = true;
        wait->waitTime = waitTime;
        wait->Init(form);
        // Set by hand because no manager opens the form here.
        form->IsActive = true;
    }
};

TEST_F(WaitCloseTest, AHeldCloseEndsAfterWaitTime) {
    struct Case {
        float waitTime;
        int type;
        // With 0.5 s, four frames reach 0.4 s and the form is still held; two more reach 0.6 s and
        // the close has ended. With a wait of zero the form is still there right after ToClose and
        // gone within two frames.
        int framesBefore;  // frames of 0.1 s at which the form is still held
    } cases[] = {
        {0.5f, 2, 4}, {0.5f, 1, 4}, {0.0f, 2, 0}, {-3.0f, 2, 0},  // reads 0
    };
    for (const Case& c : cases) {
        go = Engine::GameObject::Create("Form");
        form = go->AddComponent<AnimForm>();
        Bind(c.waitTime);
        // Type 2 destroys the object, which would leave go dangling; the Ref turns null instead,
        // so it is tested before go is used.
        Engine::Ref<Engine::GameObject> ref(go);
        form->ToClose(c.type);
        EXPECT_EQ(form->pendingCloseType(), c.type);
        world.StepFrames(c.framesBefore, 0.1f);
        EXPECT_TRUE(ref && go->activeSelf()) << c.waitTime;
        world.StepFrames(2, 0.1f);
        if (c.type == 2) {
            EXPECT_TRUE(ref.IsNull()) << c.waitTime;
        } else {
            ASSERT_FALSE(ref.IsNull());
            EXPECT_FALSE(go->activeSelf());
            EXPECT_FALSE(form->IsActive);
            EXPECT_EQ(form->pendingCloseType(), 0);
        }
    }
}

TEST_F(WaitCloseTest, AReopenWithinWaitTimeIsStillHiddenByTheEarlierClose) {
    Bind(1.0f);
    form->ToClose(1);
    world.StepFrames(5, 0.1f);
    // Opened again before the close's timer ends.
    form->IsActive = true;
    form->Open({}, false);
    // Five and seven frames make 1.2 s, past the 1.0 s wait: Open does not cancel the running
    // timer.
    world.StepFrames(7, 0.1f);
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(WaitCloseTest, ATimerEndingAfterItsComponentIsGoneDoesNothing) {
    Bind(0.5f);
    form->ToClose(2);
    Engine::Object::DestroyImmediate(wait);
    // One second is twice the wait, so the timer has run out, yet the close stays pending because
    // the component that would end it is gone.
    world.StepFrames(10, 0.1f);
    EXPECT_EQ(form->pendingCloseType(), 2);  // still held
    EXPECT_TRUE(go->activeSelf());
}

}  // namespace
