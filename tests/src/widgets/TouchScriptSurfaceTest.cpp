// What scripts reach of the touch widgets: each component as its own class with its bases'
// members, the records and enums, and the members the behaviour tests do not call from Lua.
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/ui/UIFormBase.h"
#include "src/widgets/AllTrainBtn.h"
#include "src/widgets/CopyText.h"
#include "src/widgets/MapWin.h"
#include "src/widgets/PetItemMove.h"
#include "src/widgets/ScrollViewExtras.h"
#include "src/widgets/SlideEvent.h"
#include "src/widgets/TrainBtnMove.h"
#include "src/widgets/UIDrawCardAnim.h"
#include "tests/src/widgets/TouchWorld.h"

#include <gtest/gtest.h>

using namespace Quarn;
using Engine::GameObject;
using Engine::RectTransform;

// Runs Lua chunks against live widgets and compares the values they return as one joined string,
// so a member that is bound wrongly changes that string. A TouchWorld builds the scene, the C++
// side puts components into the script globals, and w.Run sets fields, calls methods and reads the
// results back. Script callbacks write through note into the log table, which lives as long as the
// world, so a later check sees the earlier entries too. Floats print with a decimal point, so
// 540.0 and 1 also show which fields are floats and which are integers.
TEST(TouchScripts, TheCardKeepsBothInitsAndItsLayerRecordsAreScriptEditable) {
    TouchWorld w;
    GameObject* carousel = GameObject::CreateWith<RectTransform>("Carousel", w.root->transform());
    GameObject* cardGo = GameObject::CreateWith<RectTransform>("Card", carousel->transform());
    GameObject* layer = GameObject::CreateWith<RectTransform>("Layer", cardGo->transform());
    // A start away from zero makes the derived positions tell more: with a width of 540 the ends
    // are 10 - 540 = -530 and 10 + 540 = 550.
    static_cast<RectTransform*>(layer->transform())->SetAnchoredPosition({10, 20});
    auto* card = cardGo->AddComponent<UIDrawCardAnim>();
    auto* form = GameObject::Create("Form")->AddComponent<UIFormBase>();
    // The slide sits on the card's parent because ReInit collects the cards below it. In the
    // second chunk a drag of -100 is scaled by the layer's offsetxSize of 0.5, so the layer goes
    // from 10 to 10 - 50 = -40.
    auto* slide = carousel->AddComponent<SlideEvent>();
    w.env->Globals().RawSet("card", Engine::Ref<Engine::Component>(card));  // handed out as a component
    w.env->Globals().RawSet("form", Engine::Ref<UIFormBase>(form));
    w.env->Globals().RawSet("layer", Engine::Ref<RectTransform>(static_cast<RectTransform*>(layer->transform())));
    w.env->Globals().RawSet("slide", Engine::Ref<SlideEvent>(slide));
    // A widthSize of 0.5 on the 1080 wide root gives the width of 540, and state 1 parks the layer
    // at rightEndPos, hence the second 550. The record is read back through card.AnimInfos after
    // both calls, so its positions are the ones the set-up filled in.
    EXPECT_EQ(w.Run(R"(
        local info = CS.Quarn.UIDrawCardAnim.AnimInfo()
        info.rect = layer
        info.duration, info.delayTime, info.duration2, info.delayTime2 = 0.2, 0.1, 0.3, 0
        info.offsetxSize, info.offsetxSize2, info.easeType = 0.5, 2, 1
        card.AnimInfos = {info}
        card.widthSize = 0.5
        card.state = 1
        card.hasCloseAnim = true
        card:Init()       -- its own set-up
        card:Init(form)   -- the base's: bound to the form's animation events
        local i = card.AnimInfos[1]
        return table.concat({card.width, i.startPos.x, i.leftEndPos.x, i.rightEndPos.x, layer.anchoredPosition.x,
                             tostring(card.gameObject.name), tostring(card.enabled), i.easeType,
                             tostring(i.t == nil)}, ' ')
    )"),
              "540.0 10.0 -530.0 550.0 550.0 Card true 1 true");
    // These two checks tell the overloads apart. The flag set on the card reaches the form, as 1,
    // and the form's event gets a handler only through the Init that takes the form.
    EXPECT_EQ(form->hasCloseAnim, 1);
    EXPECT_TRUE(static_cast<bool>(form->InitAnimEvent));

    // The carousel's own members: ReInit finds the card below it and parks it.
    EXPECT_EQ(w.Run(R"(
        slide.offsetTime, slide.invalidTime, slide.checkTime, slide.isSetPos = 0.25, 0.5, 1, false
        slide:ReInit()
        local c = slide.animGroup[1]
        local parked = c.state
        slide:SetPosAtStart(0)
        c:OnFingerSlideHandler(-100)
        local followed = layer.anchoredPosition.x
        c:ResetAnim() c:ExitAnim(-1) c:EnterAnim(1) c:SetPos() c:SetPosAtStart()
        return table.concat({#slide.animGroup, parked, c.index, tostring(c.slideEvent == slide), c.state, followed,
                             tostring(slide.currentAnim == c), slide.currentVector,
                             CS.Quarn.SlideEvent.slideVector.left, CS.Quarn.SlideEvent.slideVector.right,
                             tostring(slide.isDisable), tostring(slide.uiOBJ), slide.offsetTime}, ' ')
    )"),
              "1 2 0 true 0 -40.0 true 0 1 2 false nil 0.25");
    // Making card 0 current brings its layer back to the start position of 10, not to either end.
    w.Run("slide:SetCurrentAnim(0, -1)");
    EXPECT_FLOAT_EQ(static_cast<RectTransform*>(layer->transform())->anchoredPosition().x, 10);
}

