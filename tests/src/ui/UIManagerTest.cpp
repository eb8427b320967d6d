/*
 * Takes the UI manager through the life of a form: opening, hiding, pooling, expiry, sorting and
 * destruction. Each test builds a UiWorld, whose forms write what happens to them into a trace,
 * such as 20:open(7) for form 20 opened with the value 7. Loads finish in later frames, so a test
 * settles the world after a first open, while a form that already exists is shown inside the call.
 * Destruction takes effect with the next step. The trace, the load counts and the number of live
 * template handles are then compared with what should have happened.
 */
#include "engine/content/Catalog.h"
#include "engine/content/TemplateFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "src/entry/GameEntry.h"
#include "src/ui/ContentTemplateSource.h"
#include "src/ui/GameUtilUI.h"
#include "src/ui/UIFormId.h"
#include "tests/src/ui/UiWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace Quarn;
using Trace = std::vector<std::string>;

namespace {
// The callback keeps a reference to modes, so the vector has to outlive each request it is given
// to.
BaseAction<std::string> Recorder(std::vector<std::string>& modes) {
    return BaseAction<std::string>::From([&modes](std::string m) { modes.push_back(m); });
}
}  // namespace

TEST(UIManager, LoadingModesOpenAndCloseTheLoadingForms) {
    struct Case {
        const char* mode;
        bool loadingActive;
        Trace fresh;   // opening form 20 with 7 for the first time
        Trace reopen;  // opening it again with 8 while it is open
    };
    // The trace shows which loading form a mode uses and what it passes. Mode 1 uses form 1 and
    // the higher modes use form 3. Mode 4 leaves the loading form up, while the others close it
    // once form 20 is open. An active LoadingActive suppresses the loading form in mode 2. On a
    // reopen, modes 3 to 6 show form 3 again and leave it open, and mode 3 then passes 1 where it
    // passed nothing before.
    const Case cases[] = {
        {"0", false, {"20:init(7)", "20:open(7)"}, {"20:open(8)"}},
        {"", false, {"20:init(7)", "20:open(7)"}, {"20:open(8)"}},
        {"1", false, {"1:init(-)", "1:open(-)", "20:init(7)", "20:open(7)", "1:close"}, {"20:open(8)"}},
        {"2", false, {"3:init(-)", "3:open(-)", "20:init(7)", "20:open(7)", "3:close"}, {"20:open(8)"}},
        {"2", true, {"20:init(7)", "20:open(7)"}, {"20:open(8)"}},
        {"3", false, {"3:init(-)", "3:open(-)", "20:init(7)", "20:open(7)", "3:close"}, {"3:open(1)", "20:open(8)"}},
        {"4", false, {"3:init(2)", "3:open(2)", "20:init(7)", "20:open(7)"}, {"3:open(2)", "20:open(8)"}},
        {"5", false, {"3:init(3)", "3:open(3)", "20:init(7)", "20:open(7)", "3:close"}, {"3:open(3)", "20:open(8)"}},
        {"6", false, {"3:init(4)", "3:open(4)", "20:init(7)", "20:open(7)", "3:close"}, {"3:open(4)", "20:open(8)"}},
    };
    for (const auto& c : cases) {
        UiWorld w;
        std::vector<std::string> modes;
        w.ui->LoadingActive = c.loadingActive;
        w.ui->OpenUIForm(20, int32_t{7}, c.mode, Recorder(modes));
        w.Settle();
        EXPECT_EQ(w.trace, c.fresh) << "mode \"" << c.mode << "\" fresh";
        w.trace.clear();
        w.ui->OpenUIForm(20, int32_t{8}, c.mode, Recorder(modes));
        // No settling here: the form exists, so the whole reopen has to happen inside the call.
        EXPECT_EQ(w.trace, c.reopen) << "mode \"" << c.mode << "\" reopen";
        EXPECT_EQ(modes, (std::vector<std::string>{c.mode, c.mode}));
        EXPECT_EQ(w.OpenCount(20), 1);
        // Two opens but one load, as the second used the existing instance.
        EXPECT_EQ(w.loads[w.Address("Bag")], 1);
    }
}

