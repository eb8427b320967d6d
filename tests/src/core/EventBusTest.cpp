#include "engine/core/Console.h"
#include "src/core/CommonEventId.h"
#include "src/core/EventManager.h"
#include "src/core/SysEventId.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

using Quarn::CommonEvent;
using Quarn::SocketEvent;

namespace {

struct Listener {
    std::vector<std::string>* trace;
    std::string name;
    void On(const std::any&) { trace->push_back(name); }
    void OnBody(SocketEvent::Body b) { trace->push_back(name + (b.data() ? std::to_string(b.size()) : "-")); }
};

}  // namespace

TEST(CommonEvent, HandlerAddedTwiceRunsTwiceAndOneRemovalLeavesOne) {
    std::vector<std::string> trace;
    auto l = std::make_shared<Listener>(Listener{&trace, "x"});
    CommonEvent bus;
    bus.AddEventListener(7, CommonEvent::OnActionHandler::Bind(l, &Listener::On));
    bus.AddEventListener(7, CommonEvent::OnActionHandler::Bind(l, &Listener::On));
    bus.Dispatch(7);
    EXPECT_EQ(trace.size(), 2u);
    // A delegate made again from the same object and member is equal to the registered one.
    bus.RemoveEventListener(7, CommonEvent::OnActionHandler::Bind(l, &Listener::On));
    trace.clear();
    bus.Dispatch(7);
    EXPECT_EQ(trace.size(), 1u);
}

TEST(CommonEvent, LastRemovalDropsTheIdAndUnknownIdsAreSilent) {
    CommonEvent bus;
    auto h = CommonEvent::OnActionHandler::From([](const std::any&) {});
    // Removing or dispatching an id that has no handlers does nothing.
    bus.RemoveEventListener(5, h);
    bus.Dispatch(5);
    bus.AddEventListener(5, h);
    EXPECT_TRUE(bus.HasListener(5));
    // Two lambdas with the same text still make different delegates, so a caller must keep the
    // delegate it registered in order to remove it later.
    bus.RemoveEventListener(5, CommonEvent::OnActionHandler::From([](const std::any&) {}));  // not equal
    EXPECT_TRUE(bus.HasListener(5));
    bus.RemoveEventListener(5, h);
    EXPECT_FALSE(bus.HasListener(5));
}

TEST(CommonEvent, IdsAcrossTheWholeRangeKeepTheirOwnLists) {
    CommonEvent bus;
    std::vector<uint16_t> got;
    // These ids sit at the edges of a byte and of the 16-bit range, where a lookup that splits or
    // narrows the id would mix up neighbours.
    const std::vector<uint16_t> ids = {0, 1, 255, 256, 257, 4095, 4096, 0xFF00, 0xFFFE, 0xFFFF};
    for (uint16_t id : ids)
        bus.AddEventListener(id,
                             CommonEvent::OnActionHandler::From([&got, id](const std::any&) { got.push_back(id); }));
    for (uint16_t id : ids) {
        SCOPED_TRACE(id);
        got.clear();
        bus.Dispatch(id);
        // Exactly one entry means that the id's own handler ran and no other id's did.
        EXPECT_EQ(got, std::vector<uint16_t>{id});
        EXPECT_EQ(bus.ListenerCount(id), 1u);
    }
    for (uint16_t neighbour : {2, 254, 258, 0xFFFD}) EXPECT_FALSE(bus.HasListener(neighbour)) << neighbour;
    bus.Dispose();
    for (uint16_t id : ids) EXPECT_FALSE(bus.HasListener(id)) << id;
}

TEST(CommonEvent, PayloadReachesHandlersInRegistrationOrder) {
    CommonEvent bus;
    std::vector<std::string> got;
    // The tags are string literals, which live as long as the program, so the captured pointers
    // stay valid after the loop.
    for (auto tag : {"1", "2", "3"})
        bus.AddEventListener(9, CommonEvent::OnActionHandler::From([&got, tag](const std::any& p) {
                                 got.push_back(tag + std::any_cast<std::string>(p));
                             }));
    // The handlers cast the payload to std::string, and any_cast throws on any other type, so a
    // bare literal, stored as a char pointer, would not do.
    bus.Dispatch(9, std::string("!"));
    EXPECT_EQ(got, (std::vector<std::string>{"1!", "2!", "3!"}));
}

