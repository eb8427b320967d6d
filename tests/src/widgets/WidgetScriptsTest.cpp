// The widgets as scripts reach them: each class by its own name with its bases' members, and
// the script callbacks they run, guarded.
#include "engine/script/LuaEnv.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerEventData.h"
#include "src/script/ScriptBindings.h"
#include "src/widgets/ButtonScaleEffect.h"
#include "src/widgets/Rotate.h"
#include "src/widgets/UIAlphaAnim.h"
#include "src/widgets/UIAlphaAnim2.h"
#include "src/widgets/UIBlurAnim.h"
#include "src/widgets/UIButton.h"
#include "src/widgets/UIClickEffect.h"
#include "src/widgets/UIItemAnim.h"
#include "src/widgets/UIJump.h"
#include "src/widgets/UILoadingAnim.h"
#include "src/widgets/UILoopAnim.h"
#include "src/widgets/UIMainPanelAnim.h"
#include "src/widgets/UIMoveAnim.h"
#include "src/widgets/UIMoveAnim2.h"
#include "src/widgets/UIRotate.h"
#include "src/widgets/UISizeAnim.h"
#include "src/widgets/UISizeAnim2.h"
#include "src/widgets/UIZCAnim.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/src/widgets/WidgetWorld.h"
#include "tests/support/LuaRun.h"

namespace {

// The world the scripts of these tests run in. The Lua environment is made after the WidgetWorld
// base, and the destructor drops it first, so whatever Lua still holds is let go while the engine
// world exists.
struct ScriptWorld : WidgetWorld {
    std::unique_ptr<Engine::LuaEnv> env = std::make_unique<Engine::LuaEnv>(&Quarn::HostScriptRegistry());
    ~ScriptWorld() { env.reset(); }