TEST(UIManager, TwoOpensInOneFrameLoadOnceAndTheFormIsListedAfterItOpened) {
    UiWorld w;
    std::vector<std::string> modes;
    // Both flags start with the opposite of the expected value, so the checks fail if the callback
    // never runs.
    bool loadingInOpen = false, listedInOpen = true;
    w.ui->OpenUIForm(20, int32_t{1}, "0", BaseAction<std::string>::From([&](std::string) {
                         loadingInOpen = w.ui->IsLoading(20);
                         listedInOpen = w.Open(20) != nullptr;
                     }));
    w.ui->OpenUIForm(20, int32_t{2}, "0", Recorder(modes));
    EXPECT_TRUE(w.ui->IsLoading(20));
    w.Settle();
    EXPECT_EQ(w.trace, (Trace{"20:init(1)", "20:open(1)"})) << "the second request's data and callback are dropped";
    EXPECT_TRUE(modes.empty());
    EXPECT_TRUE(loadingInOpen);
    // The callback runs in between: the form has been opened, but it still counts as loading and
    // is not yet on the open list. Code called from there cannot find the form by its id.
    EXPECT_FALSE(listedInOpen);
    EXPECT_FALSE(w.ui->IsLoading(20));
    auto* form = w.Open(20);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->IsActive);
    EXPECT_EQ(form->gameObject()->transform()->parent()->name(), "Normal");

    // Closing with type 1 hides and keeps it; opening it again shows the same instance.
    w.trace.clear();
    w.ui->CloseUIform(20, 1, false);
    EXPECT_FALSE(form->gameObject()->activeSelf());
    EXPECT_TRUE(w.world.Capture().Contains("CloseUIForm==20"));
    w.ui->OpenUIForm(20, int32_t{3}, "0", nullptr);
    EXPECT_TRUE(form->gameObject()->activeSelf());
    // There is no init in this trace, which shows that the hidden instance was opened again.
    EXPECT_EQ(w.trace, (Trace{"20:close", "20:open(3)"}));
    // Type 2 destroys it and takes it off the list.
    w.ui->CloseUIform(20, 2, false);
    w.Step();
    EXPECT_EQ(w.Open(20), nullptr);
    EXPECT_EQ(w.liveHandles, 0) << "the form released its template";
}

TEST(UIManager, BuiltInRowsServeFormsTenAndTwoHundredBeforeTheTableLoads) {
    // Without the table the manager falls back on rows of its own. Forms 10 and 200 have one, and
    // 99 does not.
    UiWorld w(/*withTable*/ false);
    w.ui->OpenUIForm(10, std::any(), "0", nullptr);
    w.ui->OpenUIForm(200, std::any(), "0", nullptr);
    w.ui->OpenUIForm(99, std::any(), "0", nullptr);
    bool preloaded = false;
    w.ui->PreLoadUIForm(99, std::any(), BaseAction<>::From([&] { preloaded = true; }));
    w.Settle();
    EXPECT_EQ(w.loads["Assets/Download/UI/UIPrefab/FormChinese/LoginPanel.prefab"], 1);
    EXPECT_EQ(w.loads["Assets/Download/UI/UIPrefab/FormChinese/WaitTipPanel.prefab"], 1);
    // Two addresses in all, so the requests for form 99 never got as far as a load.
    EXPECT_EQ(w.loads.size(), 2u);
    EXPECT_EQ(w.Open(10)->transform()->parent()->name(), "Normal");
    EXPECT_EQ(w.Open(200)->transform()->parent()->name(), "Tip");
    EXPECT_TRUE(w.world.Capture().Contains("Sys_UIForm表里没有对应UI窗体:99"));
    EXPECT_TRUE(w.world.Capture().Contains("99:Sys_UIForm表里没有对应UI窗体"));
    EXPECT_TRUE(preloaded) << "a preload always calls back";
    EXPECT_EQ(UIManager::AssetPathOf(*UIManager::FindRow(10, true), 7), "");

    // Ids outside a byte are refused instead of wrapping onto another form.
    w.ui->OpenUIForm(266, std::any(), "0", nullptr);
    // Cut down to a byte, 266 would become 10, since 266 - 256 = 10, and would reach the login
    // form opened above.
    EXPECT_TRUE(w.world.Capture().Contains("form id 266 is outside 0 to 255"));
    w.Settle();
    EXPECT_EQ(w.loads.size(), 2u);
}