TEST(CommonEvent, HandlerRemovingItselfDoesNotStopTheOthers) {
    CommonEvent bus;
    std::vector<std::string> trace;
    // Declared before it is assigned and captured by reference, so that the handler can name the
    // very delegate it has to remove.
    CommonEvent::OnActionHandler self;
    self = CommonEvent::OnActionHandler::From([&](const std::any&) {
        trace.push_back("self");
        bus.RemoveEventListener(1204, self);
    });
    bus.AddEventListener(1204, self);
    bus.AddEventListener(1204, CommonEvent::OnActionHandler::From([&](const std::any&) { trace.push_back("later"); }));
    bus.Dispatch(1204);
    bus.Dispatch(1204);
    // The first dispatch gives self and later, although self has left the list by then; the second
    // gives later alone.
    EXPECT_EQ(trace, (std::vector<std::string>{"self", "later", "later"}));
}

// Each call removes one copy of the handler: the first removal leaves a tombstone that a second
// removal in the same walk passes over for the next live copy.
TEST(CommonEvent, HandlerAddedTwiceAndRemovingItselfOnceACallRunsTwiceAndLeavesNone) {
    CommonEvent bus;
    int calls = 0;
    CommonEvent::OnActionHandler self;
    self = CommonEvent::OnActionHandler::From([&](const std::any&) {
        ++calls;
        bus.RemoveEventListener(8, self);
    });
    bus.AddEventListener(8, self);
    bus.AddEventListener(8, self);
    bus.Dispatch(8);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(bus.HasListener(8));
    bus.Dispatch(8);
    EXPECT_EQ(calls, 2);
}

TEST(CommonEvent, LastHandlerRemovingItselfThenAddingIsCalledInTheSameDispatch) {
    CommonEvent bus;
    std::vector<std::string> trace;
    CommonEvent::OnActionHandler first;
    first = CommonEvent::OnActionHandler::From([&](const std::any&) {
        trace.push_back("first");
        // This empties the list for id 3 in the middle of its walk. The handler added next must
        // land where the running walk still finds it, which is why the trace ends with "new".
        bus.RemoveEventListener(3, first);
        bus.AddEventListener(3, CommonEvent::OnActionHandler::From([&](const std::any&) { trace.push_back("new"); }));
    });
    bus.AddEventListener(3, first);
    bus.Dispatch(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "new"}));
    EXPECT_EQ(bus.ListenerCount(3), 1u);
}

TEST(CommonEvent, NestedDispatchRunsToCompletionFirst) {
    CommonEvent bus;
    std::vector<std::string> trace;
    bus.AddEventListener(1, CommonEvent::OnActionHandler::From([&](const std::any&) {
                             trace.push_back("1a");
                             bus.Dispatch(2);
                         }));
    bus.AddEventListener(1, CommonEvent::OnActionHandler::From([&](const std::any&) { trace.push_back("1b"); }));
    bus.AddEventListener(2, CommonEvent::OnActionHandler::From([&](const std::any&) { trace.push_back("2"); }));
    bus.Dispatch(1);
    // The inner dispatch of 2 finishes before the outer walk goes on, so its entry lies between 1a
    // and 1b.
    EXPECT_EQ(trace, (std::vector<std::string>{"1a", "2", "1b"}));
}

// A handler that raises is logged with the event id; the handlers after it still run.
TEST(CommonEvent, ARaisingHandlerIsLoggedAndTheDispatchGoesOn) {
    Engine::ConsoleCapture capture;
    CommonEvent bus;
    std::vector<std::string> trace;
    bus.AddEventListener(1,
                         CommonEvent::OnActionHandler::From([&](const std::any&) { throw std::runtime_error("x"); }));
    bus.AddEventListener(1, CommonEvent::OnActionHandler::From([&](const std::any&) { trace.push_back("after"); }));
    EXPECT_NO_THROW(bus.Dispatch(1));
    EXPECT_EQ(trace, (std::vector<std::string>{"after"}));
    EXPECT_EQ(bus.ListenerCount(1), 2u);
    EXPECT_EQ(capture.Texts(Engine::LogLevel::Error),
              (std::vector<std::string>{"CommonEvent: a handler of event 1 raised: x"}));
}

