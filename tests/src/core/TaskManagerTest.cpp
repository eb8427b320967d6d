#include "src/core/TaskManager.h"

#include "src/core/ClassObjectPool.h"
#include "src/core/FrameworkSlots.h"
#include "src/core/TaskGroup.h"
#include "src/core/TaskRoutine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Quarn::BaseAction;
using Quarn::Framework;
using Quarn::TaskGroup;
using Quarn::TaskRoutine;

namespace {

using Trace = std::vector<std::string>;
using RoutinePtr = std::shared_ptr<TaskRoutine>;

// The pool and task managers in their slots; Tick() is one task tick of the entry component.
class TaskWorld {
public:
    TaskWorld() {
        Framework = {};
        Framework.ClassObjects = std::make_shared<Quarn::ClassObjectPool>();
        Framework.Task = std::make_shared<Quarn::TaskManager>();
    }
    ~TaskWorld() { Framework = {}; }

    Quarn::TaskManager& Task() { return *Framework.Task; }
    void Tick() { Framework.Task->OnUpdate(); }
    size_t IdleRoutines() const { return Framework.ClassObjects->IdleCount<TaskRoutine>(); }
    size_t IdleGroups() const { return Framework.ClassObjects->IdleCount<TaskGroup>(); }

    // A routine whose work logs "enter <name>" and ends at once (leaveAtOnce) or when the test
    // calls Leave().
    RoutinePtr Routine(Trace& trace, const std::string& name, bool leaveAtOnce) {
        RoutinePtr r = Task().CreateTaskRoutine();
        std::weak_ptr<TaskRoutine> weak = r;
        r->CurrTask = BaseAction<>::From([&trace, name, leaveAtOnce, weak] {
            trace.push_back("enter " + name);
            if (auto self = weak.lock(); self && leaveAtOnce) self->Leave();
        });
        return r;
    }
    std::shared_ptr<TaskGroup> Group(Trace& trace, const std::string& name) {
        auto g = Task().CreateTaskGroup();
        g->OnComplete = BaseAction<>::From([&trace, name] { trace.push_back(name + " done"); });
        return g;
    }
};

TEST(TaskManager, SequentialRoutinesWithoutWorkFinishInOneTick) {
    TaskWorld w;
    Trace trace;
    auto g = w.Group(trace, "g");
    for (int i = 0; i < 3; ++i) g->AddTask(w.Task().CreateTaskRoutine());
    g->Run(false);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(g->Count(), 3u);
    w.Tick();
    EXPECT_EQ(trace, (Trace{"g done"}));
    EXPECT_EQ(w.Task().Count(), 0u);
    EXPECT_EQ(w.IdleRoutines(), 3u);
    EXPECT_EQ(w.IdleGroups(), 1u);
    w.Tick();
    EXPECT_EQ(trace.size(), 1u);
}

TEST(TaskManager, SequentialRunEntersOneRoutineAtATimeInListOrder) {
    TaskWorld w;
    Trace trace;
    auto g = w.Group(trace, "g");
    auto a = w.Routine(trace, "a", false);
    auto b = w.Routine(trace, "b", true);
    auto c = w.Routine(trace, "c", false);
    for (auto& r : {a, b, c}) g->AddTask(r);
    g->Run(false);
    EXPECT_EQ(trace, (Trace{"enter a"}));
    w.Tick();
    EXPECT_EQ(trace, (Trace{"enter a"}));
    a->Leave();
    w.Tick();  // a noticed -> b entered, ends at once and is noticed in the same walk -> c
    EXPECT_EQ(trace, (Trace{"enter a", "enter b", "enter c"}));
    EXPECT_EQ(w.IdleRoutines(), 2u);  // a and b went back
    c->Leave();
    w.Tick();
    EXPECT_EQ(trace, (Trace{"enter a", "enter b", "enter c", "g done"}));
    // A finished routine keeps its id, StopTask and data, but not its work or step.
    EXPECT_FALSE(a->CurrTask);
    EXPECT_FALSE(a->OnComplete);
    EXPECT_FALSE(a->Complete);
}

TEST(TaskManager, ConcurrentRunFinishesInTheTickThatNoticesTheLast) {
    TaskWorld w;
    Trace trace;
    auto g = w.Group(trace, "g");
    auto a = w.Routine(trace, "a", false);
    auto b = w.Routine(trace, "b", false);
    auto c = w.Routine(trace, "c", true);
    for (auto& r : {a, b, c}) g->AddTask(r);
    g->Run(true);
    EXPECT_EQ(trace, (Trace{"enter a", "enter b", "enter c"}));
    w.Tick();  // c counted
    b->Leave();
    w.Tick();  // b counted
    EXPECT_EQ(trace.size(), 3u);
    a->Leave();
    w.Tick();
    EXPECT_EQ(trace, (Trace{"enter a", "enter b", "enter c", "g done"}));
    EXPECT_EQ(w.Task().Count(), 0u);
    EXPECT_EQ(w.IdleRoutines(), 3u);  // all three, each once
    EXPECT_EQ(w.IdleGroups(), 1u);
}

TEST(TaskManager, NoListedRoutineIsHandedOutAgain) {
    TaskWorld w;
    Trace trace;
    auto g = w.Group(trace, "g");
    auto a = w.Routine(trace, "a", true);
    auto b = w.Routine(trace, "b", false);
    g->AddTask(a);
    g->AddTask(b);
    g->Run(true);
    w.Tick();  // a finished and counted, still listed
    EXPECT_EQ(g->Count(), 2u);
    EXPECT_EQ(w.IdleRoutines(), 0u);
    auto other = w.Task().CreateTaskRoutine();
    EXPECT_NE(other, a);
    EXPECT_NE(other, b);
    a->Leave();  // a second Leave of a finished routine counts nothing
    w.Tick();
    EXPECT_TRUE(trace.size() == 2u);  // no "g done" yet
    b->Leave();
    w.Tick();
    EXPECT_EQ(trace.back(), "g done");
    // Now both come back, once each, oldest first.
    auto r1 = w.Task().CreateTaskRoutine();
    auto r2 = w.Task().CreateTaskRoutine();
    auto r3 = w.Task().CreateTaskRoutine();
    EXPECT_EQ(r1, a);
    EXPECT_EQ(r2, b);
    EXPECT_NE(r3, a);
    EXPECT_NE(r3, b);
}

TEST(TaskManager, ARoutineFinishedAheadOfItsGroupStaysListedAndUnshared) {
    // Concurrent: b is listed after the run started; sequential: b's work ends before its turn.
    for (bool concurrent : {true, false}) {
        SCOPED_TRACE(concurrent);
        TaskWorld w;
        Trace trace;
        auto g = w.Group(trace, "g");
        auto a = w.Routine(trace, "a", false);
        auto b = w.Task().CreateTaskRoutine();
        g->AddTask(a);
        if (!concurrent) g->AddTask(b);
        g->Run(concurrent);
        if (concurrent) g->AddTask(b);
        b->Leave();
        w.Tick();
        EXPECT_EQ(g->Count(), 2u);
        EXPECT_EQ(w.IdleRoutines(), 0u);
        auto other = w.Task().CreateTaskRoutine();
        EXPECT_NE(other.get(), b.get());
        a->Leave();
        w.Tick();
        EXPECT_EQ(trace, (Trace{"enter a", "g done"}));
        EXPECT_EQ(w.IdleRoutines(), 2u);  // a and b, once each
        auto r1 = w.Task().CreateTaskRoutine();
        auto r2 = w.Task().CreateTaskRoutine();
        auto r3 = w.Task().CreateTaskRoutine();
        EXPECT_NE(r1.get(), r2.get());
        EXPECT_NE(r3.get(), r1.get());
        EXPECT_NE(r3.get(), r2.get());
    }
}

TEST(TaskManager, EmptyGroupsFinishAtOnce) {
    for (bool concurrent : {false, true}) {
        SCOPED_TRACE(concurrent);
        TaskWorld w;
        Trace trace;
        auto g = w.Group(trace, "g");
        g->Run(concurrent);
        EXPECT_EQ(trace, (Trace{"g done"}));
        EXPECT_EQ(w.Task().Count(), 0u);
        EXPECT_EQ(w.IdleGroups(), 1u);
        w.Tick();
        g->CheckTask();  // a stale step of a finished group pools nothing twice
        EXPECT_EQ(trace.size(), 1u);
        EXPECT_EQ(w.IdleGroups(), 1u);
        EXPECT_NE(w.Task().CreateTaskGroup(), w.Task().CreateTaskGroup());
    }
}

TEST(TaskManager, GroupsFinishingInTheWalkDoNotSkipTheNext) {
    TaskWorld w;
    Trace trace;
    // g1 finishes in the walk; g2 right after it must still be ticked; g3 is created by g1's
    // completion and is ticked in the same walk.
    auto g1 = w.Group(trace, "g1");
    g1->AddTask(w.Task().CreateTaskRoutine());
    auto g2 = w.Group(trace, "g2");
    g2->AddTask(w.Task().CreateTaskRoutine());
    g1->Run(false);
    g2->Run(true);
    g1->OnComplete = BaseAction<>::From([&] {
        trace.push_back("g1 done");
        auto g3 = w.Group(trace, "g3");
        g3->AddTask(w.Task().CreateTaskRoutine());
        g3->Run(false);
    });
    w.Tick();
    EXPECT_EQ(trace, (Trace{"g1 done", "g2 done", "g3 done"}));
    EXPECT_EQ(w.Task().Count(), 0u);
}

TEST(TaskManager, CreateAllTaskStopsEveryRoutineAndKeepsTheGroup) {
    TaskWorld w;
    Trace trace;
    auto g = w.Group(trace, "g");
    for (const char* name : {"a", "b", "c"}) {
        auto r = w.Routine(trace, name, false);
        r->StopTask = BaseAction<>::From([&trace, name] { trace.push_back(std::string("stop ") + name); });
        g->AddTask(r);
    }
    g->Run(false);
    g->CreateAllTask();
    EXPECT_EQ(trace, (Trace{"enter a", "stop a", "stop b", "stop c"}));
    EXPECT_EQ(g->Count(), 0u);
    EXPECT_EQ(w.IdleRoutines(), 3u);
    EXPECT_EQ(w.Task().Count(), 1u);  // still ticked, no completion
    w.Tick();
    EXPECT_EQ(trace.size(), 4u);
}

TEST(TaskManager, WorkAndStopCallbacksThatClearTheirOwnSlotStayCleared) {
    TaskWorld w;
    Trace trace;
    auto g = w.Group(trace, "g");
    auto r = w.Task().CreateTaskRoutine();
    std::weak_ptr<TaskRoutine> weak = r;
    r->CurrTask = BaseAction<>::From([&trace, weak] {
        trace.push_back("enter");
        weak.lock()->CurrTask = nullptr;
    });
    r->StopTask = BaseAction<>::From([&trace, weak] {
        trace.push_back("stop");
        weak.lock()->StopTask = nullptr;
    });
    g->AddTask(r);
    g->Run(false);
    EXPECT_FALSE(r->CurrTask);
    g->CreateAllTask();
    EXPECT_EQ(trace, (Trace{"enter", "stop"}));
    EXPECT_FALSE(r->StopTask);  // kept by the pool, and cleared as its callback asked
}

TEST(TaskManager, WorkThatStopsItsOwnGroupEndsCleanly) {
    TaskWorld w;
    Trace trace;
    auto g = w.Group(trace, "g");
    auto a = w.Task().CreateTaskRoutine();
    auto b = w.Routine(trace, "b", false);
    std::weak_ptr<TaskGroup> weak = g;
    // a's work gives up on the whole group: every routine stopped and pooled, a included.
    a->CurrTask = BaseAction<>::From([&trace, weak] {
        trace.push_back("enter a");
        if (auto group = weak.lock()) group->CreateAllTask();
        trace.push_back("a still running");
    });
    a->StopTask = BaseAction<>::From([&trace] { trace.push_back("stop a"); });
    g->AddTask(a);
    g->AddTask(b);
    g->Run(true);
    EXPECT_EQ(trace, (Trace{"enter a", "stop a", "a still running"}));
    EXPECT_EQ(w.IdleRoutines(), 2u);
    EXPECT_FALSE(a->CurrTask);  // pooled routines keep no work and no step of the old group
    EXPECT_FALSE(a->OnComplete);
    w.Tick();
    EXPECT_EQ(w.Task().Count(), 1u);
}

TEST(TaskManager, CompletionMayDisposeItsOwnGroup) {
    TaskWorld w;
    Trace trace;
    auto g = w.Task().CreateTaskGroup();
    std::weak_ptr<TaskGroup> weak = g;
    g->OnComplete = BaseAction<>::From([&trace, weak] {
        if (auto group = weak.lock()) group->Dispose();
        trace.push_back("done after dispose");
    });
    g->AddTask(w.Task().CreateTaskRoutine());
    g->Run(false);
    w.Tick();
    EXPECT_EQ(trace, (Trace{"done after dispose"}));
    EXPECT_EQ(w.IdleGroups(), 1u);
}

TEST(TaskManager, DisposeReturnsTheListedRoutines) {
    TaskWorld w;
    Trace trace;
    auto g = w.Group(trace, "g");
    g->AddTask(w.Routine(trace, "a", false));
    g->AddTask(w.Routine(trace, "b", false));
    g->Run(true);
    g->Dispose();
    EXPECT_EQ(g->Count(), 0u);
    EXPECT_EQ(w.IdleRoutines(), 2u);
    EXPECT_FALSE(g->OnComplete);
    w.Task().RemoveTaskGroup(g);
    EXPECT_EQ(w.Task().Count(), 0u);
    // A pooled routine listed again by a stale holder is not returned a second time.
    auto stale = w.Task().CreateTaskRoutine();
    g->AddTask(stale);
    g->Dispose();
    g->AddTask(stale);
    g->Dispose();
    EXPECT_EQ(w.IdleRoutines(), 2u);
}

}  // namespace