TEST(UIManager, AFailedPlacementCleansUpAndALaterOpenRetries) {
    struct Case {
        const char* what;
        int id;
        std::string address;
        bool fail, broken;
        const char* message;
    };
    // Needed just for its addresses, because the table of cases is built before the world of any
    // case exists.
    UiWorld probe;
    const Case cases[] = {
        {"load fails", 20, probe.Address("Bag"), true, false, "did not load"},
        {"no form component", 20, probe.Address("Bag"), false, true, "has no form component"},
        {"no such group", 60, probe.Address("Nowhere"), false, false, "no UI group 9"},
    };
    for (const auto& c : cases) {
        UiWorld w;
        if (c.fail) w.failing.insert(c.address);
        if (c.broken) w.broken.insert(c.address);
        std::vector<std::string> modes;
        // Mode 1 puts up loading form 1 first, so each failure also has to take that form down
        // again.
        w.ui->OpenUIForm(c.id, std::any(), "1", Recorder(modes));
        w.Settle();
        EXPECT_TRUE(w.world.Capture().Contains(c.message)) << c.what;
        EXPECT_FALSE(w.ui->IsLoading(c.id)) << c.what;
        // The callback reports an opened form, so a failed open does not call it.
        EXPECT_TRUE(modes.empty()) << c.what;
        EXPECT_EQ(w.Open(c.id), nullptr) << c.what;
        // Closing the loading form hides it without destroying it, so it keeps its handle. The
        // form that failed must not hold one.
        EXPECT_EQ(w.liveHandles, 1) << c.what << ": only the loading form holds its template";
        ASSERT_NE(w.Open(1), nullptr);
        EXPECT_FALSE(w.Open(1)->gameObject()->activeSelf()) << c.what << ": the loading form does not stay up";
        // Form 60 fails because its group does not exist, and clearing the injected faults would
        // not change that.
        if (c.id != 20) continue;
        w.failing.clear();
        w.broken.clear();
        w.ui->OpenUIForm(c.id, std::any(), "0", Recorder(modes));
        w.Settle();
        EXPECT_NE(w.Open(c.id), nullptr) << c.what << ": retried";
        // The single entry comes from the retry.
        EXPECT_EQ(modes.size(), 1u);
    }
}

TEST(UIManager, AnExceptionFromOnInitIsLoggedAndTheFormStillListed) {
    UiWorld w;
    // The set is static and shared by all recording forms, so the exception is chosen by form id
    // before the form exists.
    RecordingForm::throwOnInit.insert(20);
    w.ui->OpenUIForm(20, std::any(), "0", nullptr);
    w.Settle();
    EXPECT_TRUE(w.world.Capture().Contains("init failed"));
    EXPECT_NE(w.Open(20), nullptr);
    EXPECT_FALSE(w.ui->IsLoading(20));
    w.ui->CloseUIform(20, 2, false);
    w.Step();
    EXPECT_EQ(w.liveHandles, 0) << "the handle was kept by the form although Init stopped early";
}