TEST(CommonEvent, RegCompleteAndLoadDataTableCompleteShareOneList) {
    // Both names stand for one number, so a handler added under either runs for both. The assert
    // stops the build if the values ever part, as the count of 2 below depends on it.
    static_assert(Quarn::CommonEventId::RegComplete == Quarn::SysEventId::LoadDataTableComplete);
    CommonEvent bus;
    int calls = 0;
    bus.AddEventListener(Quarn::CommonEventId::RegComplete,
                         CommonEvent::OnActionHandler::From([&](const std::any&) { ++calls; }));
    bus.AddEventListener(Quarn::SysEventId::LoadDataTableComplete,
                         CommonEvent::OnActionHandler::From([&](const std::any&) { ++calls; }));
    bus.Dispatch(Quarn::SysEventId::LoadDataTableComplete);
    EXPECT_EQ(calls, 2);
}

TEST(CommonEvent, DisposeFromInsideAHandlerIsSafeAndAddingWorksAfter) {
    Engine::ConsoleCapture capture;
    CommonEvent bus;
    int after = 0;
    bus.AddEventListener(1, CommonEvent::OnActionHandler::From([&](const std::any&) { bus.Dispose(); }));
    bus.AddEventListener(1, CommonEvent::OnActionHandler::From([&](const std::any&) { ++after; }));
    bus.Dispatch(1);
    // The walk goes on over the list it holds; the bus itself is empty.
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(bus.HasListener(1));
    EXPECT_TRUE(capture.Contains("释放字典"));
    bus.AddEventListener(1, CommonEvent::OnActionHandler::From([&](const std::any&) { ++after; }));
    bus.Dispatch(1);
    // The first dispatch left the count at 1, and the second adds one from the new handler alone,
    // because Dispose dropped the two old ones.
    EXPECT_EQ(after, 2);
}

// A handler list holds its handlers in place during a walk: handlers appended by a handler (many,
// past any reserve) are called in the same walk, after the others, and the running handler may
// still read its own captures afterwards (the grower's one pointer lives inside its delegate).
TEST(CommonEvent, HandlersAppendedDuringAWalkRunInItAndTheRunningHandlerStaysIntact) {
    struct Context {
        CommonEvent bus;
        std::vector<std::string> trace;
        bool grown = false;
    } ctx;
    Context* c = &ctx;
    ctx.bus.AddEventListener(
        1, CommonEvent::OnActionHandler::From([c](const std::any&) {
            if (!std::exchange(c->grown, true))
                for (int i = 0; i < 100; ++i)
                    c->bus.AddEventListener(1, CommonEvent::OnActionHandler::From(
                                                   [c, i](const std::any&) { c->trace.push_back(std::to_string(i)); }));
            c->trace.push_back("grower");  // after the appends
        }));
    ctx.bus.AddEventListener(
        1, CommonEvent::OnActionHandler::From([c](const std::any&) { c->trace.push_back("second"); }));
    ctx.bus.Dispatch(1);
    auto& trace = ctx.trace;
    ASSERT_EQ(trace.size(), 102u);
    EXPECT_EQ(trace[0], "grower");
    EXPECT_EQ(trace[1], "second");
    EXPECT_EQ(trace[2], "0");
    EXPECT_EQ(trace[101], "99");
    EXPECT_EQ(ctx.bus.ListenerCount(1), 102u);
    trace.clear();
    ctx.bus.Dispatch(1);  // folded in, in registration order
    ASSERT_EQ(trace.size(), 102u);
    EXPECT_EQ(trace[0], "grower");
    EXPECT_EQ(trace[1], "second");
    EXPECT_EQ(trace[101], "99");
}

// Removals during a walk, in the first walk and in a nested one: a removed handler (one present
// at the start or one appended during the walk) is not called afterwards, and the next dispatch
// sees the list compacted in order.
TEST(CommonEvent, HandlersRemovedDuringNestedWalksAreNotCalledAndTheListKeepsItsOrder) {
    CommonEvent bus;
    std::vector<std::string> trace;
    auto named = [&](std::string name) {
        return CommonEvent::OnActionHandler::From([&trace, name](const std::any&) { trace.push_back(name); });
    };
    auto b = named("b");
    auto c = named("c");
    auto late = named("late");
    bool nested = false;
    bus.AddEventListener(1, CommonEvent::OnActionHandler::From([&](const std::any&) {
                             trace.push_back("a");
                             if (nested) return;
                             nested = true;
                             bus.AddEventListener(1, late);
                             bus.AddEventListener(1, named("kept"));
                             bus.Dispatch(1);  // inner walk: removes b, then late
                         }));
    bus.AddEventListener(1, CommonEvent::OnActionHandler::From([&](const std::any&) {
                             trace.push_back("remover");
                             bus.RemoveEventListener(1, b);
                             bus.RemoveEventListener(1, late);
                         }));
    bus.AddEventListener(1, b);
    bus.AddEventListener(1, c);
    bus.Dispatch(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "a", "remover", "c", "kept", "remover", "c", "kept"}));
    EXPECT_EQ(bus.ListenerCount(1), 4u);
    trace.clear();
    bus.Dispatch(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "remover", "c", "kept"}));
}