    // Runs a chunk and gives back what it returned as text, so the tests compare numbers and
    // booleans as strings.
    std::string Run(const std::string& code) { return LuaRun(*env, code); }
    template <class T>
    T* Give(const std::string& name) {
        // The name serves both as the object's name and as the Lua global, so it has to be a valid
        // Lua identifier for a chunk to write `Good:PlayMoveAnim()`. Unlike Bound, this never
        // calls Init, so the widget isn't tied to the form.
        auto* c = Ui(name)->AddComponent<T>();
        env->Globals().RawSet(name, Engine::Ref<Engine::Object>(c));
        return c;
    }
    bool Logged(const std::string& fragment) { return world.Capture().Contains(fragment); }
};

// Handed over as a plain engine object, each reaches the script as its own class; the form
// animations carry UIAnimBase's members, every one the component's.
TEST(WidgetScripts, EachClassReachesScriptsByItsOwnNameWithItsBases) {
    struct Case {
        const char* cls;
        std::function<Engine::Component*(Engine::GameObject*)> add;
        // The expected text is hasCloseAnim followed directly by waitLoadingState: "false0" means
        // the step took the state from 1 to 0, "false1" that it left it alone. Null skips the
        // check for classes without these members.
        const char* baseMembers;  // after waitLoadingState = 1 and a step: the pulses never wait
    };
// The literals join, so WIDGET(UIJump, nullptr) yields the name "Quarn.UIJump". The lambda
// captures nothing and returns the base pointer, which lets one table hold a maker for every
// class.
#define WIDGET(T, members)                                                                                      \
    Case {                                                                                                      \
        "Quarn." #T, [](Engine::GameObject* go) -> Engine::Component* { return go->AddComponent<Quarn::T>(); }, \
            members                                                                                             \
    }
    const std::vector<Case> cases = {
        WIDGET(UIAlphaAnim, "false0"),
        WIDGET(UIBlurAnim, "false0"),
        WIDGET(UIMoveAnim, "false0"),
        WIDGET(UISizeAnim, "false0"),
        WIDGET(UIAlphaAnim2, "false1"),
        WIDGET(UISizeAnim2, "false1"),
        WIDGET(UILoopAnim, "false0"),
        WIDGET(UIItemAnim, "false0"),
        WIDGET(UIMoveAnim2, "false0"),
        WIDGET(UILoadingAnim, "false0"),
        WIDGET(UIMainPanelAnim, "false0"),
        WIDGET(UIZCAnim, "false0"),
        WIDGET(UILoopValue, nullptr),
        WIDGET(UIJump, nullptr),
        WIDGET(Rotate, nullptr),
        WIDGET(UIRotate, nullptr),
        WIDGET(ButtonScaleEffect, nullptr),
        WIDGET(UIClickEffect, nullptr),
        WIDGET(UIButton, nullptr),
    };
#undef WIDGET
    // All cases share one world, and the global `c` is overwritten in each round, so both chunks
    // see the widget just added.
    ScriptWorld w;
    for (const Case& c : cases) {
        Engine::Component* comp = c.add(w.Ui("Widget"));
        w.env->Globals().RawSet("c", Engine::Ref<Engine::Object>(comp));
        // The pointer is pushed as a plain Object, so a right __name shows that the binding looked
        // up the real class. The gameObject and enabled reads show that inherited members resolve
        // as well.
        EXPECT_EQ(w.Run("return getmetatable(c).__name .. ' ' .. c.gameObject.name .. ' ' .. tostring(c.enabled)"),
                  std::string(c.cls) + " Widget true");
        if (c.baseMembers) {
            EXPECT_EQ(w.Run("c.waitLoadingState = 1 c:Update() return tostring(c.hasCloseAnim) .. c.waitLoadingState"),
                      c.baseMembers)
                << c.cls;
        }
    }
}

// Bad is started before Good, so an error escaping from its callback could cost Good its hit. Both
// must still land on 40, since a raising callback may spoil neither its own move nor another's.
TEST(WidgetScripts, ScriptsPlayTheTwoWayMembersAndTheirCallbacksAreGuarded) {
    ScriptWorld w;
    auto* good = w.Give<Quarn::UIMoveAnim>("Good");
    auto* bad = w.Give<Quarn::UIMoveAnim>("Bad");
    auto* size = w.Give<Quarn::UISizeAnim>("Size");
    w.Run(R"(
        local V = CS.Engine.Vector2
        hits = 0
        for _, m in ipairs({Good, Bad}) do
            m.endPos = V(40, 0)
            m.duration = 0.5
            m.easeType = 1
        end
        Good:AddCompleteEvent(function() hits = hits + 1 end)
        Bad:AddCompleteEvent(function() error('move end failed') end)
        Bad:PlayMoveAnim()
        Good:PlayMoveAnim()
        Size.startSize = 0.5 Size.endSize = 2 Size.onlyY = true Size.duration = 0.5
        Size:PlaySizeAnim()
    )");
    // Four frames of 0.25 s make 1 s, twice the 0.5 s duration, which leaves room for the frame in
    // which a tween starts.
    w.Frames(4, 0.25f);
    EXPECT_EQ(w.Run("return hits"), "1");
    EXPECT_TRUE(w.Logged("UIMoveAnim \"Bad\": the OnComplete raised"));
    EXPECT_TRUE(w.Logged("move end failed"));
    EXPECT_EQ(WidgetWorld::Rect(good->gameObject())->anchoredPosition().x, 40);
    EXPECT_EQ(WidgetWorld::Rect(bad->gameObject())->anchoredPosition().x, 40);
    // With onlyY set, just the y scale goes from 0.5 to 2, while x and z stay at 1.
    EXPECT_EQ(size->transform()->localScale(), (Engine::Vector3{1, 2, 1}));
}

TEST(WidgetScripts, AListShowCallsTheScriptPerChild) {
    ScriptWorld w;
    auto* list = w.Give<Quarn::UIItemAnim>("List");
    list->gameObject()->AddComponent<Engine::UI::VerticalLayoutGroup>();
    for (const char* name : {"A", "B"}) w.Ui(name, list->transform());
    // All four callbacks append to one string, so the final comparison checks their order and that
    // none ran twice, not merely that each was called.
    w.Run(R"(
        seen = ''
        List.duration = 0.25
        List.intervalTime = 0.25
        List:ShowAnim3(function() seen = seen .. 'start ' end, function() seen = seen .. 'end' end,
                       function(go) seen = seen .. 'landed:' .. go.name .. ' ' end,
                       function(go) seen = seen .. 'each:' .. go.name .. ' ' end)
    )");
    w.Frames(8, 0.125f);
    EXPECT_EQ(w.Run("return seen"), "start each:A each:B landed:A landed:B end");
}

// A record handed back to its component is the component's own, so its kept tweens are the ones
// the next play stops.
TEST(WidgetScripts, ARecordOfTheSweepIsPlayedByReference) {
    ScriptWorld w;
    auto* zc = w.Give<Quarn::UIZCAnim>("Sweep");
    // Only the rectangle is set from C++; the script writes the duration and the end position
    // through `Sweep.HLineAnim`. If that read gave a copy, those writes would be lost and the line
    // would never reach 25.
    zc->HLineAnim.rect = Engine::Ref<Engine::RectTransform>(WidgetWorld::Rect(w.Ui("Line")));
    // A non-nil `t` right after PlayAnim shows that the tween was kept on the very record the
    // script reads. The width prints as "1080.0" because Lua writes a float with its fraction.
    EXPECT_EQ(w.Run(R"(
        Sweep.HLineAnim.duration = 0.5
        Sweep.HLineAnim.endPos = CS.Engine.Vector2(25, 0)
        Sweep:PlayAnim(Sweep.HLineAnim, function() done = true end)
        return tostring(Sweep.HLineAnim.t ~= nil) .. ' ' .. Sweep.width
    )"),
              "true 1080.0");
    w.Frames(4, 0.25f);
    EXPECT_EQ(w.Run("return tostring(done)"), "true");
    EXPECT_EQ(zc->HLineAnim.rect->anchoredPosition().x, 25);
}

TEST(WidgetScripts, ScriptsDriveTheMotionWidgets) {
    ScriptWorld w;
    auto* button = w.Give<Quarn::UIButton>("Button");
    auto* jump = w.Give<Quarn::UIJump>("Jump");
    auto* loop = w.Give<Quarn::UILoopAnim>("Loop");
    auto* step = w.Ui("Step")->AddComponent<Quarn::UILoopValue>();
    // The step's values sit on an object of their own, but the move is checked on the loop's
    // object: Step only describes the motion.
    loop->Values.emplace_back(step);
    w.env->Globals().RawSet("Data", std::make_shared<Engine::PointerEventData>());
    w.env->Globals().RawSet("JumpRect", Engine::Ref<Engine::Object>(WidgetWorld::Rect(jump->gameObject())));
    // `Values[1]` is the first entry by Lua's counting, while PlayMoveAnim is given 0. The
    // long-press callback raises on purpose, and `ups` starts as nil, hence the `or 0`.
    w.Run(R"(
        Button.m_LongPressCD = 0.2
        Button:SetCallback(function() error('long press failed') end)
        Button.onPointUp = function() ups = (ups or 0) + 1 end
        Button:OnPointerDown(Data)
        Jump.rect = JumpRect
        Jump.jumpTime = 0.25
        Jump:PlayAnim()
        Loop.isLoop = false
        Loop.Values[1].endPos = CS.Engine.Vector2(0, 30)
        Loop.Values[1].duration = 0.25
        Loop:PlayMoveAnim(0)
    )");
    // Three frames of 0.125 s make 0.375 s, past the 0.2 s long press and both 0.25 s durations.
    // The pointer goes up only afterwards, so the long press has already raised by then.
    w.Frames(3, 0.125f);
    w.Run("Button:OnPointerUp(Data)");
    EXPECT_TRUE(w.Logged("UIButton \"Button\": the onLongPress raised"));
    EXPECT_EQ(button->Index, 2);
    // The release callback still runs, exactly once, after the long press failed.
    EXPECT_EQ(w.Run("return ups"), "1");
    EXPECT_TRUE(jump->isInit);
    EXPECT_EQ(w.Run("return #Jump.tweenList"), "2");
    EXPECT_EQ(WidgetWorld::Rect(loop->gameObject())->anchoredPosition().y, 30);
}

}  // namespace

TEST(WidgetScripts, TheBlurWritesTheImagesOwnMaterialThatScriptsRead) {
    ScriptWorld w;
    auto* blur = w.Give<Quarn::UIBlurAnim>("Blur");
    auto* image = blur->gameObject()->AddComponent<Engine::UI::Image>();
    w.env->Globals().RawSet("image", Engine::Ref<Engine::Object>(image));
    blur->startBlur = 1;
    blur->endBlur = 3;
    blur->duration = 0.5f;
    // The image has to be on the object before this call, so that the blur can find it. OnInit and
    // OnOpen are called by hand because Give binds the widget to no form that would fire them.
    blur->OnInit();
    blur->OnOpen();
    w.Frames(6, 0.25f);
    // Six frames of 0.25 s are three times the duration, so `_Size` must rest at endBlur, 3.
    EXPECT_EQ(w.Run("return getmetatable(Blur.mat).__name .. ' ' .. Blur.mat:GetFloat('_Size')"),
              "Engine.Material 3.0");
    // Equal values would not be enough here: both reads must give the same material, or the image
    // would not show the blur.
    EXPECT_EQ(w.Run("return Blur.mat == image.material"), "true");
}