TEST(UIManager, PreloadCallsBackInEveryCase) {
    UiWorld w;
    int done = 0;
    // One counter serves all the preloads below, so each check states the running total.
    auto count = BaseAction<>::From([&] { ++done; });

    // Fresh: hidden, initialised, not opened, registered, listed and active by the manager's view.
    w.ui->PreLoadUIForm(20, int32_t{5}, count);
    w.Settle();
    EXPECT_EQ(done, 1);
    auto* form = w.Open(20);
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->gameObject()->activeSelf());
    EXPECT_EQ(w.trace, Trace{"20:init(5)"});
    EXPECT_EQ(w.registered, std::vector<int>{form->gameObject()->GetInstanceID()});
    // The manager counts a preloaded form as active although its object is switched off, so this
    // answer does not mean that the form is visible.
    EXPECT_TRUE(w.ui->CheckFormBaseActive(20));
    // The next open shows it without a load.
    w.ui->OpenUIForm(20, int32_t{6}, "0", nullptr);
    EXPECT_TRUE(form->gameObject()->activeSelf());
    EXPECT_EQ(w.loads[w.Address("Bag")], 1);

    // Already open.
    w.ui->PreLoadUIForm(20, std::any(), count);
    // An open form needs no load, so the callback has already run without a frame in between.
    EXPECT_EQ(done, 2);
    // Still loading: called back when the load in flight places it.
    w.ui->OpenUIForm(21, std::any(), "0", nullptr);
    w.ui->PreLoadUIForm(21, std::any(), count);
    // The load belongs to the earlier open. The preload starts none of its own and its callback
    // waits for that one.
    EXPECT_EQ(done, 2);
    w.Settle();
    EXPECT_EQ(done, 3);
    // In the pool: hidden again and listed.
    auto* shop = w.Open(21);
    w.ui->CloseUIform(21, 2, false);  // off the open list, but not destroyed: pool it first
    w.Settle();
    w.ui->OpenUIForm(22, std::any(), "0", nullptr);
    w.Settle();
    auto* mail = w.Open(22);
    w.ui->Enqueue(mail);
    w.ui->CloseUIform(22, 2, false);  // already hidden: leaves the open list, stays pooled
    EXPECT_EQ(w.Open(22), nullptr);
    w.ui->PreLoadUIForm(22, std::any(), count);
    EXPECT_EQ(done, 4);
    // The same instance is back on the list and the callback ran without settling, so the form
    // came from the pool and not from a load.
    EXPECT_EQ(w.Open(22), mail);
    EXPECT_FALSE(mail->gameObject()->activeSelf());
    (void)shop;
}

TEST(UIManager, PooledFormsAreReusedTrimmedAndExpireOnTheFrameClock) {
    UiWorld w;  // pool of at most 3 (+1), expiry 10 s checked every second
    for (int id : {20, 21, 22, 23, 30}) w.ui->OpenUIForm(id, std::any(), "0", nullptr);
    w.Settle();
    // Pool the five, oldest first; the vault (30) is locked.
    for (int id : {30, 20, 21, 22, 23}) w.ui->Enqueue(w.Open(id));
    // The limit of 3 plus 1 does not apply while forms are being added. Trimming happens when a
    // form is opened.
    EXPECT_EQ(w.ui->m_UIPool.Count(), 5);
    w.ui->OpenUIForm(20, int32_t{9}, "0", nullptr);  // reused from the pool, then the trim
    EXPECT_EQ(w.loads[w.Address("Bag")], 1);
    EXPECT_TRUE(w.Open(20)->gameObject()->activeSelf());
    EXPECT_EQ(w.ui->m_UIPool.Count(), 4) << "five minus the reused one is max + 1: no trim";
    w.ui->Enqueue(w.Open(20));
    w.ui->OpenUIForm(103, std::any(), "0", nullptr);  // five pooled: the oldest unlocked goes
    // The pool held 30, 21, 22, 23 and 20, oldest first, since 20 went to the end when it was put
    // back. Five is over the limit of four, and 30 is locked, so 21 is the one to go.
    EXPECT_EQ(w.ui->m_UIPool.Count(), 4);
    w.Step();
    EXPECT_EQ(w.Open(21), nullptr) << "destroyed and off the open list";
    EXPECT_NE(w.Open(30), nullptr) << "locked forms stay";

    // Expiry is strict and on the game clock; the pooled forms were closed when enqueued.
    for (int id : {22, 23}) w.Open(id)->CloseTime = 100;
    // Closed 5 s later than the other two, so this form is still within its time at both checks
    // below.
    w.Open(20)->CloseTime = 105;
    w.ui->m_NextRunTime = 0;
    w.ui->m_UIPool.CheckClear(110, w.ui->UIExpire);
    // 110 - 100 = 10, which is not more than the expiry time.
    EXPECT_EQ(w.ui->m_UIPool.Count(), 4) << "closed exactly 10 s ago: kept";
    w.ui->m_UIPool.CheckClear(110.5f, w.ui->UIExpire);
    w.Step();
    // At 110.5 forms 22 and 23 are 10.5 s old and go, while 20 is 5.5 s old and stays. The locked
    // form 30 is the other one left.
    EXPECT_EQ(w.ui->m_UIPool.Count(), 2);
    EXPECT_EQ(w.Open(22), nullptr);
    // The next open of an expired form loads it afresh.
    w.ui->OpenUIForm(22, std::any(), "0", nullptr);
    w.Settle();
    EXPECT_EQ(w.loads[w.Address("Mail")], 2);

    // OnUpdate runs the expiry every UIClearInterval seconds.
    w.ui->Enqueue(w.Open(22));
    w.Open(22)->CloseTime = 0;
    // With a CloseTime of 0, twelve more seconds on the game clock take the form well past its
    // expiry, so the next OnUpdate has to remove it.
    w.world.StepSeconds(12, 0.5f);
    w.ui->OnUpdate();
    w.Step();
    EXPECT_EQ(w.Open(22), nullptr);
    EXPECT_FALSE(w.released.empty());
}