// A handler removed during a walk is destroyed when the walk ends; what its destruction does to
// the bus (adding a handler to the same id) lands in a sound list.
TEST(CommonEvent, AHandlerDestroyedAfterTheWalkMayCallBackIntoTheBus) {
    CommonEvent bus;
    std::vector<std::string> trace;
    struct AddsOnDestruction {
        CommonEvent* bus;
        std::vector<std::string>* trace;
        ~AddsOnDestruction() {
            bus->AddEventListener(
                1, CommonEvent::OnActionHandler::From([t = trace](const std::any&) { t->push_back("added"); }));
        }
    };
    auto guard = std::make_shared<AddsOnDestruction>();
    guard->bus = &bus;
    guard->trace = &trace;
    auto dying = CommonEvent::OnActionHandler::From([guard = std::move(guard)](const std::any&) {});
    bus.AddEventListener(1, CommonEvent::OnActionHandler::From([&](const std::any&) {
                             trace.push_back("remover");
                             bus.RemoveEventListener(1, dying);
                             dying = nullptr;  // the list holds the last copy
                         }));
    bus.AddEventListener(1, dying);
    bus.Dispatch(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"remover"}));
    EXPECT_EQ(bus.ListenerCount(1), 2u);
    trace.clear();
    bus.Dispatch(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"remover", "added"}));
}

namespace {

// A bound target whose only owner is `self`: its handler lets go of it.
struct SelfReleasing {
    std::shared_ptr<SelfReleasing> self;
    std::vector<std::string>* trace;
    void Release() {
        trace->push_back("release");
        std::shared_ptr<SelfReleasing> last = std::move(self);
        last.reset();  // the object is gone here; nothing of it is touched after this line
    }
    void On(const std::any&) { Release(); }
    void OnBody(SocketEvent::Body) { Release(); }
};

template <class Bus, class Payload>
void CheckTargetsReleasedWithinADispatch(void (Listener::*member)(Payload), void (SelfReleasing::*own)(Payload)) {
    using Handler = typename Bus::OnActionHandler;
    Bus bus;
    std::vector<std::string> trace;
    auto dropped = std::make_shared<Listener>(Listener{&trace, "dropped"});
    std::weak_ptr<Listener> watch = dropped;
    bus.AddEventListener(1, Handler::From([&](Payload) {
                             trace.push_back("first");
                             dropped.reset();  // the last owner of a later handler's target
                         }));
    bus.AddEventListener(1, Handler::Bind(dropped, member));
    auto self = std::make_shared<SelfReleasing>();
    self->trace = &trace;
    std::weak_ptr<SelfReleasing> selfWatch = self;
    self->self = self;
    bus.AddEventListener(1, Handler::Bind(self, own));
    self.reset();
    auto after = std::make_shared<Listener>(Listener{&trace, "after"});
    bus.AddEventListener(1, Handler::Bind(after, member));
    bus.Dispatch(1);
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(selfWatch.expired());
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "release",
                                               after->name + (std::is_same_v<Bus, SocketEvent> ? "-" : "")}));
    trace.clear();
    bus.Dispatch(1);  // the dead targets' handlers stay registered and do nothing
    EXPECT_EQ(trace.size(), 2u);
    EXPECT_EQ(bus.ListenerCount(1), 4u);
}

}  // namespace

// The buses do not hold a bound target for its handler's call: a target released by an earlier
// handler of the same dispatch is skipped, and a handler that releases its own target returns
// safely when it touches nothing of it afterwards (ASan checks the second half).
TEST(EventBuses, TargetsReleasedWithinADispatch) {
    {
        SCOPED_TRACE("CommonEvent");
        CheckTargetsReleasedWithinADispatch<CommonEvent, const std::any&>(&Listener::On, &SelfReleasing::On);
    }
    {
        SCOPED_TRACE("SocketEvent");
        CheckTargetsReleasedWithinADispatch<SocketEvent, SocketEvent::Body>(&Listener::OnBody, &SelfReleasing::OnBody);
    }
}