// Pointer events arrive in Lua as one object that the script passes on to both widgets, so the
// handlers must accept the event exactly as the drag listener hands it out.
TEST(TouchScripts, ScriptsForwardPointerEventsToTheWidgetsHandlers) {
    TouchWorld w;
    // A scroll view with the snapping extras, a map and a grid item, all driven from one box's
    // drag listener in Lua.
    GameObject* view = UiFixture::Box("View", w.root->transform(), 0, 1500, 600, 200, false);
    auto* scroll = view->AddComponent<Engine::UI::ScrollRect>();
    GameObject* content = UiFixture::Box("Content", view->transform(), 0, 0, 600, 200, false);
    scroll->content = Engine::Ref<RectTransform>(static_cast<RectTransform*>(content->transform()));
    UiFixture::Box("Item", content->transform(), 0, 0, 200, 200, false);
    auto* extras = view->AddComponent<ScrollViewExtras>();
    GameObject* mapGo = UiFixture::Box("Map", w.root->transform(), 0, 0, 100, 100, false);
    auto* map = w.root->AddComponent<MapWin>();
    map->map = Engine::Ref<RectTransform>(static_cast<RectTransform*>(mapGo->transform()));
    // The box spans 400 to 700 on both axes, which keeps the whole swipe below inside it.
    GameObject* box = UiFixture::Box("Box", w.root->transform(), 400, 400, 300, 300);
    w.env->Globals().RawSet("box", Engine::Ref<GameObject>(box));
    w.env->Globals().RawSet("view", Engine::Ref<ScrollViewExtras>(extras));
    w.env->Globals().RawSet("map", Engine::Ref<MapWin>(map));
    // The first note is written while this chunk runs and the others during the swipe, which fixes
    // the order of the log. OnScrollStartDrag is assigned before Init, and its 'start' appears
    // once the drag begins.
    w.Run(R"(
        view.gridSpace, view.isScale, view.isSnap, view.Speed = 10, false, true, 0.5
        view.OnScrollStartDrag = function() note('start') end
        view:Init(nil)
        CS.Quarn.DragEvent.AddDragListener(box,
            function(e) view:OnBeginDrag(e) map:OnBeginDrag(e) end,
            function(e) view:OnDrag(e) map:OnDrag(e) end,
            function(e) view:OnEndDrag(e) map:OnEndDrag(e) note(view.snapState) end)
        note(CS.Quarn.ScrollViewExtras.snapReverseSpeed .. ' ' .. CS.Quarn.ScrollViewExtras.SnapState.Reverse
             .. ' ' .. tostring(view.isInited))
    )");
    // Two moves pass through (550, 475) and end at (600, 450).
    w.Swipe({500, 500}, {600, 450}, 2);
    EXPECT_EQ(w.Log(), "500.0 2 true start 1");
    // The log was not cleared, so the expected text repeats the first part and adds 0 after
    // BreakSnap and 1 after StartSnap. OnClose adds no entry.
    w.Run("view:BreakSnap() note(view.snapState) view:StartSnap() note(view.snapState) view:OnClose()");
    EXPECT_EQ(w.Log(), "500.0 2 true start 1 0 1");
    // No markers: the map stays where it is, so its area is its own position.
    EXPECT_EQ(w.Run(R"(
        map.map.position = CS.Engine.Vector3(5, 6, 0)
        local a = map:GetPositionArear()
        local fresh = CS.Quarn.PositionArear()
        fresh.maxY = 3
        map.SclaeMin, map.SclaeMax, map.ScaleRateMin, map.ScaleRateMid, map.ScaleRateMax = 1, 3, 1, 2, 3
        map.DispatchID, map.ScaleSpeed = 7, 2
        map:OnZoom(1)
        return table.concat({a.minX, a.maxX, a.minY, a.maxY, fresh.maxY, map.scale, map.DispatchID,
                             tostring(map.maskCenter), tostring(map.mapLegtTop)}, ' ')
    )"),
              "5.0 5.0 6.0 6.0 3.0 2.0 7 nil nil");
}