TEST(UIManager, ADestroyedFormLeavesEveryList) {
    UiWorld w;
    w.ui->OpenUIForm(20, std::any(), "0", nullptr);
    w.Settle();
    auto* form = w.Open(20);
    w.ui->Enqueue(form);
    w.ui->Enqueue(form);                          // listed twice
    Engine::Object::Destroy(form->gameObject());  // as a script would
    // Destruction takes effect in this step, and the form then removes itself from the open list
    // and from both of its places in the pool.
    w.Step();
    EXPECT_EQ(w.Open(20), nullptr);
    EXPECT_EQ(w.ui->m_UIPool.Count(), 0);
    // None of these calls may touch the destroyed form. An entry left on a list would be a
    // dangling pointer here.
    w.ui->HideAllUI();
    w.ui->CloseUIform(20, 1, false);
    EXPECT_FALSE(w.ui->CheckFormBaseActive(20));
    EXPECT_EQ(w.trace.back(), "20:destroy");
}

TEST(UIManager, SortingOrdersCountPerGroupAndRenumberBelowTheNextGroup) {
    UiWorld w;
    for (int id : {20, 21, 22}) w.ui->OpenUIForm(id, std::any(), "0", nullptr);
    w.Settle();
    auto order = [&](int id) { return w.Open(id)->CurrCanvas->sortingOrder(); };
    // Group 1 starts at 100 and each opened form adds 5, giving 105, 110 and 115.
    EXPECT_EQ(order(20), 105);
    EXPECT_EQ(order(21), 110);
    EXPECT_EQ(order(22), 115);
    w.ui->CloseUIform(22, 1, false);
    EXPECT_EQ(order(22), 115);
    // Closing a form does not lower the counter, so the next form gets 120 and 115 is not handed
    // out twice.
    EXPECT_EQ(w.ui->m_UILayer.Counter(1), 115);
    w.ui->OpenUIForm(23, std::any(), "0", nullptr);
    w.Settle();
    EXPECT_EQ(order(23), 120);
    // An unsorted form is left alone; the loading group counts on its own.
    w.ui->OpenUIForm(50, std::any(), "0", nullptr);
    w.ui->OpenUIForm(3, std::any(), "0", nullptr);
    w.Settle();
    // Form 50 keeps the order its canvas came with. Form 3 gets 305, the first step above the
    // loading group's own base of 300.
    EXPECT_EQ(order(50), 0);
    EXPECT_EQ(order(3), 305);

    // Reopening keeps raising group 1 until it would reach group 3 (ceiling 295): then the
    // group's forms are renumbered from its base in their current order.
    for (int i = 0; i < 40; ++i) {
        // Opens the two forms in turn, each time raising the one below. At 5 a round it takes at
        // most 35 rounds to get from 120 to 295, so 40 rounds are sure to force a renumbering.
        int id = i % 2 == 0 ? 20 : 21;
        w.ui->OpenUIForm(id, std::any(), "0", nullptr);
        EXPECT_LE(order(id), 295);
        EXPECT_GT(order(id), order(id == 20 ? 21 : 20)) << "the form opened last is on top, round " << i;
    }
    EXPECT_LT(order(20), 295);
    // Form 22 is hidden and was not reopened, yet it is renumbered with the rest, because it would
    // otherwise end up above forms that were opened after it.
    EXPECT_GE(order(22), 105);
    EXPECT_LT(order(22), order(21)) << "stacking kept through the renumbering";
    // Renumbering group 1 must not touch the forms of another group.
    EXPECT_EQ(order(3), 305);
}