// The host's I/O thread copies and drops references to handler targets while the main thread
// dispatches (ThreadSanitizer builds check the liveness reads against its count traffic). The main
// thread drops its own references midway: the reference the I/O thread reads from keeps one target
// called. Every last release happens on the main thread.
TEST(EventBuses, DispatchWhileAnotherThreadSharesTheTargets) {
    CommonEvent bus;
    std::vector<std::string> trace;
    auto shared = std::make_shared<Listener>(Listener{&trace, "shared"});
    auto mine = std::make_shared<Listener>(Listener{&trace, "mine"});
    bus.AddEventListener(1, CommonEvent::OnActionHandler::Bind(shared, &Listener::On));
    bus.AddEventListener(1, CommonEvent::OnActionHandler::Bind(mine, &Listener::On));
    const std::shared_ptr<Listener> ioHeld = shared;  // not touched by the main thread until the join
    std::atomic<bool> stop{false};
    std::atomic<int> copies{0};
    std::thread io([&ioHeld, &stop, &copies] {
        while (!stop.load()) {
            std::shared_ptr<Listener> copy = ioHeld;
            copies.fetch_add(1);
        }
    });
    for (int i = 0; i < 2000; ++i) {
        if (i == 1000) {
            shared.reset();
            mine.reset();
        }
        bus.Dispatch(1);
    }
    while (copies.load() == 0) std::this_thread::yield();
    stop = true;
    io.join();
    EXPECT_EQ(trace.size(), 3000u);  // both for 1000 dispatches, then the shared one alone
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "mine"), 1000);
}

TEST(SocketEvent, AwaitedIdIsRemovedOncePerHandlerCall) {
    struct Row {
        std::vector<uint16_t> awaited;
        std::vector<uint16_t> left;
        size_t lines;
    };
    const std::vector<Row> rows = {
        {{4}, {}, 1},     // listed once, two handlers: removed after the first
        {{4, 4}, {}, 2},  // listed twice: one removal per handler
        {{4, 9, 4, 4}, {9, 4}, 2},
        {{9}, {9}, 0},
    };
    for (const auto& row : rows) {
        Engine::ConsoleCapture capture;
        std::vector<std::string> trace;
        auto a = std::make_shared<Listener>(Listener{&trace, "a"});
        auto b = std::make_shared<Listener>(Listener{&trace, "b"});
        SocketEvent bus;
        bus.NetIdList = row.awaited;
        bus.AddEventListener(4, SocketEvent::OnActionHandler::Bind(a, &Listener::OnBody));
        bus.AddEventListener(4, SocketEvent::OnActionHandler::Bind(b, &Listener::OnBody));
        const std::vector<uint8_t> body{1, 2, 3};
        bus.Dispatch(4, body);
        EXPECT_EQ(trace, (std::vector<std::string>{"a3", "b3"}));
        EXPECT_EQ(bus.NetIdList, row.left);
        EXPECT_EQ(capture.Count(Engine::LogLevel::Log), row.lines);
        if (row.lines) {
            EXPECT_TRUE(capture.Contains("派发消息ID4的消息，将该ID从列表移除"));
        }
    }
}

TEST(SocketEvent, DisposeDropsHandlersButKeepsAwaitedIds) {
    SocketEvent bus;
    std::vector<std::string> trace;
    auto a = std::make_shared<Listener>(Listener{&trace, "a"});
    bus.AddEventListener(2, SocketEvent::OnActionHandler::Bind(a, &Listener::OnBody));
    bus.NetIdList = {2};
    bus.Dispatch(2);  // no buffer
    EXPECT_EQ(trace, (std::vector<std::string>{"a-"}));
    // Filled again so that the last check does not depend on what the first dispatch did to the
    // list.
    bus.NetIdList = {2};
    bus.Dispose();
    bus.Dispatch(2);
    EXPECT_EQ(trace.size(), 1u);
    // Removal happens per handler call, so with no handler left the id stays awaited even though
    // it was dispatched.
    EXPECT_EQ(bus.NetIdList, (std::vector<uint16_t>{2}));
}

TEST(EventManager, DisposeEmptiesBothBuses) {
    Engine::ConsoleCapture capture;
    Quarn::EventManager ev;
    int calls = 0;
    ev.CommonEvent.AddEventListener(1, CommonEvent::OnActionHandler::From([&](const std::any&) { ++calls; }));
    ev.SocketEvent.AddEventListener(1, SocketEvent::OnActionHandler::From([&](SocketEvent::Body) { ++calls; }));
    ev.Dispose();
    ev.CommonEvent.Dispatch(1);
    ev.SocketEvent.Dispatch(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"释放字典"}));
}