TEST(TouchScripts, SweepTabsGridItemsAndTheCopyButtonFromLua) {
    TouchWorld w;
    GameObject* row = UiFixture::Box("Row", w.root->transform(), 0, 0, 1080, 400, false);
    auto* sweep = GameObject::Create("AllTrainBtn", row->transform())->AddComponent<AllTrainBtn>();
    std::vector<Engine::UI::Button*> buttons;
    // Btn1 covers x from 200 to 350 and Btn2 from 400 to 550, both with y from 100 to 250. The
    // script's points (250, 150) and (450, 150) therefore hit one tab each.
    for (int i = 1; i <= 2; ++i) {
        GameObject* b = UiFixture::Box("Btn" + std::to_string(i), row->transform(), 200.0f * i, 100, 150, 150);
        buttons.push_back(b->AddComponent<Engine::UI::Button>());
        // The script fetches this component with GetComponentAt(3), which counts from 0. Adding
        // another component to the box ahead of it would shift that index.
        b->AddComponent<TrainBtnMove>();
    }
    // One frame lets the tabs start before the script calls them.
    w.Step();
    w.env->Globals().RawSet("sweep", Engine::Ref<AllTrainBtn>(sweep));
    w.env->Globals().RawSet("b1", Engine::Ref<Engine::UI::Button>(buttons[0]));
    w.env->Globals().RawSet("b2", Engine::Ref<Engine::UI::Button>(buttons[1]));
    // The first CheckAllBtn selects tab 1, which calls its first function with the stored array
    // and notes 'one:x7'. Tab 2 is then marked raised by hand while isMove is set, so 'two' is
    // never noted. MoveEnd clears isMove, MoveOthersToStartPos called on tab 1 lowers tab 2, and
    // MoveToStartPos lowers tab 1 itself, which leaves both states at 1.
    EXPECT_EQ(w.Run(R"(
        sweep.buttons = {b1, b2}
        sweep.offsetTime = 0.25
        local tab1 = b1.gameObject:GetComponentAt(3)
        local tab2 = b2.gameObject:GetComponentAt(3)
        tab1:AddLuaFunction(function(a) note('one:' .. a[1] .. a[2]) end, {'x', 7})
        sweep:CheckAllBtn(CS.Engine.Vector2(250, 150))
        sweep.isMove = true
        tab2:AddLuaFunction2(function(a) note('two') end)
        tab2.state = 2
        sweep:CheckAllBtn(CS.Engine.Vector2(450, 150))   -- raised, during a sweep: nothing
        sweep:MoveEnd()
        sweep:OnMove()                                   -- no touch: nothing
        tab1:MoveOthersToStartPos()
        tab2:StartDetection() tab2:StopDetection()
        tab1:MoveToStartPos()
        local inside = CS.Quarn.AllTrainBtn.CheckPointInRectTransform(b1.transform, CS.Engine.Vector2(250, 150))
        local outside = CS.Quarn.TrainBtnMove.CheckPointInRectTransform(b1.transform, CS.Engine.Vector2(10, 10))
        return table.concat({table.concat(log, ' '), tab1.state, tab2.state, tostring(sweep.isMove),
                             tostring(inside), tostring(outside), #sweep.buttons, sweep.offsetTime}, ' ')
    )"),
              "one:x7 1 1 false true false 2 0.25");

    GameObject* item = UiFixture::Box("Item", w.root->transform(), 0, 0, 10, 10);
    auto* pet = item->AddComponent<PetItemMove>();
    auto* copy = item->AddComponent<CopyText>();
    w.env->Globals().RawSet("pet", Engine::Ref<PetItemMove>(pet));
    w.env->Globals().RawSet("copy", Engine::Ref<CopyText>(copy));
    // The integers written to VectX, VectY and VectZ come back as 1.0, 2.0 and 3.0 because the
    // fields are floats. copyText was not assigned, so the empty reference reads as nil.
    EXPECT_EQ(w.Run(R"(
        pet.dragingParent = b1.transform
        pet.VectX, pet.VectY, pet.VectZ = 1, 2, 3
        copy.copyBtn = b2
        return table.concat({pet.dragingParent.name, pet.VectX, pet.VectY, pet.VectZ, copy.copyBtn.name,
                             tostring(copy.copyText)}, ' ')
    )"),
              "Btn1 1.0 2.0 3.0 Btn2 nil");
}