TEST(UIManager, FreezeModeDecidesWhatShowingAndHidingTouch) {
    UiWorld w;
    for (int id : {20, 40}) w.ui->OpenUIForm(id, std::any(), "0", nullptr);
    w.Settle();
    struct Case {
        int id;
        bool hiddenIsActive, hiddenCanvas;
        int hiddenLayer;
    };
    // The two forms differ in freeze mode. Hiding 20 also clears its active flag, disables its
    // canvas and moves it to layer 0. Hiding 40 switches off the object and leaves the rest alone.
    for (auto c : {Case{20, false, false, 0}, Case{40, true, true, 5}}) {
        auto* f = w.Open(c.id);
        // A layer other than 0, so that the change made by hiding and the return made by showing
        // can both be seen.
        f->gameObject()->SetLayer(5);
        w.ui->HideUI(f);
        EXPECT_FALSE(f->gameObject()->activeSelf()) << c.id;
        EXPECT_EQ(f->IsActive, c.hiddenIsActive) << c.id;
        EXPECT_EQ(f->CurrCanvas->enabled(), c.hiddenCanvas) << c.id;
        EXPECT_EQ(f->gameObject()->layer(), c.hiddenLayer) << c.id;
        w.ui->ShowUI(f);
        EXPECT_TRUE(f->gameObject()->activeSelf()) << c.id;
        EXPECT_TRUE(f->CurrCanvas->enabled()) << c.id;
        EXPECT_EQ(f->gameObject()->layer(), 5) << c.id;
    }
}

TEST(UIManager, HideAllSparesTheMainFormsAndTypeTwoOfAHiddenFormOnlyUnlists) {
    UiWorld w;
    for (int id : {20, 21, 103}) w.ui->OpenUIForm(id, std::any(), "0", nullptr);
    w.Settle();
    w.trace.clear();
    w.ui->HideAllUI();
    // Form 103 is missing here because it counts as a main form and is spared.
    EXPECT_EQ(w.trace, (Trace{"20:close", "21:close"}));
    EXPECT_TRUE(w.Open(103)->gameObject()->activeSelf());
    EXPECT_NE(w.Open(20), nullptr) << "hidden forms stay listed";
    w.trace.clear();
    // Taken before the close, since the form cannot be looked up by id once it is off the list.
    auto* hidden = w.Open(20);
    w.ui->CloseUIform(20, 2, false);
    w.Step();
    EXPECT_TRUE(w.trace.empty()) << "no OnClose and no destroy";
    EXPECT_EQ(w.Open(20), nullptr);
    EXPECT_FALSE(hidden->IsDestroyed());
}

TEST(UIManager, ACloseHeldByACloseAnimationCompletesWhenItEnds) {
    UiWorld w;
    w.ui->OpenUIForm(20, std::any(), "0", nullptr);
    w.Settle();
    auto* form = w.Open(20);
    // With this set, Close stops halfway: OnClose runs and the form leaves the list, but its
    // object stays visible and the close type is stored until the animation ends.
    form->hasCloseAnim = 1;
    w.trace.clear();
    form->Close(2);
    EXPECT_TRUE(w.world.Capture().Contains("界面：20 关闭，有关闭动画"));
    EXPECT_EQ(w.trace, Trace{"20:close"});
    EXPECT_TRUE(form->gameObject()->activeSelf());
    EXPECT_EQ(form->pendingCloseType(), 2);
    EXPECT_EQ(w.Open(20), nullptr) << "a type-2 close takes it off the list at once";
    Engine::Ref<UIFormBase> ref(form);
    // Finishes with the stored type, here 2, so the form is destroyed in the next step. The raw
    // pointer is not used after that, which is what ref is for.
    form->CompleteHeldClose();
    w.Step();
    EXPECT_TRUE(ref.IsNull()) << "destroyed, not leaked";
    EXPECT_EQ(w.liveHandles, 0);
}

