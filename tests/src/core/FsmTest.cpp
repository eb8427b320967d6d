/*
 * Drives the state machine and its manager with states that append "name.hook" to a trace held by
 * their owner, so one list comparison checks both which hooks ran and in what order. Machines come
 * from FsmManager::Create, and a state's place in the list passed there is the index ChangeState
 * takes. Tests clear the trace between steps, so a comparison covers just the calls made since.
 * ConsoleCapture tells refusals that log an error from those that throw FsmException.
 */
#include "engine/core/Console.h"
#include "src/core/FsmManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using Quarn::Fsm;
using Quarn::FsmException;
using Quarn::FsmManager;
using Quarn::FsmState;

namespace {

// The test must keep its shared_ptr to this alive: states reach it through a weak pointer and stop
// logging once it is gone.
struct Owner {
    std::vector<std::string> trace;
};

// A state that writes its hooks into the owner's trace; `onEnter` runs inside OnEnter.
class TraceState : public FsmState<Owner> {
public:
    TraceState(std::string name, std::function<void(Fsm<Owner>&)> onEnter = {})
        : m_Name(std::move(name)), m_OnEnter(std::move(onEnter)) {}
    // Logging comes before the callback, so a change made inside the callback shows up after this
    // state's own enter.
    void OnEnter() override {
        Log("enter");
        if (m_OnEnter)
            if (auto fsm = CurrFsm.lock()) m_OnEnter(*fsm);
    }
    void OnUpdate() override { Log("update"); }
    void OnLeave() override { Log("leave"); }
    void OnDestroy() override { Log("destroy"); }

private:
    void Log(const char* hook) {
        if (auto fsm = CurrFsm.lock())
            if (auto owner = fsm->Owner.lock()) owner->trace.push_back(m_Name + "." + hook);
    }
    std::string m_Name;
    std::function<void(Fsm<Owner>&)> m_OnEnter;
};

using Trace = std::vector<std::string>;

}  // namespace

TEST(Fsm, EnterThatChangesStateLeavesAtOnceAndTheLastEnteredIsCurrent) {
    auto owner = std::make_shared<Owner>();
    FsmManager registry;
    auto fsm = registry.Create<Owner>(owner, {
                                                 std::make_shared<TraceState>("A", [](auto& m) { m.ChangeState(1); }),
                                                 std::make_shared<TraceState>("B", [](auto& m) { m.ChangeState(2); }),
                                                 std::make_shared<TraceState>("C"),
                                             });
    EXPECT_EQ(fsm->CurrStateType, -1);
    // One call runs the whole chain, since each enter hook makes its change before returning. The
    // outer calls finish last, so writing their own index at that point would leave 0 or 1 here
    // instead of 2.
    fsm->ChangeState(0);
    EXPECT_EQ(owner->trace, (Trace{"A.enter", "A.leave", "B.enter", "B.leave", "C.enter"}));
    EXPECT_EQ(fsm->CurrStateType, 2);
    owner->trace.clear();
    fsm->ChangeState(2);  // the current index: no hook
    fsm->OnUpate();
    EXPECT_EQ(owner->trace, (Trace{"C.update"}));
}

// An enter hook that changes back into a change still under way is refused (console error, no
// exception) instead of recursing; the mark is gone once that change returns, also by a throw.
TEST(Fsm, ChangeBackIntoAChangeUnderWayIsRefused) {
    auto owner = std::make_shared<Owner>();
    FsmManager registry;
    bool throwInC = true;
    // Captures throwInC by reference, so clearing the flag later also changes the state already
    // created.
    auto enterC = [&](auto&) {
        if (throwInC) throw std::runtime_error("C failed");
    };
    auto fsm = registry.Create<Owner>(owner, {
                                                 std::make_shared<TraceState>("A", [](auto& m) { m.ChangeState(1); }),
                                                 std::make_shared<TraceState>("B", [](auto& m) { m.ChangeState(0); }),
                                                 std::make_shared<TraceState>("C", enterC),
                                             });
    Engine::ConsoleCapture capture;
    // A's hook moves on to B, and B's hook asks for 0 while the change to 0 has not returned. B
    // therefore stays current and gets no leave.
    fsm->ChangeState(0);
    EXPECT_EQ(owner->trace, (Trace{"A.enter", "A.leave", "B.enter"}));
    EXPECT_EQ(fsm->CurrStateType, 1);
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains("already under way"));

    EXPECT_THROW(fsm->ChangeState(2), std::runtime_error);
    throwInC = false;
    fsm->ChangeState(0);  // A -> B -> (A refused) again: the earlier marks are gone
    owner->trace.clear();
    // A mark for index 2 surviving the throw would refuse this change.
    fsm->ChangeState(2);
    EXPECT_EQ(owner->trace, (Trace{"B.leave", "C.enter"}));
}