TEST(UIFormBase, OpenKeepsOrReplacesUserDataAndSetFontScalesInSinglePrecision) {
    UiWorld w;
    w.ui->OpenUIForm(50, int32_t{1}, "0", nullptr);
    w.Settle();
    auto* f = w.Open(50);
    w.trace.clear();
    // The flag decides which data the form opens with. With true it keeps the 1 it already had and
    // ignores the 2, and with false it takes the 3.
    f->Open(int32_t{2}, true);
    f->Open(int32_t{3}, false);
    EXPECT_EQ(w.trace, (Trace{"50:open(1)", "50:open(3)"}));

    struct Case {
        int width, size, want;
    };
    // The wanted sizes fit a scale of width / 1080, rounded up: 40 at 1440 is 53.3 and becomes 54.
    // For 33 at 720 the scale is two thirds, and single precision brings the product to exactly
    // 22. In double precision the rounded scale would give slightly more than 22, and rounding up
    // would make it 23.
    for (auto c : {Case{1080, 40, 40}, Case{1440, 40, 54}, Case{720, 33, 22}}) {
        Engine::Screen::SetResolution(c.width, 1920);
        auto* text = Engine::GameObject::CreateWith<Engine::RectTransform>("T", f->transform())
                         ->AddComponent<Engine::UI::Text>();
        text->SetFontSize(c.size);
        // SetFont works on the controls collected in this table. Clearing it first drops the entry
        // of the previous round, whose text has already been destroyed.
        f->controlDic.clear();
        f->FindChildrenControl();
        f->SetFont();
        EXPECT_EQ(text->fontSize(), c.want) << c.width;
        // Destroyed at once, because no frame passes before the next round collects the children
        // again.
        Engine::Object::DestroyImmediate(text->gameObject());
    }
}

TEST(UIManager, TheDemoLoginFormOpensFromTheContentRoot) {
    const char* source = std::getenv("QUARN_SOURCE_DIR");
    // The demo content is found through this variable, so the test fails early with a plain
    // message when it is not set.
    ASSERT_NE(source, nullptr);
    UiWorld w(/*withTable*/ false);
    w.ui->SetTemplateSource(ContentTemplateSource());
    // Comes after the world is built, as building it resets the catalog.
    Engine::Catalog::InitializeLocal(std::filesystem::path(source) / "content" / "demo");
    w.ui->OpenUIForm(UIFormId::UI_Login, std::any(), "0", nullptr);
    w.Settle();
    auto* form = w.Open(10);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->transform()->parent()->name(), "Normal");
    // The first form in group 1, so the base of 100 plus one step of 5.
    EXPECT_EQ(form->CurrCanvas->sortingOrder(), 105);
    auto* title = form->transform()->Find("Title")->GetComponent<Engine::UI::Text>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Login");
    EXPECT_NE(form->transform()->Find("Start")->GetComponent<Engine::UI::Button>(), nullptr);
    EXPECT_TRUE(w.world.Capture().Texts(Engine::LogLevel::Error).empty())
        << testing::PrintToString(w.world.Capture().Texts());
    EXPECT_EQ(w.ui->DescribeOpenForms(), std::vector<std::string>{"10 LoginPanel group 1 order 105 (shown)"});
    // The catalog is global and would otherwise stay bound to the demo content in later tests.
    Engine::Catalog::Shutdown();
}

namespace {
// A finished template load that always succeeds. Release just sets a flag, so the test can see
// that the handle was given back while the template itself stays alive in the shared pointer.
class BoxLoad final : public UITemplateLoad {
public:
    explicit BoxLoad(std::shared_ptr<Engine::GameObject> t) : m_T(std::move(t)) {}
    bool IsValid() const override { return !released; }
    bool Succeeded() const override { return true; }
    const Engine::GameObject* Result() const override { return m_T.get(); }
    std::string Error() const override { return {}; }
    void Release() override { released = true; }
    bool released = false;

private:
    std::shared_ptr<Engine::GameObject> m_T;
};

// The nesting and the names have to match the paths the message box looks up, such as
// Center/bg_Image/Info/Detailas.
const char* kBoxJson = R"({"name": "MessageBox", "components": [{"type": "RectTransform"}], "children": [
  {"name": "Center", "components": [{"type": "RectTransform"}], "children": [
    {"name": "bg_Image", "components": [{"type": "RectTransform"}, {"type": "Image"}], "children": [
      {"name": "Info", "components": [{"type": "RectTransform"}], "children": [
        {"name": "Detailas", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
      {"name": "OK", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}], "children": [
        {"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
      {"name": "Close", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}], "children": [
        {"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]}]}]})";
}  // namespace

TEST(GameUtilUI, MessageBoxFillsAndWiresTheBoxOverGroupThree) {
    UiWorld w;
    std::string asked;
    std::shared_ptr<BoxLoad> handle;
    UITemplateSource source;
    source.LoadTemplate = [&](const std::string& address, std::function<void(UITemplateLoadPtr)> done) {
        asked = address;
        handle = std::make_shared<BoxLoad>(Engine::TemplateFile::Read(kBoxJson, "box.prefab"));
        // Posted rather than called directly, so the template arrives in the next step as it would
        // from a real load. done is copied because the post outlives this call.
        Engine::Player::PostCompletion([&, done] { done(handle); });
    };
    w.ui->SetTemplateSource(source);
    std::vector<std::string> clicks;
    GameUtilUI::MessageBox("Quit?", "Yes", "No", BaseAction<>::From([&] { clicks.push_back("ok"); }), nullptr);
    EXPECT_EQ(asked, "Assets/Download/UI/UIPrefab/FormChinese/MessageBox.prefab");
    w.Step();
    Engine::Transform* group = w.ui->GetUIGroup(3)->Group.Get();
    ASSERT_EQ(group->childCount(), 1);
    Engine::Transform* box = group->GetChild(0);
    auto text = [&](const char* path) { return box->Find(path)->GetComponent<Engine::UI::Text>()->text(); };
    EXPECT_EQ(text("Center/bg_Image/Info/Detailas"), "Quit?");
    EXPECT_EQ(text("Center/bg_Image/OK/Text"), "Yes");
    EXPECT_EQ(text("Center/bg_Image/Close/Text"), "No");
    box->Find("Center/bg_Image/OK")->GetComponent<Engine::UI::Button>()->Press();
    // This button was given no action, so pressing it must do nothing and add no entry to clicks.
    box->Find("Center/bg_Image/Close")->GetComponent<Engine::UI::Button>()->Press();  // no action given
    EXPECT_EQ(clicks, std::vector<std::string>{"ok"});
    // The box is a copy of the template, so the handle can be given back while the box stays on
    // screen.
    EXPECT_TRUE(handle->released);
    EXPECT_TRUE(box->gameObject()->activeSelf()) << "the box does not close itself";

    // AddChild copies under the parent with the parent's layer on the copy only.
    auto tmpl = Engine::TemplateFile::Read(kBoxJson, "box.prefab");
    group->gameObject()->SetLayer(5);
    Engine::GameObject* copy = GameUtilUI::AddChild(group, tmpl.get());
    EXPECT_EQ(copy->transform()->parent(), group);
    EXPECT_EQ(copy->layer(), 5);
    // The parent's layer 5 was not passed down: the children keep the layer they have in the
    // template.
    EXPECT_EQ(copy->transform()->GetChild(0)->gameObject()->layer(), 0);
    EXPECT_EQ(GameUtilUI::AddChild(group, nullptr), nullptr);
}

TEST(GameUtilUI, MessageBoxWithoutGroupThreeLogsAndReturns) {
    UiWorld w;
    w.ui->m_UIGroupDic.erase(3);
    GameUtilUI::MessageBox("m", "a", "b", nullptr, nullptr);
    w.Settle();
    EXPECT_TRUE(w.world.Capture().Contains("no UI group 3"));
    // The group is looked up before the template is asked for, so a missing group costs no load
    // and leaves no handle to release.
    EXPECT_TRUE(w.loads.empty());
}