TEST(Fsm, ShutDownTwiceLeavesTheCurrentStateTwiceAndDestroysOnce) {
    auto owner = std::make_shared<Owner>();
    FsmManager registry;
    // The null entry still takes index 1, which keeps C at index 2.
    auto fsm =
        registry.Create<Owner>(owner, {std::make_shared<TraceState>("A"), nullptr, std::make_shared<TraceState>("C")});
    fsm->SetData<int>("hp", 5);
    fsm->ChangeState(2);
    owner->trace.clear();
    fsm->ShutDown();
    // The current state is left before any state is destroyed; destruction then follows list order
    // and skips the null entry.
    EXPECT_EQ(owner->trace, (Trace{"C.leave", "A.destroy", "C.destroy"}));
    EXPECT_EQ(fsm->GetState(0), nullptr);
    // ShutDown drops the parameters too, so the read gives int's default, not 5.
    EXPECT_EQ(fsm->GetData<int>("hp"), 0);
    owner->trace.clear();
    fsm->OnUpate();   // the left state is still current
    fsm->ShutDown();  // leaves it again, destroys nothing
    EXPECT_EQ(owner->trace, (Trace{"C.update", "C.leave"}));
    // The current index is still 2: changing to it does nothing, though its state is gone.
    owner->trace.clear();
    EXPECT_NO_THROW(fsm->ChangeState(2));
    EXPECT_EQ(fsm->CurrStateType, 2);
    EXPECT_TRUE(owner->trace.empty());
}

TEST(Fsm, InvalidIndexIsRefusedBeforeLeavingTheCurrentState) {
    auto owner = std::make_shared<Owner>();
    FsmManager registry;
    auto fsm = registry.Create<Owner>(owner, {std::make_shared<TraceState>("A"), nullptr});
    fsm->ChangeState(0);
    owner->trace.clear();
    // Index 1 is the null entry and 2 is just past the list. 128 and 1000 do not fit a signed
    // byte: narrowed before the check, 128 would be reported as -128.
    for (int bad : {1, 2, 127, 128, -1, 1000}) {
        Engine::ConsoleCapture capture;
        try {
            fsm->ChangeState(bad);
            ADD_FAILURE() << "no FsmException for " << bad;
        } catch (const FsmException& e) {
            EXPECT_THAT(e.what(),
                        testing::HasSubstr("no state at index " + std::to_string(bad) + "; the state stays 0"));
        }
        EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 0u) << bad;  // the catcher logs
        EXPECT_EQ(fsm->CurrStateType, 0);
    }
    EXPECT_TRUE(owner->trace.empty());
}

TEST(FsmManager, IdsCountUpAndAnExplicitIdReplacesWithoutShuttingDown) {
    auto owner = std::make_shared<Owner>();
    FsmManager registry;
    auto first = registry.Create<Owner>(owner, {std::make_shared<TraceState>("A")});
    auto second = registry.Create<Owner>(owner, {std::make_shared<TraceState>("B")});
    EXPECT_EQ(first->FsmId, 0);
    EXPECT_EQ(second->FsmId, 1);
    // Entering A first gives the next check its force: shutting the replaced machine down would
    // log A.leave.
    first->ChangeState(0);
    owner->trace.clear();
    auto replacement = registry.Create<Owner>(0, owner, {std::make_shared<TraceState>("Z")});
    EXPECT_TRUE(owner->trace.empty());
    EXPECT_EQ(registry.Count(), 2u);

    registry.DestroyFsm(7);  // unknown: nothing
    second->ChangeState(0);
    owner->trace.clear();
    registry.Dispose();
    // Z was never entered, so it is destroyed without a leave. A is missing because its machine
    // lost its place in the registry.
    EXPECT_EQ(owner->trace, (Trace{"Z.destroy", "B.leave", "B.destroy"}));
    EXPECT_EQ(registry.Count(), 0u);
}

TEST(Fsm, ParametersAreBoxedAndTypeChecked) {
    Engine::ConsoleCapture capture;
    auto owner = std::make_shared<Owner>();
    FsmManager registry;
    auto fsm = registry.Create<Owner>(owner, {std::make_shared<TraceState>("A")});
    EXPECT_EQ(fsm->GetData<std::string>("name"), "");
    fsm->SetData<std::string>("name", "hero");
    fsm->SetData<std::string>("name", "villain");
    EXPECT_EQ(fsm->GetData<std::string>("name"), "villain");
    // The texts report a new object for a missing parameter, then a change to an existing value.
    // The earlier read stored nothing, or the first SetData would have reported a change.
    EXPECT_EQ(capture.Texts(), (Trace{"参数原来不存在，实例化新对象", "修改已有值"}));
    // The first SetData fixed the type as string, so reading or writing the parameter as int
    // throws.
    EXPECT_THROW(fsm->GetData<int>("name"), FsmException);
    EXPECT_THROW(fsm->SetData<int>("name", 3), FsmException);
}
